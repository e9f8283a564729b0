// The launcher's page: the calibration, then the menu window. It forwards the events to
// the models in the wasm module and mirrors what they hold; no rule of its own.
(function () {
  'use strict';

  const suite = window.QuirellSuite;
  // CSS pixels are 1/96 inch.
  const TWIPS_PER_PX = 15;
  const px = (twips) => twips / TWIPS_PER_PX;

  const $ = (id) => document.getElementById(id);
  // Test hooks: what the page's checks wait for.
  const state = (window.quirellLauncher = { phase: 'loading', ticks: 0 });

  function noWasm() {
    const p = document.createElement('p');
    p.className = 'no-wasm';
    p.textContent =
      'Aquest navegador no pot executar WebAssembly: Quirell no hi pot funcionar. ' +
      'Obriu-lo amb un navegador actual.';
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

  function start(M) {
    const text = (n) => M.UTF8ToString(M._quirell_text(n));
    const floats = (ptr, n) => new Float32Array(M.HEAPF32.buffer, ptr, n);
    document.title = text(0);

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
    optim.textContent = text(2);
    const labelWidth = optim.getBoundingClientRect().width * TWIPS_PER_PX;
    M._quirell_calibration_load(labelWidth);
    state.phase = 'calibration';
    // From the start of the navigation, for the figures in the checks.
    state.readyAt = performance.now();

    const optimContext = sizeCanvas(optimCanvas, M._quirell_calibration_layout, 4);
    syncCalibration();

    // The desktop's timer: 50 ms, one tick per event.
    const calibrationTimer = setInterval(() => {
      const tried = M._quirell_calibration_count();
      const running = M._quirell_calibration_tick();
      // Now and then, how far it has gone.
      if (Math.floor(M._quirell_calibration_count() / 100) !== Math.floor(tried / 100))
        say(M.UTF8ToString(M._quirell_calibration_progress_words()));
      if (!running) say(M.UTF8ToString(M._quirell_calibration_end_words()));
      state.ticks += 1;
      syncCalibration();
      if (!running) {
        clearInterval(calibrationTimer);
        finishCalibration();
      }
    }, 50);

    function sizeCanvas(canvas, layoutOf, offset) {
      const l = floats(layoutOf(), offset + 5);
      const x = l[offset], y = l[offset + 1], w = l[offset + 2], h = l[offset + 3];
      canvas.style.left = px(x) + 'px';
      canvas.style.top = px(y) + 'px';
      canvas.style.width = px(w) + 'px';
      canvas.style.height = px(h) + 'px';
      const ratio = window.devicePixelRatio || 1;
      canvas.width = Math.round(px(w) * ratio);
      canvas.height = Math.round(px(h) * ratio);
      const context = canvas.getContext('2d');
      context.setTransform(ratio / TWIPS_PER_PX, 0, 0, ratio / TWIPS_PER_PX, 0, 0);
      return context;
    }

    function syncCalibration() {
      const l = floats(M._quirell_calibration_layout(), 4);
      optim.style.left = px(l[0]) + 'px';
      optim.style.top = px(l[1]) + 'px';
      punts.style.left = px(l[2]) + 'px';
      punts.style.top = px(l[3]) + 'px';
      const marks = M._quirell_calibration_marks();
      // Each mark is a filled square, one per count tried.
      if (punts.textContent.length !== marks) punts.textContent = '\u25A0'.repeat(marks);
      state.marks = marks;
      // The circles are drawn in the background's colour: they cost what they cost on
      // the desktop, and nobody sees them.
      drawCircles(optimContext, M._quirell_calibration_circles(), optimCanvas, false);
    }

    function finishCalibration() {
      const bytes = M.UTF8ToString(M._quirell_count_file_bytes());
      state.countBytes = bytes;
      state.countStored = suite.writeCount(bytes);
      state.chosenCount = M._quirell_calibration_count();
      openMenu();
      cal.hidden = true;
    }

    // --- Drawing the particle boxes ---------------------------------------------------
    let order = [];
    let orderGeneration = -1;

    function drawCircles(context, n, canvas, stacked) {
      const c = floats(M._quirell_circles(), n * 8);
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

    function openMenu() {
      const menu = $('menu');
      menu.hidden = false;
      const client = $('client');
      // The client area is what the desktop's probe sees, less nothing: the probe reads
      // the window's outer width.
      M._quirell_menu_load(widthTwips());
      state.scale = M._quirell_probe_scale(widthTwips());
      $('picSobre').src = M.UTF8ToString(M._quirell_menu_picture(0));
      $('picRecom').src = M.UTF8ToString(M._quirell_menu_picture(1));
      $('ModelP').textContent = text(3);
      $('lblSubtitol').textContent = text(3);
      $('lblTitol').textContent = text(4);
      $('lblFi').textContent = text(5);
      $('cmdSobre').textContent = text(6);
      $('cmdRecom').textContent = text(6);

      caja = { canvas: $('Caja') };
      syncMenu(true);
      state.phase = 'menu';

      const forward = (event) => {
        M._quirell_menu_event(event);
        syncMenu(false);
      };
      client.addEventListener('mousemove', (e) => {
        const t = e.target;
        if (t === client) forward(0);
        else if (t.id === 'lblFi') forward(1);
        else if (t.id === 'lblSubtitol') forward(2);
        else if (t.id === 'Caja') forward(3);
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
      $('mnuAutor').addEventListener('click', () => forward(4));
      $('FinRecom').addEventListener('click', () => forward(5));
      $('cmdSobre').addEventListener('click', () => forward(6));
      $('cmdRecom').addEventListener('click', () => forward(7));
      // Escape closes an open panel, and the focus goes back to the entry that opened it.
      for (const [id, close, opener] of [['txtSobre', 'cmdSobre', 'mnuAutor'], ['txtRecom', 'cmdRecom', 'FinRecom']]) {
        $(id).addEventListener('keydown', (e) => {
          if (e.key !== 'Escape') return;
          e.preventDefault();
          $(close).click();
          $(opener).focus();
        });
      }
      setUpOptionsMenu();

      menuTimer = setInterval(() => {
        if (!state.timerEnabled) return;
        M._quirell_menu_event(8);
        state.ticks += 1;
        syncMenu(false);
      }, 50);
    }

    function place(el, x, y, w, h) {
      el.style.left = px(x) + 'px';
      el.style.top = px(y) + 'px';
      if (w !== undefined) {
        el.style.width = px(w) + 'px';
        el.style.height = px(h) + 'px';
      }
    }

    function syncMenu(sizeCaja) {
      const l = floats(M._quirell_menu_layout(), 12 + 8 * 5 + 5);
      let k = 0;
      for (const id of ['lblSubtitol', 'lblTitol', 'lblFi']) {
        const el = $(id);
        place(el, l[k], l[k + 1]);
        el.style.fontSize = l[k + 2] + 'pt';
        el.classList.toggle('border', l[k + 3] === 1);
        k += 4;
      }
      const frames = ['shpBarra1', 'shpBarra2', 'shpBarra3', 'Caja', 'picSobre', 'picRecom', 'cmdSobre', 'cmdRecom'];
      for (const id of frames) {
        const el = $(id);
        if (id !== 'Caja' || sizeCaja) place(el, l[k], l[k + 1], l[k + 2], l[k + 3]);
        if (id !== 'Caja') el.hidden = l[k + 4] !== 1;
        k += 5;
      }
      $('cmdSobre').style.fontSize = l[k] + 'pt';
      $('cmdRecom').style.fontSize = l[k + 1] + 'pt';
      state.timerEnabled = l[k + 2] === 1;
      state.generation = l[k + 4];
      const panels = { sobre: !$('picSobre').hidden, recom: !$('picRecom').hidden };
      // The panels' words as text: shown to a screen reader, focused as a panel opens, and
      // its closing said.
      for (const [key, id, which] of [['sobre', 'txtSobre', 0], ['recom', 'txtRecom', 1]]) {
        const words = $(id);
        if (!words.textContent) words.textContent = M.UTF8ToString(M._quirell_panel_text(which));
        words.hidden = !panels[key];
        const was = state.panels ? state.panels[key] : false;
        if (panels[key] && !was) words.focus();
        if (!panels[key] && was) say(M.UTF8ToString(M._quirell_panel_closed_words(which)));
      }
      state.panels = panels;
      state.borders = {
        title: $('lblSubtitol').classList.contains('border'),
        fi: $('lblFi').classList.contains('border'),
      };
      if (sizeCaja) {
        const cajaAt = 12 + 3 * 5;
        caja.context = sizeCanvas(caja.canvas, M._quirell_menu_layout, cajaAt);
      }
      drawCircles(caja.context, M._quirell_menu_circles(), caja.canvas, true);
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

    const SIMULATION = 'trevalo/index.html';

    async function startSimulation() {
      M._quirell_menu_event(9);
      syncMenu(false);
      document.body.classList.remove('pointer-arrow');
      document.body.classList.add('pointer-wait');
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
      if (!found) failure = "No s'ha trobat el fitxer.";
      else if (!window.open(new URL(SIMULATION, suite.root).href, '_blank'))
        failure = "El navegador no ha deixat obrir una pestanya nova.";
      state.starts = (state.starts || 0) + 1;
      if (failure) {
        state.startFailure = failure;
        await suite.messageBox(text(12).replace('%1', SIMULATION).replace('%2', failure), text(1));
      }
      document.body.classList.remove('pointer-wait');
      document.body.classList.add('pointer-arrow');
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
