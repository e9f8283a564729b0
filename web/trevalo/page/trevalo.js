// Trevalo's page: loads the engine (the SIMD build where the browser has WebAssembly SIMD,
// else the scalar one), forwards every event to it and mirrors its controls model. The
// menus, the words, what a screen reader hears and the layout's size are the engine's; the
// page only draws them, as the desktop's Qt widgets do.
'use strict';
(() => {
  // The desktop window's client area on the reference screen, below its menu bar, and its
  // twips a pixel: the whole picture is laid out at this size and scaled. The engine's.
  let DESIGN_WIDTH = 0, DESIGN_HEIGHT = 0, TWIPS = 0;
  const params = new URLSearchParams(location.search);

  const $ = (selector, root = document) => root.querySelector(selector);
  const stage = $('#stage');
  const client = $('#client');
  const cajaCanvas = $('#caja');
  const bar = $('#bar');

  // ---- WebAssembly, with or without SIMD ----
  function hasWebAssembly() {
    try {
      return typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function' &&
        WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
    } catch (e) {
      return false;
    }
  }
  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error(src));
      document.head.appendChild(s);
    });
  }

  // The count file's budget, as the desktop reads it: missing or unreadable gives the
  // default. Blocked storage throws on access.
  function countFileText() {
    try {
      return window.localStorage.getItem(M.countKey());
    } catch (e) {
      return null;
    }
  }

  const stats = {
    flavour: '', moduleBytes: 0, scriptBytes: 0, ticks: 0, paints: 0,
    ticksPerSecond: 0, paintsPerSecond: 0, tickMs: 0, frameMs: 0, maxFrameMs: 0, longestGapMs: 0,
    tickTimes: [], paintTimes: [], // the last few hundred, for the checks
  };
  const keep = (list, now) => {
    list.push(now);
    if (list.length > 600) list.splice(0, list.length - 600);
  };
  window.trevaloStats = stats;

  let M = null; // the module
  let t = null; // the model
  let texts = null;
  let controls = null;
  let helpModel = null;
  let labels = null; // the labels' mirror, once the texts are known
  let fit = 1; // CSS pixels of the window per pixel of the picture

  const px = (twips) => Math.round(twips / TWIPS);
  const rgb = (c) => `rgb(${c.r}, ${c.g}, ${c.b})`;
  // A caption as a screen reader should say it: the engine's reading, without the dashes
  // leading to the thumb.
  const spoken = (caption) => M.spokenCaption(caption);
  // Said by a screen reader, shown nowhere: the desktop's announcements.
  // One live region: each message a line of its own, added. A screen reader drops a message
  // that another follows at once, so a message waits until a second after the last one.
  const GAP_MS = 1000;
  let nextFreeAt = -Infinity;
  function announce(text) {
    if (!text) return;
    const now = performance.now();
    const at = Math.max(now, nextFreeAt);
    nextFreeAt = at + GAP_MS;
    const add = () => {
      const live = $('#spoken');
      const line = document.createElement('p');
      line.textContent = text;
      live.appendChild(line);
      while (live.childElementCount > 4) live.firstElementChild.remove();
    };
    if (at <= now) add();
    else setTimeout(add, at - now);
  }

  // ---- Fitting the picture to the window ----
  // On a touch screen the menu bar keeps a finger's height whatever the scale, and a narrow
  // portrait window gets the stacked layout (the column beside Caja moved below it) when
  // that shows the picture larger.
  const FINGER = 44; // CSS px: the touch guidelines' smallest target
  const touch = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  let stacked = null; // {dx, dy} in picture pixels while the stacked layout is used
  function cajaBox() {
    const c = controls.caja;
    return {left: px(c.left), top: px(c.top), right: px(c.left) + px(c.width), bottom: px(c.top) + px(c.height)};
  }
  // Everything in the client right of Caja is the column that the stacked layout moves.
  function markColumn() {
    const right = cajaBox().right;
    for (const e of client.children) {
      if (e !== cajaCanvas) e.classList.toggle('column', parseFloat(e.style.left) >= right);
    }
  }
  function fitStage() {
    // Twice: the bar's touch width, and so the column's left, follows the scale.
    fitOnce();
    markColumn();
    fitOnce();
  }
  function fitOnce() {
    const menu = touch ? FINGER : 0; // CSS px outside the scaled picture's own height
    const clientHeight = DESIGN_HEIGHT - M.layout().menuHeight;
    const designMenu = touch ? 0 : DESIGN_HEIGHT - clientHeight;
    const fitOf = (w, h) => Math.min(window.innerWidth / w, (window.innerHeight - menu) / h);
    const c = cajaBox();
    // Some label boxes reach below the client area, which the desktop's window clips.
    let columnLeft = Infinity, columnTop = Infinity, columnBottom = clientHeight;
    for (const e of client.querySelectorAll('.column')) {
      if (e.style.display === 'none') continue;
      columnLeft = Math.min(columnLeft, parseFloat(e.style.left));
      columnTop = Math.min(columnTop, e.offsetTop);
      columnBottom = Math.max(columnBottom, e.offsetTop + e.offsetHeight);
    }
    // Below Caja, as far from it as Caja is from the top.
    const dy = c.bottom + c.top - columnTop;
    const stackedWidth = Math.max(c.right + c.left, DESIGN_WIDTH - columnLeft + c.left);
    const stackedHeight = columnBottom + dy;
    const sideBySide = fitOf(DESIGN_WIDTH, designMenu + clientHeight);
    const stackedFit = isFinite(columnLeft) ? fitOf(stackedWidth, designMenu + stackedHeight) : 0;
    stacked = stackedFit > sideBySide ? {dx: c.left - columnLeft, dy} : null;
    fit = stacked ? stackedFit : sideBySide;
    const width = stacked ? stackedWidth : DESIGN_WIDTH;
    const height = designMenu + menu / fit + (stacked ? stackedHeight : clientHeight);
    stage.classList.toggle('touch', touch);
    stage.classList.toggle('stacked', !!stacked);
    stage.style.setProperty('--fit', fit);
    if (stacked) {
      stage.style.setProperty('--column-dx', stacked.dx + 'px');
      stage.style.setProperty('--column-dy', stacked.dy + 'px');
    }
    const left = Math.max(0, (window.innerWidth - width * fit) / 2);
    stage.style.width = width + 'px';
    stage.style.height = height + 'px';
    stage.style.transform = `translate(${left}px, 0) scale(${fit})`;
    const help = $('#help');
    help.style.transform = `translate(${left}px, 0) scale(${fit})`;
    help.style.left = '0';
    help.style.top = '0';
    temperature.sync(); // its touch size follows the scale
    caja.resize();
  }

  // ---- Caja: the raster, then the shapes in drawing order ----
  const caja = window.QuirellPicture({
    canvas: cajaCanvas,
    model: () => t,
    twips: () => TWIPS,
    pageScale: () => fit,
    background: () => rgb(controls.caja.back),
    onPainted: (took, now) => {
      stats.paints++;
      keep(stats.paintTimes, now);
      stats.frameMs = stats.frameMs ? stats.frameMs * 0.95 + took * 0.05 : took;
      stats.maxFrameMs = Math.max(stats.maxFrameMs, took);
    },
  });

  // ---- The animation timer: one tick per wake-up, at the model's deadlines ----
  let wakeTimer = 0;
  function arm() {
    clearTimeout(wakeTimer);
    wakeTimer = 0;
    const delay = t.delayMs(performance.now());
    if (delay >= 0) wakeTimer = setTimeout(wake, delay);
  }
  let lastTick = 0;
  function wake() {
    wakeTimer = 0;
    const now = performance.now();
    const state = t.stateLetter();
    if (t.fire(now)) {
      const took = performance.now() - now;
      stats.tickMs = stats.tickMs ? stats.tickMs * 0.95 + took * 0.05 : took;
      stats.ticks++;
      keep(stats.tickTimes, now);
      if (lastTick) stats.longestGapMs = Math.max(stats.longestGapMs, now - lastTick);
      lastTick = now;
      // Only a change of state (the end of melting or condensation) touches other
      // controls than Caja's shapes.
      if (t.stateLetter() !== state) sync();
      else caja.request();
    }
    arm();
  }
  setInterval(() => {
    // Rates over the last second, for the figures the checks read.
    stats.ticksPerSecond = stats.ticks - (stats._ticks || 0);
    stats.paintsPerSecond = stats.paints - (stats._paints || 0);
    stats._ticks = stats.ticks;
    stats._paints = stats.paints;
    const box = $('#stats');
    if (!box.hidden) {
      const w = window.QuirellTexts.trevalo;
      box.textContent = `${stats.flavour}  ${stats.ticksPerSecond} ${w.kWebTicksPerSecond}  ` +
        `${stats.paintsPerSecond} ${w.kWebPaintsPerSecond}  ${stats.tickMs.toFixed(2)} ${w.kWebMsPerTick}  ` +
        `${stats.frameMs.toFixed(2)} ${w.kWebMsPerPaint}  ` +
        `${(stats.moduleBytes / 1024).toFixed(0)} KB`;
    }
  }, 1000);
  // A hidden page's timers are slowed down; the schedule starts a new cadence rather than
  // catching up, so nothing to do but paint once when it comes back.
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden && t) caja.request();
  });

  // ---- The temperature bar ----
  const temperature = window.QuirellScrollBar({
    bar,
    model: () => controls.bar,
    px,
    scale: () => fit,
    // On a touch screen the bar and its thumb are at least a fingertip wide.
    touchSize: () => (touch ? FINGER / fit : 0),
    // What a screen reader says for the value: the desktop's words for it.
    valueText: () => t.temperatureWords(),
    onChange: (v) => {
      t.userSetsTemperature(v);
      sync();
    },
  });

  // ---- Menus ----
  const menus = window.QuirellMenuBar({
    menubar: $('#menubar'),
    stage,
    scale: () => fit,
    width: () => DESIGN_WIDTH,
    onChoose: (id) => act(id),
    focusElsewhere: () => {
      if (controls.bar.enabled) bar.focus();
    },
  });

  // Access letters and shortcuts. The page takes Alt+letter before the browser does
  // (Alt+E and Alt+F open the browsers' own menus otherwise); Alt+Shift+letter works too.
  // The menu table's Ctrl+letter shortcuts come before the browser's (select-all, bookmark).
  const shortcuts = new Map(); // 'A' -> entry id
  function collectShortcuts(list) {
    for (const m of list) {
      if (m.ctrlKey) shortcuts.set(m.ctrlKey, m.id);
      if (m.children) collectShortcuts(m.children);
    }
  }
  document.addEventListener('keydown', (e) => {
    if (!t || !$('#message').hidden) return;
    const key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
    if (e.altKey && !e.ctrlKey && !e.metaKey && key.length === 1 && menus.openByLetter(key)) {
      e.preventDefault();
      return;
    }
    // F10 moves to the menu bar, as on the desktop, and leaves it (an open menu closed)
    // back to the temperature bar.
    if (e.key === 'F10' && !e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey) {
      e.preventDefault();
      menus.toggleFocus();
      return;
    }
    if (e.key === 'F2' && !e.altKey && !e.ctrlKey && !e.metaKey) {
      e.preventDefault();
      announce(t.sceneWords());
      return;
    }
    if (e.key === 'F3' && !e.altKey && !e.ctrlKey && !e.metaKey) {
      e.preventDefault();
      announce(t.explanation());
      return;
    }
    // F1 is the browser's own help: "?" says the keys.
    if (e.key === '?' && !e.altKey && !e.ctrlKey && !e.metaKey && !menus.isOpen() &&
        $('#help').hidden) {
      e.preventDefault();
      announce(texts.accessible.keys);
      return;
    }
    // With the bar locked its keys reach the page: say why nothing moves, once a press.
    if (temperature.keys.has(e.key) && !controls.bar.enabled && !menus.isOpen() &&
        document.activeElement !== cajaCanvas && $('#help').hidden) {
      e.preventDefault();
      if (!e.repeat) announce(t.lockedBarWords());
      return;
    }
    if (e.ctrlKey && !e.altKey && !e.metaKey && !e.shiftKey && key.length === 1) {
      const id = shortcuts.get(key.toUpperCase());
      if (id) {
        e.preventDefault();
        act(id);
      }
    }
  }, true);

  // ---- What the entries do ----
  function act(id) {
    const outcome = t.activate(id);
    // In the suite, the documents and the report forms are the bundle's web versions, as
    // the engine lists them.
    const suite = window.QuirellSuite;
    const web = suite && (outcome.startsWith('document:') || outcome === 'report') ? t.documents()[id] : null;
    if (web) suite.openDocument(web, showMessage);
    else if (outcome.startsWith('document:')) openDocument(outcome.slice(9), menus.item(id).model.web);
    else if (outcome === 'report') showMessage(texts.processFailed); // no word processor here
    else if (outcome === 'exit') leave();
    else if (outcome === 'help') showHelp();
    sync();
  }

  // web: the menu table's choice for the entry, "newTab" or "download".
  async function openDocument(file, web) {
    // The data folder at the site's root, beside the launcher's page, as on the desktop
    // both programs find it in the folder they start from.
    const url = new URL(`../${texts.dataFolder}/${file}`, location.href).href;
    if (web === 'download') {
      try {
        const r = await fetch(url, {method: 'HEAD'});
        if (!r.ok) throw new Error(r.status);
        const a = document.createElement('a');
        a.href = url;
        a.download = file;
        document.body.appendChild(a);
        a.click();
        a.remove();
      } catch (e) {
        showMessage(texts.processFailed);
      }
      return;
    }
    // A window opened after an await is blocked: open it now, close it if nothing is there.
    const win = window.open('', '_blank');
    try {
      const r = await fetch(url, {method: 'HEAD'});
      if (!r.ok) throw new Error(r.status);
      if (win) win.location.href = url;
      else location.href = url;
    } catch (e) {
      if (win) win.close();
      showMessage(texts.processFailed);
    }
  }

  function leave() {
    // "Sortir" leaves the page at once; nothing is saved.
    clearTimeout(wakeTimer);
    t = null;
    if (history.length > 1) history.back();
    setTimeout(() => location.replace('about:blank'), 300);
  }

  function showMessage(text) {
    const box = $('#message');
    $('.caption', box).textContent = texts.messageCaption;
    $('.text', box).textContent = text;
    box.setAttribute('aria-label', texts.messageCaption);
    box.hidden = false;
    const before = document.activeElement;
    const ok = $('.ok', box);
    ok.onclick = () => {
      box.hidden = true;
      if (before && document.contains(before)) before.focus();
    };
    ok.focus();
  }

  function showHelp() {
    const help = $('#help');
    if (help.hidden) {
      // Placed again each time it opens, as the desktop loads it again.
      help.style.width = px(helpModel.width) + 'px';
      help.style.height = px(helpModel.height) + 'px';
      help.style.marginLeft = px(helpModel.left) + 'px';
      help.style.marginTop = px(helpModel.top) + 'px';
      const box = helpModel.textBox;
      const area = $('textarea', help);
      area.value = box.text.replace(/\r\n/g, '\n');
      area.style.left = px(box.left) + 'px';
      area.style.top = 26 + px(box.top) + 'px';
      area.style.width = px(box.width) + 'px';
      area.style.height = px(box.height) + 'px';
      area.style.fontSize = box.fontSize + 'pt';
      area.style.backgroundColor = rgb(box.back);
      area.setAttribute('aria-label', texts.accessible.helpTextName);
      // The keys are named beside the text, which stays as it is.
      area.setAttribute('aria-description', texts.accessible.helpTextDescription + '. ' + texts.accessible.keys);
      $('.caption', help).textContent = helpModel.caption;
      help.setAttribute('aria-label', helpModel.caption);
      help.hidden = false;
      // From its first line, as the desktop's text box opens.
      area.setSelectionRange(0, 0);
      area.scrollTop = 0;
    }
    $('textarea', help).focus({preventScroll: true});
  }
  $('#help .close').addEventListener('click', () => {
    $('#help').hidden = true;
    if (controls.bar.enabled) bar.focus();
  });
  $('#help').addEventListener('keydown', (e) => {
    if (e.key === 'Escape') $('#help .close').click();
  });

  // ---- The marking keys on the vessel ----
  const MARKING_KEYS = {
    ArrowLeft: 'previous', ArrowUp: 'previous', ArrowRight: 'next', ArrowDown: 'next',
    Home: 'first', End: 'last', ' ': 'mark', Enter: 'mark',
  };
  cajaCanvas.addEventListener('keydown', (e) => {
    if (!t || e.altKey || e.ctrlKey || e.metaKey || !(e.key in MARKING_KEYS)) return;
    const words = t.markingKey(MARKING_KEYS[e.key]);
    if (!words) return;
    e.preventDefault();
    e.stopPropagation();
    if (MARKING_KEYS[e.key] === 'mark') sync();
    announce(words);
  });

  // ---- Caja's presses ----
  cajaCanvas.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || !t) return;
    const r = cajaCanvas.getBoundingClientRect();
    const x = (e.clientX - r.left) / r.width * cajaCanvas.clientWidth;
    const y = (e.clientY - r.top) / r.height * cajaCanvas.clientHeight;
    // A finger marks the particle nearest it within half a fingertip: the engine's rule.
    if (e.pointerType === 'touch') t.touchCaja(x * TWIPS, y * TWIPS, FINGER / 2 * cajaCanvas.clientWidth / r.width * TWIPS);
    else t.pressCaja(x * TWIPS, y * TWIPS);
    sync();
  });

  // ---- Mirroring the model ----
  function sync() {
    if (!t) return;
    controls = t.controls();
    document.title = controls.caption;
    stage.style.backgroundColor = rgb(controls.back);
    document.body.style.backgroundColor = rgb(controls.back);
    const c = controls.caja;
    cajaCanvas.style.left = px(c.left) + 'px';
    cajaCanvas.style.top = px(c.top) + 'px';
    const w = px(c.width), h = px(c.height);
    const resized = cajaCanvas.style.width !== w + 'px' || cajaCanvas.style.height !== h + 'px';
    cajaCanvas.style.width = w + 'px';
    cajaCanvas.style.height = h + 'px';
    cajaCanvas.style.display = c.visible ? '' : 'none';
    labels.sync(controls.labels);
    markColumn();
    const vessel = t.vesselDescription();
    if (cajaCanvas.getAttribute('aria-description') !== vessel) cajaCanvas.setAttribute('aria-description', vessel);
    // In marking mode the vessel takes the keyboard by Tab; the bar keeps it otherwise.
    if (t.markingMode()) cajaCanvas.tabIndex = 0;
    else cajaCanvas.removeAttribute('tabindex');
    temperature.sync();
    menus.sync(controls.menus);
    for (const words of t.announcements()) announce(words);
    t.syncTimer(performance.now());
    arm();
    if (resized) caja.resize();
    else caja.request();
  }

  async function start() {
    if (!hasWebAssembly()) {
      // Nothing else happens on this page.
      $('#nowasm').hidden = false;
      return;
    }
    const forced = params.get('simd');
    const simd = forced === null ? self.trevaloHasSimd() : forced === '1';
    stats.flavour = simd ? 'simd' : 'scalar';
    const dir = `engine/${stats.flavour}/`;
    await loadScript(dir + 'trevalo.js');
    M = await window.TrevaloModule({locateFile: (p) => dir + p});
    for (const entry of performance.getEntriesByType('resource')) {
      const size = entry.decodedBodySize || entry.encodedBodySize || entry.transferSize || 0;
      if (entry.name.endsWith(dir + 'trevalo.wasm')) stats.moduleBytes = size;
      if (entry.name.endsWith(dir + 'trevalo.js')) stats.scriptBytes = size;
    }
    // Before the model: its texts are looked up in the running language as it is made.
    const preferences = window.QuirellSuite
      ? window.QuirellSuite.languagePreferences()
      : [params.get('lang'), ...(navigator.languages || [])].filter(Boolean);
    document.documentElement.lang = M.setLanguage(preferences);
    texts = M.texts();
    helpModel = M.help();
    const layout = M.layout();
    DESIGN_WIDTH = layout.width;
    DESIGN_HEIGHT = layout.menuHeight + layout.clientHeight;
    TWIPS = M.twipsPerPixel();
    // In the suite, a second page hands over to the first, as the desktop's second copy.
    if (window.QuirellSuite) {
      window.QuirellSuite.registerServiceWorker();
      if (!(await window.QuirellSuite.claimSingleInstance('trevalo'))) {
        window.QuirellSuite.handOver();
        document.documentElement.dataset.handedOver = 'true';
        return;
      }
    }
    const content = countFileText();
    // No count file reads as an empty one: the parser's default.
    const budget = M.particleBudgetFromCountFile(content === null ? '' : content);
    const seed = params.has('seed') ? Number(params.get('seed')) : Math.floor(Math.random() * 2 ** 52);
    t = new M.Trevalo(budget, seed);
    controls = t.controls();
    cajaCanvas.setAttribute('aria-label', texts.accessible.vesselName);
    bar.setAttribute('aria-label', texts.accessible.temperatureName);
    bar.setAttribute('aria-description', texts.accessible.temperatureDescription);
    bar.addEventListener('blur', () => {
      // Met once, the bar's keys are not said again each time it comes back.
      bar.setAttribute('aria-description', texts.accessible.temperatureShortDescription);
    }, {once: true});
    labels = window.QuirellLabels({client, accessible: texts.accessible, px, rgb, spoken});
    labels.make();
    menus.build(controls.menus);
    collectShortcuts(controls.menus);
    // Every attribute in place before the controls are shown: a screen reader's first
    // reading of the bar must already have its value text.
    sync();
    stage.hidden = false;
    if (params.has('mesures')) $('#stats').hidden = false;
    window.addEventListener('resize', fitStage);
    if (window.matchMedia) {
      const watchRatio = () => {
        const q = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
        q.addEventListener('change', () => { fitStage(); watchRatio(); }, {once: true});
      };
      watchRatio();
    }
    sync();
    fitStage();
    await document.fonts.ready;
    sync();
    bar.focus();
    // A screen reader reading the page aloud as it loads (Orca does by default) stays in
    // its browse mode, where the bar's keys are its own: once the page has loaded, the bar
    // is focused again, apart enough for the browser to report both changes, and the screen
    // reader meets it as the control it is.
    const refocus = () => setTimeout(() => {
      if (document.activeElement !== bar) return;
      bar.blur();
      // Unless the user has put the focus elsewhere meanwhile.
      setTimeout(() => {
        if (document.activeElement === document.body || document.activeElement === null) bar.focus();
      }, 100);
    }, 1000);
    if (document.readyState === 'complete') refocus();
    else window.addEventListener('load', refocus, {once: true});
    document.documentElement.dataset.ready = 'true';
  }

  // For the checks: the model's own view of what the page shows.
  window.trevalo = {
    controls: () => t && t.controls(),
    shapes: () => t && Array.from(t.shapes()),
    stateLetter: () => t && t.stateLetter(),
    sceneWords: () => t && t.sceneWords(),
    particleCount: () => t && t.particleCount(),
    help: () => helpModel,
    texts: () => texts,
    fit: () => fit,
    stacked: () => !!stacked,
    modelRaster: () => {
      const r = t.modelRaster();
      return {width: r.width, height: r.height, data: Array.from(r.data)};
    },
  };

  start().catch((e) => {
    console.error(e);
    const p = $('#nowasm');
    p.textContent = window.QuirellTexts.trevalo.kWebLoadFailed + e.message;
    p.hidden = false;
  });
})();
