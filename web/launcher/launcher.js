// The launcher's page: the calibration, then the menu window. It forwards the events to
// the models' own handlers in the wasm module and mirrors what they hold: the pointer, the
// timers' intervals and every caption come from there.
(function () {
  'use strict';

  const suite = window.QuirellSuite;

  const $ = (id) => document.getElementById(id);
  // Test hooks: what the page's checks wait for.
  const state = (window.quirellLauncher = { phase: 'loading', ticks: 0 });

  function noWasm() {
    const p = document.createElement('p');
    p.className = 'no-wasm';
    p.textContent = window.QuirellTexts.launcher.kWebNoWasm;
    document.body.replaceChildren(p);
    state.phase = 'no-wasm';
  }

  if (typeof WebAssembly !== 'object' || typeof window.QuirellLauncher !== 'function') {
    noWasm();
    return;
  }

  suite.registerServiceWorker();

  // The module is compiled synchronously: its factory hands back the module, which is
  // ready once it has run.
  let launcherModule;
  try {
    launcherModule = window.QuirellLauncher();
  } catch (e) {
    noWasm();
    return;
  }
  Promise.resolve(launcherModule.ready || launcherModule)
    .then(start)
    .catch(() => noWasm());

  const SIMULATION = 'trevalo/index.html';

  // Trevalo's page speaks the launcher's language, as the desktop's Quirell passes its own.
  function simulationAddress() {
    const address = new URL(SIMULATION, suite.root);
    address.searchParams.set('lang', document.documentElement.lang);
    return address.href;
  }

  // The choice of language, kept for both pages; the page starts again in the new one.
  function offerLanguages(M, language) {
    const choice = $('language');
    if (!choice) return;
    for (const {code, name} of M.languages()) {
      const option = document.createElement('option');
      option.value = code;
      option.textContent = name;
      option.lang = code;
      option.selected = code === language;
      choice.append(option);
    }
    choice.addEventListener('change', () => {
      suite.chooseLanguage(choice.value);
      const address = new URL(location.href);
      address.searchParams.set('lang', choice.value);
      location.replace(address.href);
    });
  }

  function start(M) {
    // The running language, before any text or model: both are looked up in it.
    const language = M.setLanguage(suite.languagePreferences());
    document.documentElement.lang = language;
    offerLanguages(M, language);
    const words = M.texts();
    // The twips a pixel of the reference screen: a CSS pixel is 1/96 inch too.
    const TWIPS_PER_PX = M.twipsPerPixel();
    const px = (twips) => twips / TWIPS_PER_PX;
    suite.useCountKey(M.countKey());
    document.title = words.windowCaption;

    // The probe reads the browser window's width as the desktop reads the screen's.
    const widthTwips = () => window.innerWidth * TWIPS_PER_PX;

    // The one live region: what a screen reader is told besides the focus.
    // Each message a line of its own, added, so that none takes another's place.
    const say = (words) => {
      if (!words) return;
      const live = $('spoken');
      const line = document.createElement('p');
      line.textContent = words;
      live.appendChild(line);
      while (live.childElementCount > 4) live.firstElementChild.remove();
    };

    // --- Calibration ------------------------------------------------------------------
    const cal = $('calibration');
    const optim = $('lblOptim');
    const punts = $('lblPunts');
    const optimCanvas = $('optim-caja');
    cal.hidden = false;
    optim.textContent = words.optimising;
    const labelWidth = optim.getBoundingClientRect().width * TWIPS_PER_PX;
    const calibration = new M.Calibration(labelWidth);
    state.phase = 'calibration';
    // From the start of the navigation, for the figures in the checks.
    state.readyAt = performance.now();

    const optimContext = sizeCanvas(optimCanvas, calibration.controls().caja);
    syncCalibration();

    // The model's timer, one tick per event.
    const calibrationTimer = setInterval(() => {
      const tried = calibration.controls().count;
      const running = calibration.tick();
      // Now and then, how far it has gone.
      if (Math.floor(calibration.controls().count / 100) !== Math.floor(tried / 100))
        say(calibration.progressWords());
      if (!running) say(calibration.endWords());
      state.ticks += 1;
      syncCalibration();
      if (!running) {
        clearInterval(calibrationTimer);
        finishCalibration();
      }
    }, calibration.controls().timer.interval);

    function sizeCanvas(canvas, frame, twipsPerPx = TWIPS_PER_PX) {
      const px = (twips) => twips / twipsPerPx;
      canvas.style.left = px(frame.left) + 'px';
      canvas.style.top = px(frame.top) + 'px';
      canvas.style.width = px(frame.width) + 'px';
      canvas.style.height = px(frame.height) + 'px';
      const ratio = window.devicePixelRatio || 1;
      canvas.width = Math.round(px(frame.width) * ratio);
      canvas.height = Math.round(px(frame.height) * ratio);
      const context = canvas.getContext('2d');
      context.setTransform(ratio / twipsPerPx, 0, 0, ratio / twipsPerPx, 0, 0);
      return context;
    }

    function syncCalibration() {
      const c = calibration.controls();
      optim.style.left = px(c.lblOptim.left) + 'px';
      optim.style.top = px(c.lblOptim.top) + 'px';
      punts.style.left = px(c.lblPunts.left) + 'px';
      punts.style.top = px(c.lblPunts.top) + 'px';
      // Each mark is a filled square, one per count tried.
      if (punts.textContent.length !== c.marks) punts.textContent = '\u25A0'.repeat(c.marks);
      state.marks = c.marks;
      // The circles are drawn in the background's colour: they cost what they cost on
      // the desktop, and nobody sees them.
      drawCircles(optimContext, calibration.circles(), optimCanvas, false);
    }

    function finishCalibration() {
      const bytes = calibration.countFileBytes();
      state.countBytes = bytes;
      state.countStored = suite.writeCount(bytes);
      state.chosenCount = calibration.controls().count;
      openMenu();
      cal.hidden = true;
    }

    // --- Drawing the particle boxes ---------------------------------------------------
    let order = [];
    let orderGeneration = -1;

    function drawCircles(context, c, canvas, stacked) {
      const n = c.length / 8;
      context.save();
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.clearRect(0, 0, canvas.width, canvas.height);
      context.restore();
      let indexes;
      if (stacked) {
        if (order.length !== n || orderGeneration !== state.generation) {
          order = Array.from({ length: n }, (_, i) => i).sort((a, b) => c[a * 8 + 7] - c[b * 8 + 7]);
          orderGeneration = state.generation;
        }
        indexes = order;
      } else {
        indexes = Array.from({ length: n }, (_, i) => i);
      }
      for (const i of indexes) {
        const o = i * 8;
        if (c[o + 7] < -1e29) continue;
        const w = c[o + 2], h = c[o + 3];
        context.fillStyle = `rgb(${c[o + 4]}, ${c[o + 5]}, ${c[o + 6]})`;
        context.beginPath();
        context.ellipse(c[o] + w / 2, c[o + 1] + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
        context.fill();
      }
    }

    // --- Menu window ------------------------------------------------------------------
    let menuTimer = null;
    let caja = null;
    let menu = null;
    // The menu fills the page as the desktop's window fills its screen: its layout
    // magnified (or shrunk) until it fills the client area across or down.
    let menuTwipsPerPx = TWIPS_PER_PX;
    const mpx = (twips) => twips / menuTwipsPerPx;

    function fitMenu() {
      const client = $('client');
      const w = client.clientWidth, h = client.clientHeight;
      const fitted = menu.fit(w, h);
      if (caja.context && Math.abs(fitted - menuTwipsPerPx) < 1e-9) return;
      menuTwipsPerPx = fitted;
      const magnification = TWIPS_PER_PX / fitted;
      // 1134: the water picture's own width in pixels.
      client.style.backgroundSize = 1134 * M.waterMagnification(magnification, w, h) + 'px auto';
      const c = menu.controls();
      const sharp = magnification > 1.000001;
      $('picSobre').src = sharp ? menu.sharpestPicture(0) : c.picSobre.file;
      $('picRecom').src = sharp ? menu.sharpestPicture(1) : c.picRecom.file;
      state.twipsPerPx = fitted;
      syncMenu(true);
    }

    function openMenu() {
      $('menu').hidden = false;
      const client = $('client');
      // The client area is what the desktop's probe sees, less nothing: the probe reads
      // the window's outer width.
      menu = new M.MenuWindow(widthTwips());
      const c = menu.controls();
      state.scale = c.scale;
      // The menu bar's captions; the letter after "&" is shown underlined.
      const options = words.optionsMenu;
      const amp = options.indexOf('&');
      const letter = document.createElement('u');
      letter.textContent = options.charAt(amp + 1);
      $('mnuOpcions').replaceChildren(options.slice(0, amp), letter, options.slice(amp + 2));
      $('OpcionsSortir').textContent = words.leave;
      $('FinRecom').textContent = words.recommendationsMenu;
      $('mnuAutor').textContent = words.aboutMenu;
      $('ModelP').textContent = c.modelPCaption;
      $('lblSubtitol').textContent = c.lblSubtitol.caption;
      $('lblTitol').textContent = c.lblTitol.caption;
      $('lblFi').textContent = c.lblFi.caption;
      $('cmdSobre').textContent = words.close;
      $('cmdRecom').textContent = words.close;

      caja = { canvas: $('Caja') };
      fitMenu();
      window.addEventListener('resize', fitMenu);
      state.phase = 'menu';

      const forward = (handler) => {
        menu[handler]();
        syncMenu(false);
      };
      client.addEventListener('mousemove', (e) => {
        const t = e.target;
        if (t === client) forward('formMouseMove');
        else if (t.id === 'lblFi') forward('lblFiMouseMove');
        else if (t.id === 'lblSubtitol') forward('lblSubtitolMouseMove');
        else if (t.id === 'Caja') forward('cajaMouseMove');
        // The model line, the panels and the buttons clear nothing.
      });
      // The two active labels answer the mouse and, for the keyboard, Enter and Space.
      const activate = (el, action) => {
        el.addEventListener('click', action);
        el.addEventListener('keydown', (e) => {
          if (e.key === 'Enter' || e.key === ' ') {
            e.preventDefault();
            action();
          }
        });
      };
      activate($('lblSubtitol'), startSimulation);
      activate($('lblFi'), leave);
      $('ModelP').addEventListener('click', startSimulation);
      $('OpcionsSortir').addEventListener('click', leave);
      $('mnuAutor').addEventListener('click', () => forward('mnuAutorClick'));
      $('FinRecom').addEventListener('click', () => forward('finRecomClick'));
      $('cmdSobre').addEventListener('click', () => forward('cmdSobreClick'));
      $('cmdRecom').addEventListener('click', () => forward('cmdRecomClick'));
      // Escape closes an open panel, as its "Tancar" does, wherever the focus is; the focus
      // goes back to the entry that opened it.
      document.addEventListener('keydown', (e) => {
        if (e.key !== 'Escape' || e.defaultPrevented) return;
        for (const [panel, close, opener] of [['picSobre', 'cmdSobreClick', 'mnuAutor'], ['picRecom', 'cmdRecomClick', 'FinRecom']]) {
          if ($(panel).hidden) continue;
          e.preventDefault();
          forward(close);
          $(opener).focus();
        }
      });
      setUpOptionsMenu();

      menuTimer = setInterval(() => {
        if (!state.timerEnabled) return;
        menu.tick();
        state.ticks += 1;
        syncMenu(false);
      }, c.timer.interval);
    }

    function place(el, f) {
      el.style.left = mpx(f.left) + 'px';
      el.style.top = mpx(f.top) + 'px';
      if (f.width !== undefined) {
        el.style.width = mpx(f.width) + 'px';
        el.style.height = mpx(f.height) + 'px';
      }
    }

    // The application's own pointer, as the desktop overrides every control's.
    function syncPointer(pointer) {
      document.body.classList.toggle('pointer-wait', pointer === 'hourglass');
      document.body.classList.toggle('pointer-arrow', pointer === 'arrow');
    }

    function syncMenu(sizeCaja) {
      const c = menu.controls();
      for (const id of ['lblSubtitol', 'lblTitol', 'lblFi']) {
        const el = $(id);
        place(el, { left: c[id].left, top: c[id].top });
        el.style.fontSize = (c[id].fontSize * TWIPS_PER_PX) / menuTwipsPerPx + 'pt';
        el.classList.toggle('border', c[id].border);
      }
      const frames = ['shpBarra1', 'shpBarra2', 'shpBarra3', 'Caja', 'picSobre', 'picRecom', 'cmdSobre', 'cmdRecom'];
      for (const id of frames) {
        const el = $(id);
        if (id !== 'Caja' || sizeCaja) place(el, c[id]);
        if (id !== 'Caja') el.hidden = !c[id].visible;
      }
      $('cmdSobre').style.fontSize = (c.cmdSobre.fontSize * TWIPS_PER_PX) / menuTwipsPerPx + 'pt';
      $('cmdRecom').style.fontSize = (c.cmdRecom.fontSize * TWIPS_PER_PX) / menuTwipsPerPx + 'pt';
      state.timerEnabled = c.timer.enabled;
      state.generation = c.generation;
      const panels = { sobre: !$('picSobre').hidden, recom: !$('picRecom').hidden };
      // The panels' words as text: shown to a screen reader, focused as a panel opens, and
      // its closing said.
      for (const [key, id, which] of [['sobre', 'txtSobre', 0], ['recom', 'txtRecom', 1]]) {
        const words = $(id);
        if (!words.textContent) words.textContent = M.panelText(which);
        words.hidden = !panels[key];
        const was = state.panels ? state.panels[key] : false;
        if (panels[key] && !was) words.focus();
        if (!panels[key] && was) say(M.panelClosedWords(which));
      }
      state.panels = panels;
      state.borders = {
        title: $('lblSubtitol').classList.contains('border'),
        fi: $('lblFi').classList.contains('border'),
      };
      syncPointer(c.pointer);
      if (sizeCaja) caja.context = sizeCanvas(caja.canvas, c.Caja, menuTwipsPerPx);
      drawCircles(caja.context, menu.circles(), caja.canvas, true);
    }

    function setUpOptionsMenu() {
      const button = $('mnuOpcions');
      const list = $('mnuOpcions-list');
      const show = (open) => {
        list.hidden = !open;
        button.setAttribute('aria-expanded', String(open));
        if (open) $('OpcionsSortir').focus();
      };
      button.addEventListener('click', () => show(list.hidden));
      document.addEventListener('click', (e) => {
        if (!button.contains(e.target) && !list.contains(e.target)) show(false);
      });
      document.addEventListener('keydown', (e) => {
        // Alt+O is free in both browsers: the menu's own access key.
        if (e.altKey && (e.key === 'o' || e.key === 'O')) {
          e.preventDefault();
          show(true);
        } else if (e.key === 'Escape' && !list.hidden) {
          show(false);
          button.focus();
        }
      });
    }


    async function startSimulation() {
      // The model stops the box, tidies its overlaps and shows the hourglass.
      menu.beginSimulationStart();
      syncMenu(false);
      let failure = null;
      let found = true;
      if (!suite.fromFile) {
        try {
          const r = await fetch(new URL(SIMULATION, suite.root), { method: 'HEAD', cache: 'no-store' });
          found = r.ok;
        } catch (e) {
          found = false;
        }
      }
      const pageWords = window.QuirellTexts.launcher;
      if (!found) failure = pageWords.kWebFileNotFound;
      else if (!window.open(simulationAddress(), '_blank'))
        failure = pageWords.kWebTabRefused;
      state.starts = (state.starts || 0) + 1;
      if (failure) {
        state.startFailure = failure;
        await suite.messageBox(words.cannotStart.replace('%1', SIMULATION).replace('%2', failure),
          words.applicationTitle);
      }
      menu.simulationStartAsked();
      syncMenu(false);
    }

    function leave() {
      suite.deleteCount();
      if (menuTimer) clearInterval(menuTimer);
      state.phase = 'left';
      // A tab that a script opened closes; any other is left showing that Quirell ended.
      window.close();
      location.replace(new URL('sortida.html', suite.root).href);
    }
  }
})();
