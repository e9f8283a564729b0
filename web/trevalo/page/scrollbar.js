// The temperature bar, drawn and driven as the desktop's vertical scroll bar: the arrows
// step it, the track pages it, the thumb is dragged (a drag counts on release), the keys
// move it, a held button or track repeats. It shows the model's bar ({value, min, max,
// smallChange, largeChange, enabled, left, top, width, height} in twips) and hands each
// change the user makes to the page; the value text is the engine's words. A plain
// script, so that the pages also run from file://.
'use strict';
window.QuirellScrollBar = function createScrollBar({bar, model, px, scale, touchSize = () => 0, valueText, onChange}) {
  const thumb = bar.querySelector('.thumb');
  const track = bar.querySelector('.track');
    const ARROW = 13; // the buttons' height, as the desktop draws them
    const MIN_THUMB = 27;
    let dragging = null; // {startY, startTop, value}

    function barGeometry() {
      const b = model();
      const inner = px(b.height) - 2; // less the border
      const trackLength = inner - 2 * ARROW;
      const range = b.max - b.min;
      const thumbLength = Math.min(trackLength,
        Math.max(MIN_THUMB, touchSize(), Math.round(trackLength * b.largeChange / (range + b.largeChange))));
      return {trackLength, thumbLength, free: trackLength - thumbLength, range};
    }
    function thumbTopFor(value) {
      const g = barGeometry();
      return g.range > 0 ? Math.round((value - model().min) / g.range * g.free) : 0;
    }
    function valueAt(thumbTop) {
      const g = barGeometry();
      if (g.free <= 0) return model().min;
      const v = model().min + Math.round(Math.max(0, Math.min(g.free, thumbTop)) / g.free * g.range);
      return v;
    }
    function sync() {
      const b = model();
      // Widened leftwards, towards the free space between Caja and the bar.
      const width = Math.max(px(b.width), Math.ceil(touchSize()));
      bar.style.left = px(b.left) + px(b.width) - width + 'px';
      bar.style.top = px(b.top) + 'px';
      bar.style.width = width + 'px';
      bar.style.height = px(b.height) + 'px';
      const g = barGeometry();
      thumb.style.height = g.thumbLength + 'px';
      if (!dragging) thumb.style.top = thumbTopFor(b.value) + 'px';
      bar.setAttribute('aria-valuemin', b.min);
      bar.setAttribute('aria-valuemax', b.max);
      // For a screen reader the value grows as the substance heats, as on the desktop; the
      // bar's own value runs the other way.
      bar.setAttribute('aria-valuenow', b.max + b.min - b.value);
      bar.setAttribute('aria-valuetext', valueText());
      // Locked, the bar keeps the focus, so a screen reader stays in focus mode, and its
      // keys say why nothing moves.
      bar.setAttribute('aria-disabled', b.enabled ? 'false' : 'true');
    }

    // True when the value changed.
    function setValue(v) {
      const b = model();
      if (!b.enabled) return false;
      v = Math.max(b.min, Math.min(b.max, v));
      if (v === b.value) return false; // no change, nothing raised
      onChange(v);
      return true;
    }

    const BAR_KEYS = new Set(['ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End']);
    bar.addEventListener('keydown', (e) => {
      if (e.altKey || e.ctrlKey || e.metaKey) return;
      const b = model();
      const moves = {
        ArrowUp: b.value - b.smallChange, ArrowDown: b.value + b.smallChange,
        PageUp: b.value - b.largeChange, PageDown: b.value + b.largeChange,
        Home: b.min, End: b.max,
      };
      if (!(e.key in moves)) return;
      e.preventDefault();
      setValue(moves[e.key]);
    });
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
      const b = model();
      if (!b.enabled) return false;
      if (y < thumb.offsetTop) return setValue(b.value - b.largeChange);
      if (y >= thumb.offsetTop + thumb.offsetHeight) return setValue(b.value + b.largeChange);
      return false;
    }
    bar.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      e.preventDefault();
      const b = model();
      if (!b.enabled) return;
      bar.focus();
      const target = e.target;
      if (target === thumb) {
        dragging = {startY: e.clientY, startTop: thumb.offsetTop, value: b.value};
        thumb.setPointerCapture(e.pointerId);
        return;
      }
      bar.setPointerCapture(e.pointerId);
      if (target.classList.contains('up')) return held(() => setValue(model().value - b.smallChange));
      if (target.classList.contains('down')) return held(() => setValue(model().value + b.smallChange));
      // The track steps a page towards the press.
      const y = (e.clientY - track.getBoundingClientRect().top) / scale();
      held(() => trackStep(y));
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) bar.addEventListener(type, stopRepeat);
    thumb.addEventListener('pointermove', (e) => {
      if (!dragging) return;
      const top = dragging.startTop + (e.clientY - dragging.startY) / scale();
      const g = barGeometry();
      thumb.style.top = Math.max(0, Math.min(g.free, Math.round(top))) + 'px';
      dragging.value = valueAt(top);
    });
    function endDrag() {
      if (!dragging) return;
      const v = dragging.value;
      dragging = null;
      // A drag counts on release: one change.
      if (v !== model().value) setValue(v);
      else sync();
    }
    thumb.addEventListener('pointerup', endDrag);
    thumb.addEventListener('pointercancel', endDrag);
    thumb.addEventListener('lostpointercapture', endDrag);

  return {sync, keys: BAR_KEYS};
};
