// Trevalo's page: loads the engine (the SIMD build where the browser has WebAssembly SIMD,
// else the scalar one), forwards every event to it and mirrors its controls model. It
// decides nothing the model does not decide.
'use strict';
(() => {
  // The desktop window's client area on the reference screen (1024 pixels, 15 twips a
  // pixel), below its menu bar: the whole picture is laid out at this size and scaled.
  const DESIGN_WIDTH = 1024;
  const MENU_HEIGHT = 19;
  const CLIENT_HEIGHT = 730;
  const DESIGN_HEIGHT = MENU_HEIGHT + CLIENT_HEIGHT;
  // Where the launcher's page keeps the count file's text.
  const COUNT_FILE_KEY = 'quirell/Optim_boles.txt';
  const params = new URLSearchParams(location.search);

  const $ = (selector, root = document) => root.querySelector(selector);
  const stage = $('#stage');
  const client = $('#client');
  const cajaCanvas = $('#caja');
  const bar = $('#bar');
  const thumb = $('#bar .thumb');
  const track = $('#bar .track');

  // ---- WebAssembly, with or without SIMD ----
  function hasWebAssembly() {
    try {
      return typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function' &&
        WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
    } catch (e) {
      return false;
    }
  }
  // A module whose one function uses a v128 instruction: valid only with SIMD.
  function hasSimd() {
    try {
      return WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1,
        123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]));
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
      return window.localStorage.getItem(COUNT_FILE_KEY);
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
  let fit = 1; // CSS pixels of the window per pixel of the picture

  const px = (twips) => Math.round(twips / 15);
  const rgb = (c) => `rgb(${c.r}, ${c.g}, ${c.b})`;
  // A caption as a screen reader should say it: without the dashes leading to the thumb.
  const spoken = (caption) => caption.replace(/^[- ]+/, '');

  // ---- Fitting the picture to the window ----
  function fitStage() {
    fit = Math.min(window.innerWidth / DESIGN_WIDTH, window.innerHeight / DESIGN_HEIGHT);
    const left = Math.max(0, (window.innerWidth - DESIGN_WIDTH * fit) / 2);
    stage.style.width = DESIGN_WIDTH + 'px';
    stage.style.height = DESIGN_HEIGHT + 'px';
    stage.style.transform = `translate(${left}px, 0) scale(${fit})`;
    const help = $('#help');
    help.style.transform = `translate(${left}px, 0) scale(${fit})`;
    help.style.left = '0';
    help.style.top = '0';
    caja.resize();
  }

  // ---- Caja: the raster, then the shapes in drawing order ----
  const caja = {
    ctx: cajaCanvas.getContext('2d', {alpha: false}),
    raster: document.createElement('canvas'),
    rasterKey: '',
    sprites: new Map(),
    scale: 0, // device pixels per picture pixel
    dirty: true,
    frameAsked: false,

    resize() {
      const scale = (window.devicePixelRatio || 1) * fit;
      const w = Math.max(1, Math.round(cajaCanvas.clientWidth * scale));
      const h = Math.max(1, Math.round(cajaCanvas.clientHeight * scale));
      if (cajaCanvas.width !== w || cajaCanvas.height !== h || scale !== this.scale) {
        cajaCanvas.width = w;
        cajaCanvas.height = h;
        this.scale = scale;
        this.sprites.clear();
        this.rasterKey = '';
      }
      this.request();
    },
    request() {
      this.dirty = true;
      if (!this.frameAsked) {
        this.frameAsked = true;
        requestAnimationFrame(paintFrame);
      }
    },
    sprite(size, fill, border) {
      const key = `${Math.round(size * 4)}:${fill}:${border}`;
      let s = this.sprites.get(key);
      if (s) return s;
      const side = Math.max(1, Math.ceil(size * this.scale));
      s = document.createElement('canvas');
      s.width = s.height = side;
      const g = s.getContext('2d');
      g.scale(this.scale, this.scale);
      g.beginPath();
      g.ellipse(size / 2, size / 2, (size - 1) / 2, (size - 1) / 2, 0, 0, 2 * Math.PI);
      g.fillStyle = hex(fill);
      g.fill();
      g.lineWidth = 1;
      g.strokeStyle = hex(border);
      g.stroke();
      this.sprites.set(key, s);
      return s;
    },
    paint() {
      const ctx = this.ctx;
      const k = this.scale;
      const generation = t.rasterGeneration();
      const key = `${generation}:${k}`;
      if (key !== this.rasterKey) {
        const r = t.raster(k / 15);
        this.raster.width = Math.max(1, r.width);
        this.raster.height = Math.max(1, r.height);
        if (r.width > 0 && r.height > 0) {
          const image = new ImageData(new Uint8ClampedArray(r.data), r.width, r.height);
          this.raster.getContext('2d').putImageData(image, 0, 0);
        }
        this.rasterKey = key;
      }
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = rgb(controls.caja.back);
      ctx.fillRect(0, 0, cajaCanvas.width, cajaCanvas.height);
      ctx.drawImage(this.raster, 0, 0);
      const shapes = t.shapes();
      for (let i = 0; i < shapes.length; i += 7) {
        const left = Math.round(shapes[i + 1] / 15), top = Math.round(shapes[i + 2] / 15);
        if (shapes[i] === 0) {
          const size = shapes[i + 3] / 15;
          ctx.drawImage(this.sprite(size, shapes[i + 5], shapes[i + 6]),
            Math.round(left * k), Math.round(top * k));
        } else {
          // A face outline: a one-device-pixel border, unsmoothed, on the whole pixels
          // the desktop rounds its rectangle to.
          const x = Math.round(shapes[i + 1] / 15), y = Math.round(shapes[i + 2] / 15);
          const x0 = Math.round(x * k), y0 = Math.round(y * k);
          const x1 = Math.round((x + Math.round(shapes[i + 3] / 15 - 1)) * k);
          const y1 = Math.round((y + Math.round(shapes[i + 4] / 15 - 1)) * k);
          ctx.fillStyle = hex(shapes[i + 6]);
          ctx.fillRect(x0, y0, x1 - x0 + 1, 1);
          ctx.fillRect(x0, y1, x1 - x0 + 1, 1);
          ctx.fillRect(x0, y0, 1, y1 - y0 + 1);
          ctx.fillRect(x1, y0, 1, y1 - y0 + 1);
        }
      }
    },
  };
  const hex = (packed) => '#' + (packed | 0).toString(16).padStart(6, '0');

  let lastPaint = 0;
  function paintFrame(now) {
    caja.frameAsked = false;
    if (!caja.dirty || !t) return;
    caja.dirty = false;
    const started = performance.now();
    caja.paint();
    const took = performance.now() - started;
    stats.paints++;
    keep(stats.paintTimes, now);
    stats.frameMs = stats.frameMs ? stats.frameMs * 0.95 + took * 0.05 : took;
    stats.maxFrameMs = Math.max(stats.maxFrameMs, took);
    lastPaint = now;
  }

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
      narrate();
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
      box.textContent = `${stats.flavour}  ${stats.ticksPerSecond} tics/s  ` +
        `${stats.paintsPerSecond} imatges/s  ${stats.tickMs.toFixed(2)} ms/tic  ` +
        `${stats.frameMs.toFixed(2)} ms/imatge  ` +
        `${(stats.moduleBytes / 1024).toFixed(0)} KB`;
    }
  }, 1000);
  // A hidden page's timers are slowed down; the schedule starts a new cadence rather than
  // catching up, so nothing to do but paint once when it comes back.
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden && t) caja.request();
  });

  // ---- Labels ----
  const labelNames = ['Label1', 'Label2', 'lblPropietats', 'lblTempMax', 'lblTempMin', 'lblSLG'];
  const labelDivs = {};
  function makeLabels() {
    const a = texts.accessible;
    const described = {
      Label1: [a.headingName, a.headingDescription],
      lblTempMax: [a.tempMaxName, a.tempMaxDescription],
      lblTempMin: [a.tempMinName, a.tempMinDescription],
      lblSLG: [null, a.stateDescription],
      Label2: [null, a.changeDescription],
      lblPropietats: [null, a.propertiesDescription],
    };
    for (const name of labelNames) {
      const div = document.createElement('div');
      div.id = name;
      div.className = 'lbl';
      div.setAttribute('role', name === 'Label1' ? 'heading' : 'note');
      if (name === 'Label1') div.setAttribute('aria-level', '1');
      const [accessibleName, description] = described[name];
      if (accessibleName) div.setAttribute('aria-label', accessibleName);
      div.setAttribute('aria-description', description);
      client.appendChild(div);
      labelDivs[name] = div;
    }
    // The explanation is said through the one live region, once, after its news.
  }
  const prefixes = () => ({
    lblSLG: texts.accessible.statePrefix,
    Label2: texts.accessible.changePrefix,
    lblPropietats: texts.accessible.propertiesPrefix,
  });

  function syncLabel(name, l) {
    const div = labelDivs[name];
    if (div.textContent !== l.caption) div.textContent = l.caption;
    div.hidden = !l.visible;
    div.style.display = l.visible ? '' : 'none';
    div.style.left = px(l.left) + 'px';
    div.style.top = px(l.top) + 'px';
    div.classList.toggle('auto', l.autoSize);
    div.style.width = l.autoSize ? '' : px(l.width) + 'px';
    div.style.height = l.autoSize ? '' : px(l.height) + 'px';
    div.style.fontSize = l.fontSize + 'pt';
    div.style.fontWeight = l.bold ? 'bold' : 'normal';
    div.style.fontStyle = l.italic ? 'italic' : 'normal';
    div.style.color = rgb(l.fore);
    div.style.backgroundColor = rgb(l.back);
    const prefix = prefixes()[name];
    if (prefix) div.setAttribute('aria-label', prefix + spoken(l.caption));
  }

  // ---- The temperature bar ----
  const ARROW = 13; // the buttons' height, as the desktop draws them
  const MIN_THUMB = 27;
  let dragging = null; // {startY, startTop, value}

  function barGeometry() {
    const b = controls.bar;
    const inner = px(b.height) - 2; // less the border
    const trackLength = inner - 2 * ARROW;
    const range = b.max - b.min;
    const thumbLength = Math.min(trackLength,
      Math.max(MIN_THUMB, Math.round(trackLength * b.largeChange / (range + b.largeChange))));
    return {trackLength, thumbLength, free: trackLength - thumbLength, range};
  }
  function thumbTopFor(value) {
    const g = barGeometry();
    return g.range > 0 ? Math.round((value - controls.bar.min) / g.range * g.free) : 0;
  }
  function valueAt(thumbTop) {
    const g = barGeometry();
    if (g.free <= 0) return controls.bar.min;
    const v = controls.bar.min + Math.round(Math.max(0, Math.min(g.free, thumbTop)) / g.free * g.range);
    return v;
  }
  function syncBar() {
    const b = controls.bar;
    bar.style.left = px(b.left) + 'px';
    bar.style.top = px(b.top) + 'px';
    bar.style.width = px(b.width) + 'px';
    bar.style.height = px(b.height) + 'px';
    const g = barGeometry();
    thumb.style.height = g.thumbLength + 'px';
    if (!dragging) thumb.style.top = thumbTopFor(b.value) + 'px';
    // For a screen reader the value grows as the substance heats, as on the desktop; the
    // bar's own value runs the other way.
    bar.setAttribute('aria-valuemin', b.min);
    bar.setAttribute('aria-valuemax', b.max);
    bar.setAttribute('aria-valuenow', b.max + b.min - b.value);
    bar.setAttribute('aria-valuetext', t.spokenValue());
    // Locked, the bar keeps the focus (a screen reader stays in focus mode) and its keys
    // say why nothing moves.
    bar.setAttribute('aria-disabled', b.enabled ? 'false' : 'true');
  }

  // True when the value changed.
  function setValue(v) {
    const b = controls.bar;
    if (!b.enabled) return false;
    v = Math.max(b.min, Math.min(b.max, v));
    if (v === b.value) return false; // no change, nothing raised
    t.userSetsTemperature(v);
    sync();
    return true;
  }

  bar.addEventListener('keydown', (e) => {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    const b = controls.bar;
    if (!b.enabled && BAR_KEYS.includes(e.key)) {
      e.preventDefault();
      if (!e.repeat) say(t.lockedBarWords());
      return;
    }
    const moves = {
      ArrowUp: b.value - b.smallChange, ArrowDown: b.value + b.smallChange,
      PageUp: b.value - b.largeChange, PageDown: b.value + b.largeChange,
      Home: b.min, End: b.max,
    };
    if (!(e.key in moves)) return;
    e.preventDefault();
    setValue(moves[e.key]);
  });
  const BAR_KEYS = ['ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End'];
  bar.addEventListener('blur', () => {
    // Met once, the bar's keys are not said again each time it comes back.
    bar.setAttribute('aria-description', texts.accessible.temperatureShortDescription);
  });

  // ---- The one live region: every change said once ----
  // Each message is a line of its own, added. A screen reader drops a message that another
  // follows at once, so a message waits until a second after the last one.
  const live = $('#spoken');
  const GAP_MS = 1000;
  let nextFreeAt = -Infinity;
  function say(words) {
    if (!words) return;
    const now = performance.now();
    const at = Math.max(now, nextFreeAt);
    nextFreeAt = at + GAP_MS;
    const add = () => {
      const line = document.createElement('p');
      line.textContent = words;
      live.appendChild(line);
      while (live.childElementCount > 4) live.firstElementChild.remove();
    };
    if (at <= now) add();
    else setTimeout(add, at - now);
  }
  function narrate() {
    if (t) say(t.narrate());
  }

  // A button or the track held down repeats its step, as the desktop's bar does: each
  // repetition is a change of its own.
  const REPEAT_DELAY_MS = 500, REPEAT_EVERY_MS = 50;
  let repeat = 0;
  function stopRepeat() {
    clearTimeout(repeat);
    repeat = 0;
  }
  function held(stepOnce) {
    stopRepeat();
    if (!stepOnce()) return;
    const again = () => {
      repeat = stepOnce() ? setTimeout(again, REPEAT_EVERY_MS) : 0;
    };
    repeat = setTimeout(again, REPEAT_DELAY_MS);
  }
  // One step of the press at y (track pixels) towards it; false once the thumb is there.
  function trackStep(y) {
    const b = controls.bar;
    if (!b.enabled) return false;
    if (y < thumb.offsetTop) return setValue(b.value - b.largeChange);
    if (y >= thumb.offsetTop + thumb.offsetHeight) return setValue(b.value + b.largeChange);
    return false;
  }
  bar.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    const b = controls.bar;
    if (!b.enabled) return;
    bar.focus();
    const target = e.target;
    if (target === thumb) {
      dragging = {startY: e.clientY, startTop: thumb.offsetTop, value: b.value};
      thumb.setPointerCapture(e.pointerId);
      return;
    }
    bar.setPointerCapture(e.pointerId);
    if (target.classList.contains('up')) return held(() => setValue(controls.bar.value - b.smallChange));
    if (target.classList.contains('down')) return held(() => setValue(controls.bar.value + b.smallChange));
    // The track steps a page towards the press.
    const y = (e.clientY - track.getBoundingClientRect().top) / fit;
    held(() => trackStep(y));
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) bar.addEventListener(type, stopRepeat);
  thumb.addEventListener('pointermove', (e) => {
    if (!dragging) return;
    const top = dragging.startTop + (e.clientY - dragging.startY) / fit;
    const g = barGeometry();
    thumb.style.top = Math.max(0, Math.min(g.free, Math.round(top))) + 'px';
    dragging.value = valueAt(top);
  });
  function endDrag() {
    if (!dragging) return;
    const v = dragging.value;
    dragging = null;
    // A drag counts on release: one change.
    if (v !== controls.bar.value) setValue(v);
    else syncBar();
  }
  thumb.addEventListener('pointerup', endDrag);
  thumb.addEventListener('pointercancel', endDrag);
  thumb.addEventListener('lostpointercapture', endDrag);

  // ---- Menus ----
  const menuItems = new Map(); // id -> {el, model}
  let openTop = null;

  function captionNodes(caption) {
    // "&Arxiu": the letter after & is shown underlined.
    const frag = document.createDocumentFragment();
    const i = caption.indexOf('&');
    if (i < 0 || i === caption.length - 1) {
      frag.appendChild(document.createTextNode(caption));
      return {frag};
    }
    frag.appendChild(document.createTextNode(caption.slice(0, i)));
    const u = document.createElement('u');
    u.textContent = caption[i + 1];
    frag.appendChild(u);
    frag.appendChild(document.createTextNode(caption.slice(i + 2)));
    return {frag};
  }

  function buildMenus() {
    const menubar = $('#menubar');
    for (const m of controls.menus) {
      const el = document.createElement('div');
      el.className = 'menutop';
      el.id = 'menu-' + m.id;
      el.tabIndex = -1;
      el.setAttribute('role', 'menuitem');
      if (m.children) {
        el.setAttribute('aria-haspopup', 'menu');
        el.setAttribute('aria-expanded', 'false');
        const popup = buildPopup(m.children);
        popup.id = 'popup-' + m.id;
        el._popup = popup;
        stage.appendChild(popup);
      }
      el.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        if (openTop === el) closeMenus();
        else openMenu(el, false);
      });
      el.addEventListener('pointerenter', () => {
        if (openTop && openTop !== el) openMenu(el, false);
      });
      el.addEventListener('keydown', (e) => topKey(e, el));
      menubar.appendChild(el);
      menuItems.set(m.id, {el, model: m});
    }
  }

  function buildPopup(children) {
    const popup = document.createElement('div');
    popup.className = 'popup';
    popup.setAttribute('role', 'menu');
    popup.hidden = true;
    for (const c of children) {
      const el = document.createElement('div');
      el.className = 'item';
      el.id = 'item-' + c.id;
      el.tabIndex = -1;
      el.setAttribute('role', c.checkable ? 'menuitemcheckbox' : 'menuitem');
      const label = document.createElement('span');
      label.className = 'label';
      el.appendChild(label);
      if (c.shortcut) {
        const key = document.createElement('span');
        key.className = 'key';
        key.textContent = c.shortcut;
        el.appendChild(key);
        el.setAttribute('aria-keyshortcuts', c.shortcut.replace('Ctrl', 'Control'));
      }
      if (c.children) {
        el.setAttribute('aria-haspopup', 'menu');
        const arrow = document.createElement('span');
        arrow.className = 'sub';
        el.appendChild(arrow);
        const sub = buildPopup(c.children);
        sub.id = 'popup-' + c.id;
        el._popup = sub;
        stage.appendChild(sub);
      }
      el.addEventListener('pointerenter', () => {
        el.focus();
        openSubmenuOf(el, false);
      });
      el.addEventListener('click', (e) => {
        e.preventDefault();
        choose(el, c.id);
      });
      el.addEventListener('keydown', (e) => itemKey(e, el, c.id));
      popup.appendChild(el);
      menuItems.set(c.id, {el, model: c});
    }
    return popup;
  }

  function syncMenus(list) {
    for (const m of list) {
      const item = menuItems.get(m.id);
      item.model = m;
      const el = item.el;
      const target = el.classList.contains('menutop') ? el : $('.label', el);
      const {frag} = captionNodes(m.caption);
      const key = m.caption;
      if (el._caption !== key) {
        target.textContent = '';
        target.appendChild(frag);
        el._caption = key;
        el._letter = m.accessLetter || null; // the engine's reading of the caption
      }
      el.setAttribute('aria-disabled', m.effectiveEnabled ? 'false' : 'true');
      if (m.checkable) el.setAttribute('aria-checked', m.checked ? 'true' : 'false');
      if (m.children) syncMenus(m.children);
    }
  }

  function positionPopup(popup, anchor, beside) {
    const s = stage.getBoundingClientRect();
    const a = anchor.getBoundingClientRect();
    popup.hidden = false;
    let left = beside ? (a.right - s.left) / fit - 2 : (a.left - s.left) / fit;
    let top = beside ? (a.top - s.top) / fit - 3 : (a.bottom - s.top) / fit;
    left = Math.min(left, DESIGN_WIDTH - popup.offsetWidth);
    popup.style.left = left + 'px';
    popup.style.top = top + 'px';
  }

  function closePopupsFrom(popup) {
    for (const el of popup.querySelectorAll(':scope > .item')) {
      el.classList.remove('open');
      if (el._popup && !el._popup.hidden) {
        closePopupsFrom(el._popup);
        el._popup.hidden = true;
      }
    }
  }

  function closeMenus() {
    if (!openTop) return;
    const top = openTop;
    openTop = null;
    top.setAttribute('aria-expanded', 'false');
    if (top._popup) {
      closePopupsFrom(top._popup);
      top._popup.hidden = true;
    }
    if (returnFocus && document.contains(returnFocus)) returnFocus.focus();
    else if (controls.bar.enabled) bar.focus();
    returnFocus = null;
  }
  let returnFocus = null;

  function openMenu(el, byKeyboard) {
    const m = menuItems.get(el.id.slice(5)).model;
    if (openTop && openTop !== el) {
      const keep = returnFocus;
      closeMenus();
      returnFocus = keep;
    }
    if (!returnFocus) returnFocus = document.activeElement;
    if (!m.effectiveEnabled) return;
    if (!m.children) {
      // "Ajuda" is an entry of its own on the menu bar.
      choose(el, m.id);
      return;
    }
    openTop = el;
    el.setAttribute('aria-expanded', 'true');
    positionPopup(el._popup, el, false);
    const first = el._popup.querySelector('.item');
    if (byKeyboard && first) first.focus();
    else el.focus();
  }

  function openSubmenuOf(el, byKeyboard) {
    const popup = el.parentElement;
    for (const sibling of popup.querySelectorAll(':scope > .item')) {
      if (sibling !== el && sibling._popup && !sibling._popup.hidden) {
        closePopupsFrom(sibling._popup);
        sibling._popup.hidden = true;
        sibling.classList.remove('open');
      }
    }
    if (!el._popup || el.getAttribute('aria-disabled') === 'true') return;
    el.classList.add('open');
    positionPopup(el._popup, el, true);
    if (byKeyboard) {
      const first = el._popup.querySelector('.item');
      if (first) first.focus();
    }
  }

  function choose(el, id) {
    if (el._popup) {
      openSubmenuOf(el, true);
      return;
    }
    if (el.getAttribute('aria-disabled') === 'true') return;
    closeMenus();
    act(id);
  }

  function move(el, delta) {
    const items = [...el.parentElement.querySelectorAll(':scope > .item')];
    const i = items.indexOf(el);
    items[(i + delta + items.length) % items.length].focus();
  }

  function topKey(e, el) {
    const tops = [...menuItems.values()].filter((x) => x.el.classList.contains('menutop'));
    const i = tops.findIndex((x) => x.el === el);
    if (e.key === 'ArrowRight' || e.key === 'ArrowLeft') {
      e.preventDefault();
      const next = tops[(i + (e.key === 'ArrowRight' ? 1 : -1) + tops.length) % tops.length].el;
      if (openTop) openMenu(next, true);
      else next.focus();
    } else if (e.key === 'ArrowDown' || e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      openMenu(el, true);
    } else if (e.key === 'Escape') {
      e.preventDefault();
      closeMenus();
    }
  }

  function itemKey(e, el, id) {
    const popup = el.parentElement;
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault();
      move(el, e.key === 'ArrowDown' ? 1 : -1);
    } else if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      choose(el, id);
    } else if (e.key === 'ArrowRight') {
      e.preventDefault();
      if (el._popup) openSubmenuOf(el, true);
      else topKey(e, openTop);
    } else if (e.key === 'ArrowLeft' || e.key === 'Escape') {
      e.preventDefault();
      const owner = [...document.querySelectorAll('.item')].find((x) => x._popup === popup);
      if (owner) {
        closePopupsFrom(popup);
        popup.hidden = true;
        owner.classList.remove('open');
        owner.focus();
      } else if (e.key === 'ArrowLeft') {
        topKey(e, openTop);
      } else {
        closeMenus();
      }
    }
  }

  document.addEventListener('pointerdown', (e) => {
    if (openTop && !e.target.closest('.popup, .menutop')) closeMenus();
  }, true);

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
    if (e.altKey && !e.ctrlKey && !e.metaKey && key.length === 1) {
      for (const {el} of menuItems.values()) {
        if (el.classList.contains('menutop') && el._letter === key) {
          e.preventDefault();
          openMenu(el, true);
          return;
        }
      }
    }
    // The spoken keys; F1 belongs to the browser, so the list is on the question mark.
    if (!e.altKey && !e.ctrlKey && !e.metaKey && (key === '?' || key === 'F2' || key === 'F3')) {
      e.preventDefault();
      say(key === '?' ? texts.accessible.keys : key === 'F2' ? t.scene() : t.explanation());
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
    say(t.answer());
    // In the suite, the documents and the report forms are the bundle's web versions.
    const suite = window.QuirellSuite;
    if ((outcome.startsWith('document:') || outcome === 'report') && suite && suite.documents[id])
      suite.openDocument(id, showMessage);
    else if (outcome.startsWith('document:')) openDocument(outcome.slice(9), menuItems.get(id).model.web);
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

  // ---- Caja's presses ----
  cajaCanvas.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || !t) return;
    const r = cajaCanvas.getBoundingClientRect();
    const x = (e.clientX - r.left) / r.width * cajaCanvas.clientWidth;
    const y = (e.clientY - r.top) / r.height * cajaCanvas.clientHeight;
    t.pressCaja(x * 15, y * 15);
    sync();
  });
  // Marking by keys: in marking mode the vessel is in the Tab order; the arrows choose a
  // particle, Space or Enter marks or unmarks it.
  let chosen = -1;
  cajaCanvas.addEventListener('keydown', (e) => {
    if (!t || !t.markingMode() || e.altKey || e.ctrlKey || e.metaKey) return;
    const count = t.particleCount();
    let next = chosen;
    if (e.key === 'ArrowLeft' || e.key === 'ArrowUp') next = chosen <= 0 ? count - 1 : chosen - 1;
    else if (e.key === 'ArrowRight' || e.key === 'ArrowDown') next = chosen < 0 || chosen >= count - 1 ? 0 : chosen + 1;
    else if (e.key === 'Home') next = 0;
    else if (e.key === 'End') next = count - 1;
    else if (e.key === ' ' || e.key === 'Enter') {
      e.preventDefault();
      if (chosen < 0 || chosen >= count) chosen = 0;
      say(t.keyMark(chosen));
      sync();
      return;
    } else {
      return;
    }
    e.preventDefault();
    chosen = next;
    say(t.particleWords(chosen));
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
    for (const name of labelNames) syncLabel(name, controls.labels[name]);
    syncBar();
    syncMenus(controls.menus);
    const marking = t.markingMode();
    cajaCanvas.tabIndex = marking ? 0 : -1;
    cajaCanvas.setAttribute('role', marking ? 'application' : 'img');
    if (!marking && document.activeElement === cajaCanvas) bar.focus();
    narrate();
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
    const simd = forced === null ? hasSimd() : forced === '1';
    stats.flavour = simd ? 'simd' : 'scalar';
    const dir = `engine/${stats.flavour}/`;
    await loadScript(dir + 'trevalo.js');
    M = await window.TrevaloModule({locateFile: (p) => dir + p});
    for (const entry of performance.getEntriesByType('resource')) {
      const size = entry.decodedBodySize || entry.encodedBodySize || entry.transferSize || 0;
      if (entry.name.endsWith(dir + 'trevalo.wasm')) stats.moduleBytes = size;
      if (entry.name.endsWith(dir + 'trevalo.js')) stats.scriptBytes = size;
    }
    texts = M.texts();
    helpModel = M.help();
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
    const budget = content === null ? 64 : M.particleBudgetFromCountFile(content);
    const seed = params.has('seed') ? Number(params.get('seed')) : Math.floor(Math.random() * 2 ** 52);
    t = new M.Trevalo(budget, seed);
    controls = t.controls();
    cajaCanvas.setAttribute('aria-label', texts.accessible.vesselName);
    cajaCanvas.setAttribute('aria-description', texts.accessible.vesselDescription);
    bar.setAttribute('aria-label', texts.accessible.temperatureName);
    bar.setAttribute('aria-description', texts.accessible.temperatureDescription);
    makeLabels();
    buildMenus();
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
      setTimeout(() => bar.focus(), 100);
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
    particleCount: () => t && t.particleCount(),
    help: () => helpModel,
    texts: () => texts,
    fit: () => fit,
    modelRaster: () => {
      const r = t.modelRaster();
      return {width: r.width, height: r.height, data: Array.from(r.data)};
    },
  };

  start().catch((e) => {
    console.error(e);
    const p = $('#nowasm');
    p.textContent = 'Trevalo no s\'ha pogut carregar: ' + e.message;
    p.hidden = false;
  });
})();
