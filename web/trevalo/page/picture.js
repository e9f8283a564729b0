// Caja's picture on a canvas: the engine's raster drawn again at the device's resolution,
// then the visible shapes in the engine's drawing order, at most once a display frame and
// only when something changed. The canvas's backing store follows the page's scale times
// the device pixel ratio, so the picture is sharp at any size. A plain script, so that the
// pages also run from file://.
'use strict';
window.QuirellPicture = function createPicture({canvas, model, twips, pageScale, background, onPainted}) {
    const caja = {
      ctx: canvas.getContext('2d', {alpha: false}),
      raster: document.createElement('canvas'),
      rasterKey: '',
      sprites: new Map(),
      scale: 0, // device pixels per picture pixel
      dirty: true,
      frameAsked: false,

      resize() {
        const scale = (window.devicePixelRatio || 1) * pageScale();
        const w = Math.max(1, Math.round(canvas.clientWidth * scale));
        const h = Math.max(1, Math.round(canvas.clientHeight * scale));
        if (canvas.width !== w || canvas.height !== h || scale !== this.scale) {
          canvas.width = w;
          canvas.height = h;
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
        const generation = model().rasterGeneration();
        const key = `${generation}:${k}`;
        if (key !== this.rasterKey) {
          const r = model().raster(k / twips());
          this.raster.width = Math.max(1, r.width);
          this.raster.height = Math.max(1, r.height);
          if (r.width > 0 && r.height > 0) {
            const image = new ImageData(new Uint8ClampedArray(r.data), r.width, r.height);
            this.raster.getContext('2d').putImageData(image, 0, 0);
          }
          this.rasterKey = key;
        }
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.fillStyle = background();
        ctx.fillRect(0, 0, canvas.width, canvas.height);
        ctx.drawImage(this.raster, 0, 0);
        const shapes = model().shapes();
        for (let i = 0; i < shapes.length; i += 7) {
          const left = Math.round(shapes[i + 1] / twips()), top = Math.round(shapes[i + 2] / twips());
          if (shapes[i] === 0) {
            const size = shapes[i + 3] / twips();
            ctx.drawImage(this.sprite(size, shapes[i + 5], shapes[i + 6]),
              Math.round(left * k), Math.round(top * k));
          } else {
            // A face outline: a one-device-pixel border, unsmoothed, on the whole pixels
            // the desktop rounds its rectangle to.
            const x = Math.round(shapes[i + 1] / twips()), y = Math.round(shapes[i + 2] / twips());
            const x0 = Math.round(x * k), y0 = Math.round(y * k);
            const x1 = Math.round((x + Math.round(shapes[i + 3] / twips() - 1)) * k);
            const y1 = Math.round((y + Math.round(shapes[i + 4] / twips() - 1)) * k);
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

    function paintFrame(now) {
      caja.frameAsked = false;
      if (!caja.dirty || !model()) return;
      caja.dirty = false;
      const started = performance.now();
      caja.paint();
      onPainted(performance.now() - started, now);
    }

  return {resize: () => caja.resize(), request: () => caja.request()};
};
