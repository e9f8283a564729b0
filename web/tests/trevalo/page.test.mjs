// Trevalo's page in headless Chromium and Firefox ESR, driven through puppeteer-core,
// against the built site served on 127.0.0.1.
// Usage: node page.test.mjs <site folder> [shots folder]   (TREVALO_BROWSERS=chromium,firefox)
import {after, before, describe, test as nodeTest} from 'node:test';
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../../build/web/site'));
const shots = process.argv[3] ? resolve(process.argv[3]) : null;
const browsers = (process.env.TREVALO_BROWSERS || 'chromium,firefox').split(',');
const TIMEOUT = 30000;
if (shots) mkdirSync(shots, {recursive: true});

let server, base;
// A document for the menus to open, where the site's data folder is; no other.
const dataFolder = join(site, 'Arxius_quirell');
const madeDataFolder = !existsSync(dataFolder);
before(async () => {
  if (madeDataFolder) {
    mkdirSync(dataFolder);
    writeFileSync(join(dataFolder, 'Dades.txt'), 'notes\n');
  }
  server = spawn(process.execPath, [join(here, '../../trevalo/serve.mjs'), site, '0'],
    {stdio: ['ignore', 'pipe', 'inherit']});
  base = await new Promise((ok, fail) => {
    server.stdout.once('data', (d) => ok(String(d).trim()));
    server.once('exit', () => fail(new Error('the server did not start')));
  });
});
after(() => {
  if (server) server.kill();
  if (madeDataFolder) rmSync(dataFolder, {recursive: true, force: true});
});

// A browser in Catalan, the suite's own language, whatever the machine's.
function launch(name) {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  return name === 'firefox'
    ? puppeteer.launch({browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
      extraPrefsFirefox: {'intl.accept_languages': 'ca'}})
    : puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
      args: [...(root ? ['--no-sandbox'] : []), '--lang=ca', '--accept-lang=ca']});
}

// ---- Helpers on a page ----
async function open(browser, {query = '', storage, blockStorage, noWasm, noSimd, viewport} = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport || {width: 1024, height: 749});
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.said = [];
  page.on('console', (m) => page.said.push(`${m.type()}: ${m.text()}`));
  if (blockStorage) {
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'localStorage', {get() { throw new DOMException('blocked', 'SecurityError'); }});
    });
  }
  if (noWasm) await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  if (noSimd) {
    // A browser without WebAssembly SIMD: a module with a 0xfd-prefixed instruction is invalid.
    await page.evaluateOnNewDocument(() => {
      const validate = WebAssembly.validate.bind(WebAssembly);
      WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(0xfd) && validate(bytes);
    });
  }
  if (!blockStorage) {
    // The count file as the launcher's page leaves it, or none; pages share the storage.
    await page.evaluateOnNewDocument((s) => {
      if (location.protocol !== 'http:') return;
      if (s === null) localStorage.removeItem('quirell/Optim_boles.txt');
      else localStorage.setItem('quirell/Optim_boles.txt', s);
    }, storage === undefined ? null : storage);
  }
  await page.goto(base + 'trevalo/index.html' + query);
  if (!noWasm) await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', {timeout: TIMEOUT});
  return page;
}

const model = (page) => page.evaluate(() => trevalo.controls());
const state = (page) => page.evaluate(() => trevalo.stateLetter());
async function waitSettled(page, letter) {
  // A state reached and the bar back, so the next user action counts.
  await page.waitForFunction((l) => trevalo.stateLetter() === l && trevalo.controls().bar.enabled,
    {timeout: TIMEOUT, polling: 50}, letter);
}
async function press(page, key, times = 1) {
  for (let i = 0; i < times; i++) await page.keyboard.press(key);
}
async function shot(page, name, clip) {
  const data = await page.screenshot({encoding: 'base64', clip});
  if (shots) writeFileSync(join(shots, name + '.png'), Buffer.from(data, 'base64'));
  return data;
}
// Counts the pixels of a screenshot by colour class, decoded in the page.
async function colours(page, base64, classes) {
  return page.evaluate(async (b64, classes) => {
    const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
    const bitmap = await createImageBitmap(blob);
    const c = document.createElement('canvas');
    c.width = bitmap.width;
    c.height = bitmap.height;
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const out = {};
    for (const [name, [r, gr, b, tol]] of Object.entries(classes)) {
      let n = 0, sx = 0, sy = 0;
      for (let i = 0; i < d.length; i += 4) {
        if (Math.abs(d[i] - r) <= tol && Math.abs(d[i + 1] - gr) <= tol && Math.abs(d[i + 2] - b) <= tol) {
          n++;
          sx += (i / 4) % c.width;
          sy += Math.floor(i / 4 / c.width);
        }
      }
      out[name] = {n, x: n ? sx / n : NaN, y: n ? sy / n : NaN};
    }
    return out;
  }, base64, classes);
}
const box = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return {x: r.left, y: r.top, width: r.width, height: r.height};
});
// The particles' mean centre in page pixels, as the model places them.
async function particleCentre(page) {
  return page.evaluate(() => {
    const s = trevalo.shapes();
    const caja = document.getElementById('caja').getBoundingClientRect();
    const f = trevalo.fit();
    let n = 0, x = 0, y = 0;
    for (let i = 0; i < s.length; i += 7) {
      if (s[i] !== 0) continue;
      n++;
      x += caja.left + (s[i + 1] + s[i + 3] / 2) / 15 * f;
      y += caja.top + (s[i + 2] + s[i + 4] / 2) / 15 * f;
    }
    return {n, x: x / n, y: y / n};
  });
}
async function menu(page, ...ids) {
  for (const id of ids) {
    const sel = id.startsWith('mnu') ? `#menu-${id}` : `#item-${id}`;
    await page.waitForSelector(sel, {visible: true, timeout: TIMEOUT});
    if (await page.$eval(sel, (e) => e.getAttribute('aria-expanded') === 'true' || e.classList.contains('open'))) continue;
    await page.click(sel);
  }
}
// Polls a condition of the test's own side until it holds.
async function until(condition, timeout = TIMEOUT) {
  const end = Date.now() + timeout;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error('timed out: ' + condition);
    await new Promise((r) => setTimeout(r, 50));
  }
}
// The timer's floor: 64 ticks a second at most.
const FLOOR_MS = 1000 / 64;
// The most ticks a page that never runs faster than the floor can show in `span` ms, however
// late its timers fire: a late tick keeps the cadence, so the next one may follow it at once,
// but the one after that is a full period later. Hence two more than the span holds.
const mostAtFloor = (span) => span / FLOOR_MS + 2;
// The most ticks the page ran in any window of `span` ms after `from`.
const mostTicksIn = (page, span, from) => page.evaluate((span, from) => {
  const t = trevaloStats.tickTimes.filter((v) => v >= from);
  let most = 0;
  for (let i = 0, j = 0; i < t.length; i++) {
    while (t[i] - t[j] > span) j++;
    most = Math.max(most, i - j + 1);
  }
  return most;
}, span, from);
// Every menu entry as the page shows it against the model: caption (the access letter
// underlined), enabled as the desktop shows it (under its menus), checked.
async function assertMenusMirrorModel(page) {
  const rows = await page.evaluate(() => {
    const out = [];
    (function walk(list) {
      for (const m of list) {
        const el = document.getElementById((m.id.startsWith('mnu') ? 'menu-' : 'item-') + m.id);
        const text = (el.querySelector('.label') || el).textContent;
        const u = (el.querySelector('.label') || el).querySelector('u');
        out.push({id: m.id, want: [m.caption.replace('&', ''), m.caption.includes('&') ? m.caption[m.caption.indexOf('&') + 1] : null,
          m.effectiveEnabled, m.checkable ? m.checked : null],
        got: [text, u ? u.textContent : null, el.getAttribute('aria-disabled') === 'false',
          m.checkable ? el.getAttribute('aria-checked') === 'true' : null]});
        if (m.children) walk(m.children);
      }
    })(trevalo.controls().menus);
    return out;
  });
  assert.equal(rows.length, 30); // five menus and their 25 entries
  for (const r of rows) assert.deepEqual(r.got, r.want, r.id);
  return rows;
}
// Waits for a paint after `paints` (the count before an action), so that a screenshot
// shows the model as the action left it.
const paintCount = (page) => page.evaluate(() => trevaloStats.paints);
async function paintedAfter(page, paints) {
  await page.waitForFunction((n) => trevaloStats.paints > n, {timeout: TIMEOUT, polling: 20}, paints);
}
const thumbBox = (page) => box(page, '#bar .thumb');
const PARTICLE = [0, 160, 255, 40];

// A failing test says what its browser's pages showed: their console and errors, and a
// screenshot of each.
async function tellWhatWasSeen(browser, title) {
  const folder = shots || mkdtempSync(join(tmpdir(), 'quirell-evidence.'));
  const pages = browser ? await browser.pages().catch(() => []) : [];
  for (const [i, page] of pages.entries()) {
    const path = join(folder, `failed-${title.replace(/\W+/g, '-').slice(0, 60)}-${i}.png`);
    const shot = await page.screenshot({path}).then(() => path, (e) => `none (${e.message})`);
    console.log(`# page ${i} ${page.url()}\n#   screenshot: ${shot}`);
    for (const line of [...(page.errors || []).map((e) => `error: ${e}`), ...(page.said || []).slice(-20)]) {
      console.log(`#   ${line}`);
    }
  }
}

for (const name of browsers) {
  describe(name, () => {
    let browser;
    const test = (title, fn) => nodeTest(title, async (t) => {
      try {
        await fn(t);
      } catch (e) {
        await tellWhatWasSeen(browser, `${name}-${title}`);
        throw e;
      }
    });
    before(async () => { browser = await launch(name); });
    after(async () => { if (browser) await browser.close(); });

    test('the page opens as the desktop window does: the bar focused, its role and value', async () => {
      const page = await open(browser, {query: '?seed=7'});
      assert.equal(await page.evaluate(() => document.activeElement.id), 'bar');
      const bar = await page.$eval('#bar', (e) => Object.fromEntries(
        ['role', 'aria-orientation', 'aria-valuenow', 'aria-valuemin', 'aria-valuemax',
          'aria-valuetext', 'aria-label', 'aria-disabled'].map((a) => [a, e.getAttribute(a)])));
      // A slider, which screen readers operate in focus mode; its value grows as it heats
      // and reads as the desktop's words.
      assert.deepEqual(bar, {role: 'slider', 'aria-orientation': 'vertical', 'aria-valuenow': '1',
        'aria-valuemin': '1', 'aria-valuemax': '300',
        'aria-valuetext': 'Sòlid, la mínima, 100 passos per sota de la fusió',
        'aria-label': 'Temperatura', 'aria-disabled': 'false'});
      if (name === 'chromium') {
        // What the accessibility tree hands a screen reader.
        const tree = await page.accessibility.snapshot({interestingOnly: true});
        const found = [];
        (function walk(n) { if (n.role === 'slider') found.push(n); (n.children || []).forEach(walk); })(tree);
        assert.equal(found.length, 1, JSON.stringify(found));
        assert.equal(found[0].name, 'Temperatura');
        assert.equal(found[0].value, 1);
        assert.deepEqual([found[0].valuemin, found[0].valuemax, found[0].orientation], [1, 300, 'vertical']);
        assert.equal(found[0].focused, true);
      }
      assert.equal(await page.title(), 'Trevalo');
      const menus = await page.$$eval('#menubar .menutop', (l) => l.map((e) => e.innerHTML));
      assert.deepEqual(menus, ['<u>A</u>rxiu', 'A<u>c</u>cions', '<u>E</u>ines', '<u>F</u>inestra', 'A<u>j</u>uda']);
      await assertMenusMirrorModel(page);
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('captions have the model\'s text, colour, place and size; the cube is drawn where it is', async () => {
      const page = await open(browser, {query: '?seed=7'});
      const c = await model(page);
      for (const [id, l] of Object.entries(c.labels)) {
        const got = await page.$eval('#' + id, (e) => {
          const s = getComputedStyle(e);
          const r = e.getBoundingClientRect();
          return {text: e.textContent, color: s.color, fontSize: s.fontSize, left: r.left, top: r.top - 19,
            shown: s.display !== 'none', family: s.fontFamily};
        });
        assert.equal(got.text, l.caption, id);
        assert.equal(got.shown, l.visible, id);
        if (!l.visible) continue;
        assert.equal(got.color, `rgb(${l.fore.r}, ${l.fore.g}, ${l.fore.b})`, id);
        assert.ok(Math.abs(parseFloat(got.fontSize) - l.fontSize * 96 / 72) < 0.02, `${id} ${got.fontSize}`);
        assert.equal(got.left, Math.round(l.left / 15), id);
        assert.equal(got.top, Math.round(l.top / 15), id);
        assert.match(got.family, /TrevaloSans/);
      }
      assert.ok(await page.evaluate(() => document.fonts.check('italic bold 16pt TrevaloSans')));
      // The state's name in its colour beside the thumb, on the screenshot.
      const slg = await box(page, '#lblSLG');
      const thumb = await thumbBox(page);
      assert.ok(slg.y < thumb.y + thumb.height && slg.y + slg.height > thumb.y, 'Sòlid beside the thumb');
      const px = await colours(page, await shot(page, `${name}-caption-solid`, slg), {grey: [64, 64, 64, 30]});
      assert.ok(px.grey.n > 40, 'the grey of "Sòlid"');
      // The cube's pixels by colour: where the model puts the particles.
      const caja = await box(page, '#caja');
      const img = await shot(page, `${name}-solid`, caja);
      const blue = (await colours(page, img, {p: PARTICLE})).p;
      const centre = await particleCentre(page);
      assert.ok(blue.n > 500, `particle pixels: ${blue.n}`);
      assert.ok(Math.abs(caja.x + blue.x - centre.x) < 6 && Math.abs(caja.y + blue.y - centre.y) < 6,
        `cube at ${caja.x + blue.x},${caja.y + blue.y}, model ${centre.x},${centre.y}`);
      await page.close();
    });

    test('the vessel is the desktop\'s picture at the same scale, pixel for pixel', async () => {
      // The desktop window's client area at exactly 15 twips a pixel (scale 1, not
      // magnified), with 125 particles: a fixed picture, since the documents' screenshots
      // come from a window fitted to its screen.
      const desktop = readFileSync(join(here, 'desktop-solid-125.png'));
      const page = await open(browser, {storage: ' .07\r\n 125\r\n', query: '?seed=7'});
      await page.waitForFunction(() => trevaloStats.paints > 0);
      const diff = await page.evaluate(async (b64) => {
        // The file's gamma chunk must not change its pixels.
        const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob(),
          {colorSpaceConversion: 'none'});
        const c = document.createElement('canvas');
        c.width = bitmap.width;
        c.height = bitmap.height;
        const g = c.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        const caja = document.getElementById('caja');
        const m = trevalo.controls().caja;
        const w = caja.width, h = caja.height;
        const there = g.getImageData(Math.round(m.left / 15), Math.round(m.top / 15), w, h).data;
        const here = caja.getContext('2d').getImageData(0, 0, w, h).data;
        // Leave out the particles, which tremble at random.
        const covered = new Uint8Array(w * h);
        const s = trevalo.shapes();
        for (let i = 0; i < s.length; i += 7) {
          if (s[i] !== 0) continue;
          const x0 = Math.round(s[i + 1] / 15) - 4, y0 = Math.round(s[i + 2] / 15) - 4;
          const x1 = Math.round((s[i + 1] + s[i + 3]) / 15) + 4, y1 = Math.round((s[i + 2] + s[i + 4]) / 15) + 4;
          for (let y = Math.max(0, y0); y <= Math.min(h - 1, y1); y++)
            for (let x = Math.max(0, x0); x <= Math.min(w - 1, x1); x++) covered[y * w + x] = 1;
        }
        let differ = 0, compared = 0;
        const first = [];
        for (let p = 0; p < w * h; p++) {
          const a = there.slice(4 * p, 4 * p + 3), b = here.slice(4 * p, 4 * p + 3);
          // The desktop's particles may stand elsewhere: their blue is left out on both sides.
          if (covered[p] || (a[2] > 200 && a[0] < 120)) continue;
          compared++;
          if (a[0] !== b[0] || a[1] !== b[1] || a[2] !== b[2]) {
            differ++;
            if (first.length < 5) first.push([p % w, Math.floor(p / w), [...a], [...b]]);
          }
        }
        return {differ, compared, width: w, height: h, first};
      }, desktop.toString('base64'));
      assert.deepEqual([diff.width, diff.height], [602, 667]);
      assert.ok(diff.compared > 0.9 * diff.width * diff.height, JSON.stringify(diff));
      assert.equal(diff.differ, 0, JSON.stringify(diff));
      await shot(page, `${name}-vessel-125`, await box(page, '#caja'));
      await page.close();
    });

    test('heating by the keyboard goes through every state, and cooling comes back', async () => {
      const page = await open(browser, {query: '?seed=11'});
      const path = [];
      const note = async () => {
        const c = await model(page);
        path.push([c.bar.value, await state(page), c.labels.lblSLG.visible ? c.labels.lblSLG.caption : c.labels.Label2.caption]);
      };
      await press(page, 'ArrowUp'); // one step, one change
      assert.equal((await model(page)).bar.value, 299);
      await press(page, 'ArrowDown');
      await press(page, 'ArrowDown'); // already the coldest: no change
      assert.equal((await model(page)).bar.value, 300);
      await press(page, 'PageUp', 10); // 200: the solid melts
      await page.waitForFunction(() => trevalo.controls().labels.Label2.visible || trevalo.stateLetter() === 'L', {timeout: TIMEOUT, polling: 20});
      await note();
      assert.equal((await model(page)).bar.value, 200);
      await press(page, 'PageUp'); // ignored while the bar is disabled
      await waitSettled(page, 'L');
      assert.equal((await model(page)).bar.value, 200);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'bar', 'the focus comes back');
      await note();
      await press(page, 'PageUp', 10); // 100: boiling
      await waitSettled(page, 'G');
      await note();
      await press(page, 'Home');
      assert.equal((await model(page)).bar.value, 1);
      await note();
      // The tools are the solid's only: the menus follow the model.
      const rows = await assertMenusMirrorModel(page);
      assert.equal(rows.find((r) => r.id === 'mnuEines').got[2], false);
      await shot(page, `${name}-gas`);
      await press(page, 'End'); // the gas falls back
      await page.waitForFunction(() => trevalo.controls().labels.Label2.visible, {timeout: TIMEOUT, polling: 20});
      await note();
      await waitSettled(page, 'S');
      await note();
      assert.deepEqual(path.map((p) => p[2]), ['---------- Fusió', 'Líquid', '------ Ebullició', 'Gas', '-- Solidificació', 'Sòlid']);
      assert.equal(await page.$eval('#bar', (e) => e.getAttribute('aria-valuetext')),
        'Sòlid, la mínima, 100 passos per sota de la fusió');
      await page.close();
    });

    test('heating by the mouse: the arrows step 1, the track 10, the thumb is dragged', async () => {
      const page = await open(browser, {query: '?seed=12'});
      const up = await box(page, '#bar .up');
      await page.mouse.click(up.x + up.width / 2, up.y + up.height / 2);
      assert.equal((await model(page)).bar.value, 299);
      const down = await box(page, '#bar .down');
      await page.mouse.click(down.x + down.width / 2, down.y + down.height / 2);
      assert.equal((await model(page)).bar.value, 300);
      let thumb = await thumbBox(page);
      await page.mouse.click(thumb.x + thumb.width / 2, thumb.y - 20); // the track above the thumb
      assert.equal((await model(page)).bar.value, 290);
      // Held, the up button repeats its step; released, it stops.
      await page.mouse.move(up.x + up.width / 2, up.y + up.height / 2);
      await page.mouse.down();
      await page.waitForFunction(() => trevalo.controls().bar.value <= 286, {timeout: TIMEOUT, polling: 20});
      await page.mouse.up();
      const released = (await model(page)).bar.value;
      const ticks = await page.evaluate(() => trevaloStats.ticks);
      await page.waitForFunction((n) => trevaloStats.ticks > n + 10, {timeout: TIMEOUT}, ticks);
      assert.equal((await model(page)).bar.value, released, 'no step after the release');
      // Held, the track pages towards the press until the thumb is under it.
      thumb = await thumbBox(page);
      const target = thumb.y - 30; // still within the solid
      await page.mouse.move(thumb.x + thumb.width / 2, target);
      await page.mouse.down();
      await page.waitForFunction((y) => {
        const r = document.querySelector('#bar .thumb').getBoundingClientRect();
        return r.top <= y && y < r.bottom;
      }, {timeout: TIMEOUT, polling: 20}, target);
      const reached = (await model(page)).bar.value;
      const moreTicks = await page.evaluate(() => trevaloStats.ticks);
      await page.waitForFunction((n) => trevaloStats.ticks > n + 40, {timeout: TIMEOUT}, moreTicks); // 0.6 s held
      await page.mouse.up();
      assert.equal((await model(page)).bar.value, reached, 'it stops at the press');
      assert.ok(reached < released - 10 && reached > 200, `${released} → ${reached}`);
      await press(page, 'End'); // back to the coldest, still a solid
      await press(page, 'PageUp');
      assert.equal((await model(page)).bar.value, 290);
      // Drag the thumb to the top: one change, on release, into the hottest gas.
      thumb = await thumbBox(page);
      const track = await box(page, '#bar .track');
      await page.mouse.move(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
      await page.mouse.down();
      await page.mouse.move(thumb.x + thumb.width / 2, track.y + 40, {steps: 8});
      assert.equal((await model(page)).bar.value, 290, 'no change before the release');
      await page.mouse.move(thumb.x + thumb.width / 2, track.y - 30, {steps: 4});
      await page.mouse.up();
      assert.equal((await model(page)).bar.value, 1);
      await waitSettled(page, 'G');
      thumb = await thumbBox(page);
      assert.ok(Math.abs(thumb.y - track.y) <= 1, 'the thumb at the top');
      // The track below the thumb cools a page; a drag to the bottom brings the solid back.
      await page.mouse.click(thumb.x + thumb.width / 2, thumb.y + thumb.height + 30);
      assert.equal((await model(page)).bar.value, 11);
      thumb = await thumbBox(page);
      await page.mouse.move(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
      await page.mouse.down();
      await page.mouse.move(thumb.x + thumb.width / 2, track.y + track.height + 40, {steps: 8});
      await page.mouse.up();
      assert.equal((await model(page)).bar.value, 300);
      await waitSettled(page, 'S');
      assert.equal((await model(page)).labels.lblSLG.caption, 'Sòlid');
      await page.close();
    });

    test('the menus are the desktop\'s, entry by entry, after each step', async () => {
      // What the desktop's menus showed after the same steps (tests/window/test_menu_editions).
      const recorded = readFileSync(join(here, '../../../tests/editions/trevalo_menus.txt'), 'utf8')
        .split('\n').filter((l) => l && !l.startsWith('#'));
      const page = await open(browser, {query: '?seed=15'});
      // The page's own menus, read from the document in its order.
      const shown = () => page.evaluate(() => {
        const out = [];
        (function walk(items, parentShown) {
          for (const el of items) {
            const label = el.querySelector('.label') || el;
            const u = label.querySelector('u');
            const enabled = parentShown && el.getAttribute('aria-disabled') === 'false';
            const checkable = el.getAttribute('role') === 'menuitemcheckbox';
            out.push([el.id.replace(/^(menu|item)-/, ''), label.textContent,
              u ? u.textContent.toLowerCase() : '-', enabled ? '1' : '0',
              checkable ? (el.getAttribute('aria-checked') === 'true' ? '1' : '0') : '-'].join('\t'));
            if (el._popup) walk([...el._popup.querySelectorAll(':scope > .item')], enabled);
          }
        })([...document.querySelectorAll('#menubar .menutop')], true);
        return out;
      });
      let steps = 0;
      for (let i = 0; i < recorded.length;) {
        const path = recorded[i].split(' ').slice(1);
        if (path.length) await menu(page, ...path);
        const want = [];
        for (i++; i < recorded.length && !recorded[i].startsWith('do'); i++) want.push(recorded[i]);
        assert.deepEqual(await shown(), want, `after "${path.join(' ')}"`);
        steps++;
      }
      assert.ok(steps > 1);
      await page.close();
    });

    test('what a screen reader is told is the desktop\'s: the scene, the marking keys, the announcements', async () => {
      const page = await open(browser, {query: '?seed=16'});
      // The live region's messages come a second apart: wait for the last one to be this.
      const heard = async (want) => {
        await page.waitForFunction((w) => {
          const line = document.querySelector('#spoken').lastElementChild;
          return line && (w.re ? new RegExp(w.re).test(line.textContent) : line.textContent === w.text);
        }, {timeout: 5000}, want instanceof RegExp ? {re: want.source} : {text: want}).catch(async () => {
          assert.fail(`not said: ${want}; last: ${await page.$eval('#spoken', (e) => e.lastElementChild && e.lastElementChild.textContent)}`);
        });
      };
      await page.keyboard.press('F2');
      await heard(/^Sòlid: .*cub a terra/);
      await heard(await page.evaluate(() => window.trevalo.sceneWords()));
      await menu(page, 'mnuAccions', 'AccionsMarcar');
      await heard(/^Marcatge actiu\./);
      await page.focus('#caja');
      await page.keyboard.press('End');
      await heard('Partícula 64 de 64, fora del pou');
      await page.keyboard.press('ArrowRight'); // round to the first
      await heard('Partícula 1 de 64, fora del pou');
      await page.keyboard.press('Enter'); // as the space bar
      await heard('Partícula 1 marcada');
      await page.keyboard.press('F2');
      await heard(/1 partícula marcada\.$/);
      await menu(page, 'mnuAccions', 'AccionsMarcar');
      await heard('Marcatge desactivat.');
      await page.close();
    });

    test('the menus by F10 and by Tab, and back to the bar by Escape', async () => {
      const page = await open(browser);
      const focused = () => page.evaluate(() => document.activeElement.id);
      assert.equal(await focused(), 'bar');
      await page.keyboard.press('F10');
      assert.equal(await focused(), 'menu-mnuArxiu');
      await page.keyboard.press('ArrowRight');
      assert.equal(await focused(), 'menu-mnuAccions');
      await page.keyboard.press('Escape');
      assert.equal(await focused(), 'bar');
      // The menu bar is one stop in the Tab order, at the entry last moved to.
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal(await focused(), 'menu-mnuAccions');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.activeElement.id === 'item-AccionsCongelar', {timeout: TIMEOUT});
      await page.keyboard.press('F10');
      assert.equal(await focused(), 'bar');
      await page.close();
    });

    test('tools and actions, through the menus and their keys', async () => {
      const page = await open(browser, {query: '?seed=13'});
      const count = () => page.evaluate(() => trevalo.particleCount());
      const checked = (id) => page.$eval('#item-' + id, (e) => e.getAttribute('aria-checked'));
      assert.equal(await count(), 64);
      await menu(page, 'mnuEines', 'EinesNombreP', 'EinesNombrePAug');
      assert.equal(await count(), 125);
      assert.equal(await checked('EinesNombrePAug'), 'true');
      assert.equal(await checked('EinesNombrePPre'), 'false');
      await menu(page, 'mnuEines', 'EinesNombreP', 'EinesNombrePDis');
      assert.equal(await count(), 64);
      assert.equal(await page.$eval('#item-EinesNombrePDis', (e) => e.getAttribute('aria-disabled')), 'true');
      // The widest circle once every particle is drawn again (a fine step hides them
      // until the next tick lays them out).
      const width = async () => {
        const ticks = await page.evaluate(() => trevaloStats.ticks);
        await page.waitForFunction((n) => trevaloStats.ticks > n + 1, {timeout: TIMEOUT, polling: 20}, ticks);
        return page.evaluate(() => {
          const s = trevalo.shapes();
          let w = 0;
          for (let i = 0; i < s.length; i += 7) if (s[i] === 0) w = Math.max(w, s[i + 3]);
          return w;
        });
      };
      const w0 = await width();
      await menu(page, 'mnuEines', 'EinesDiam', 'EinesDiam2');
      assert.ok(await width() > w0 * 1.5);
      assert.equal(await checked('EinesDiam2'), 'true');
      const w1 = await width();
      await page.keyboard.down('Control');
      await page.keyboard.press('d'); // "Afinar (-)", not a bookmark
      await page.keyboard.up('Control');
      const w2 = await width();
      assert.ok(w2 < w1, `Ctrl+D makes the particles smaller: ${w1} → ${w2}`);
      await page.keyboard.down('Control');
      await page.keyboard.press('a'); // "Afinar (+)", not select-all
      await page.keyboard.up('Control');
      assert.ok(await width() > w2, 'Ctrl+A makes them larger');
      await menu(page, 'mnuEines', 'EinesDiam', 'EinesDiamPre');
      assert.equal(await width(), w0);

      // The solid into the well and out again: the cube's pixels move with it.
      const caja = await box(page, '#caja');
      const before = (await colours(page, await shot(page, `${name}-before-well`, caja), {p: PARTICLE})).p;
      await menu(page, 'mnuAccions', 'AccionsPou');
      assert.equal(await page.$eval('#item-AccionsPou .label', (e) => e.textContent), 'Treure el sòlid del pou');
      await page.waitForFunction((y) => {
        const s = trevalo.shapes();
        return s[2] / 15 > y + 10;
      }, {timeout: TIMEOUT}, before.y);
      await paintedAfter(page, await paintCount(page));
      const inWell = (await colours(page, await shot(page, `${name}-in-well`, caja), {p: PARTICLE})).p;
      assert.ok(inWell.y > before.y + 10, `the cube went down: ${before.y} → ${inWell.y}`);
      await menu(page, 'mnuAccions', 'AccionsPou');

      // Freezing stops the ticks; unfreezing starts them again.
      await menu(page, 'mnuAccions', 'AccionsCongelar');
      assert.equal(await page.$eval('#item-AccionsCongelar .label', (e) => e.textContent), 'Descongelar Imatge');
      assert.equal((await model(page)).timer.enabled, false);
      const ticks = await page.evaluate(() => trevaloStats.ticks);
      await page.waitForFunction((n) => performance.now() > n, {}, await page.evaluate(() => performance.now() + 200));
      assert.equal(await page.evaluate(() => trevaloStats.ticks), ticks);
      // Alt+C opens "Accions" from the keyboard; Enter on its first entry unfreezes.
      await page.keyboard.down('Alt');
      await page.keyboard.press('c');
      await page.keyboard.up('Alt');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'item-AccionsCongelar');
      await page.keyboard.press('Enter');
      assert.equal(await page.$eval('#item-AccionsCongelar .label', (e) => e.textContent), 'Congelar Imatge');
      await page.waitForFunction((n) => trevaloStats.ticks > n + 3, {timeout: TIMEOUT}, ticks);

      // Marking: a click on a particle turns it red, on the screen too.
      await menu(page, 'mnuAccions', 'AccionsMarcar');
      assert.equal(await checked('AccionsMarcar'), 'true');
      await menu(page, 'mnuAccions', 'AccionsCongelar'); // hold it still to aim
      const target = await page.evaluate(() => {
        const s = trevalo.shapes();
        const r = document.getElementById('caja').getBoundingClientRect();
        const f = trevalo.fit();
        // The front-most circle: the last one drawn.
        for (let i = s.length - 7; i >= 0; i -= 7) {
          if (s[i] === 0) return {x: r.left + (s[i + 1] + s[i + 3] / 2) / 15 * f, y: r.top + (s[i + 2] + s[i + 4] / 2) / 15 * f};
        }
        return null;
      });
      const paints = await paintCount(page);
      await page.mouse.click(target.x, target.y);
      const marked = await page.evaluate(() => trevalo.shapes().filter((v, i) => i % 7 === 5 && v === 0xff0000).length);
      assert.equal(marked, 1);
      await paintedAfter(page, paints);
      const red = (await colours(page, await shot(page, `${name}-marked`, caja), {red: [255, 0, 0, 30]})).red;
      assert.ok(red.n > 20, `red pixels: ${red.n}`);
      await page.mouse.click(target.x, target.y); // and back
      assert.equal(await page.evaluate(() => trevalo.shapes().filter((v, i) => i % 7 === 5 && v === 0xff0000).length), 0);
      await page.close();
    });

    test('the help, the documents, the reports and "Sortir"', async () => {
      const page = await open(browser, {query: '?seed=14'});
      await menu(page, 'mnuAjuda');
      await page.waitForSelector('#help', {visible: true});
      const help = await page.evaluate(() => ({
        value: document.querySelector('#help textarea').value,
        text: trevalo.help().textBox.text,
        caption: document.querySelector('#help .caption').textContent,
        role: document.getElementById('help').getAttribute('role'),
        scrolled: document.querySelector('#help textarea').scrollTop,
        focused: document.activeElement.tagName,
      }));
      assert.equal(help.scrolled, 0, 'the help opens at its first line');
      assert.equal(help.focused, 'TEXTAREA');
      assert.equal(help.value, help.text.replace(/\r\n/g, '\n'));
      assert.ok(help.text.startsWith('\r\nArxiu (Alt -A):\r\n'));
      assert.equal(help.caption, 'Ajuda');
      assert.equal(help.role, 'dialog');
      await shot(page, `${name}-help`);
      await page.click('#help .close');
      assert.equal(await page.$eval('#help', (e) => e.hidden), true);

      // A document in the data folder opens in a tab of its own.
      const opened = browser.waitForTarget((t) => t.url().endsWith('/Arxius_quirell/Dades.txt'), {timeout: TIMEOUT});
      opened.catch(() => {}); // heard below, unless the menu fails first
      await menu(page, 'mnuArxiu', 'ArxiuText');
      const tab = await (await opened).page();
      await until(async () => ((await tab.evaluate(() => document.body && document.body.textContent)) || '').length > 0);
      await tab.close();
      await page.bringToFront();
      // One that is not there: the desktop's message for a failed process.
      await menu(page, 'mnuFinestra', 'FinTeo');
      await page.waitForSelector('#message', {visible: true, timeout: TIMEOUT});
      assert.equal(await page.$eval('#message .text', (e) => e.textContent), 'El procés requerit ha fallat');
      await page.click('#message .ok');
      await menu(page, 'mnuArxiu', 'ArxiuInformE', 'ArxiuInformExem');
      await page.waitForSelector('#message', {visible: true, timeout: TIMEOUT});
      assert.equal(await page.$eval('#message .caption', (e) => e.textContent), 'Trevalo');
      await page.click('#message .ok');

      await menu(page, 'mnuArxiu', 'ArxiuSortir');
      await until(() => !page.url().includes('trevalo/'));
      await page.close();
    });

    test('without WebAssembly the page says so; with storage blocked it takes the defaults', async () => {
      const bare = await open(browser, {noWasm: true});
      await bare.waitForSelector('#nowasm', {visible: true, timeout: TIMEOUT});
      assert.match(await bare.$eval('#nowasm', (e) => e.textContent), /no té WebAssembly/);
      assert.equal(await bare.$eval('#stage', (e) => e.hidden), true);
      // And nothing else: no engine fetched, no error.
      assert.deepEqual(await bare.evaluate(() => performance.getEntriesByType('resource')
        .map((r) => r.name).filter((n) => n.includes('engine/'))), []);
      assert.deepEqual(bare.errors, []);
      await bare.close();

      const counted = await open(browser, {storage: ' .07\r\n 400\r\n'});
      assert.equal(await counted.evaluate(() => trevalo.particleCount()), 343);
      await counted.close();

      // The count file is still there, but the page may not read it.
      const blocked = await open(browser, {blockStorage: true});
      assert.equal(await blocked.evaluate(() => trevalo.particleCount()), 64);
      assert.deepEqual(blocked.errors, []);
      await blocked.close();
    });

    for (const flavour of ['simd', 'scalar']) test(`the hottest gas at 343 particles (${flavour}): 64 ticks a second, one paint a frame, no burst`, async () => {
      // The feature test picks the SIMD build in these browsers, the baseline without SIMD.
      const page = await open(browser, {storage: ' .07\r\n 400\r\n', query: '?seed=15', noSimd: flavour === 'scalar'});
      assert.equal(await page.evaluate(() => trevaloStats.flavour), flavour);
      await press(page, 'Home');
      await waitSettled(page, 'G');
      assert.equal((await model(page)).bar.value, 1);
      // Frames as the browser gives them, beside the page's own ticks and paints.
      const figures = await page.evaluate(() => new Promise((done) => {
        const frames = [];
        const t0 = performance.now();
        const ticks0 = trevaloStats.ticks, paints0 = trevaloStats.paints;
        const step = (now) => {
          frames.push(now);
          if (now - t0 < 3000) return requestAnimationFrame(step);
          const seconds = (now - t0) / 1000;
          done({ticksPerSecond: (trevaloStats.ticks - ticks0) / seconds,
            paintsPerSecond: (trevaloStats.paints - paints0) / seconds,
            framesPerSecond: frames.length / seconds, tickMs: trevaloStats.tickMs, frameMs: trevaloStats.frameMs,
            maxFrameMs: trevaloStats.maxFrameMs, flavour: trevaloStats.flavour,
            moduleBytes: trevaloStats.moduleBytes, scriptBytes: trevaloStats.scriptBytes,
            period: trevalo.controls().timer.interval});
        };
        requestAnimationFrame(step);
      }));
      console.log(`# ${name} speed (${flavour}): ${JSON.stringify(figures)}`);
      assert.ok(figures.ticksPerSecond > 60 && figures.ticksPerSecond < 66, `ticks/s ${figures.ticksPerSecond}`);
      assert.ok(figures.paintsPerSecond <= figures.framesPerSecond + 1, 'at most one paint a frame');
      assert.ok(figures.paintsPerSecond > 0.8 * Math.min(figures.framesPerSecond, 64), 'a paint in most frames');
      // A stalled page (a busy processor) comes back without a burst.
      const stalledAt = await page.evaluate(() => {
        const start = performance.now();
        while (performance.now() < start + 600);
        return start;
      });
      await page.waitForFunction((t) => trevaloStats.tickTimes.filter((v) => v > t).length > 40,
        {timeout: TIMEOUT}, stalledAt);
      assert.ok(await mostTicksIn(page, 250, stalledAt) <= mostAtFloor(250), 'no burst after the stall');
      await page.close();
    });

    test('a page in a background tab slows down at most, and never bursts to catch up', async () => {
      const page = await open(browser, {query: '?seed=17'});
      await press(page, 'Home');
      await waitSettled(page, 'G');
      await page.evaluate(() => {
        window.hiddenAt = null;
        document.addEventListener('visibilitychange', () => {
          if (document.hidden) window.hiddenAt = performance.now();
          else window.shownAt = performance.now();
        });
      });
      const other = await browser.newPage();
      await other.bringToFront();
      // Two seconds behind the other tab (polled by interval: a hidden page has no frames).
      await page.waitForFunction(() => window.hiddenAt !== null && performance.now() - window.hiddenAt > 2000,
        {timeout: TIMEOUT, polling: 100});
      await page.bringToFront();
      await page.waitForFunction(() => window.shownAt &&
        trevaloStats.tickTimes.filter((v) => v > window.shownAt).length > 40, {timeout: TIMEOUT, polling: 100});
      // A busy machine delivers the visibility events late, so they only mark roughly where
      // the hidden time lies: the bound is taken from the ticks' own times, which no late
      // event can move.
      const {hiddenAt, shownAt} = await page.evaluate(() => ({hiddenAt: window.hiddenAt, shownAt: window.shownAt}));
      const behind = await page.evaluate((a, b) => trevaloStats.tickTimes.filter((v) => v > a && v < b), hiddenAt, shownAt);
      const span = behind.length ? behind[behind.length - 1] - behind[0] : 0;
      console.log(`# ${name} background: ${behind.length} ticks over ${(span / 1000).toFixed(2)} s ` +
        `(${((shownAt - hiddenAt) / 1000).toFixed(1)} s hidden)`);
      assert.ok(behind.length <= mostAtFloor(span), `never faster than the floor: ${behind.length} ticks in ${span.toFixed(0)} ms`);
      const burst = await mostTicksIn(page, 250, shownAt - 20);
      assert.ok(burst <= mostAtFloor(250), `no burst on the way back: ${burst} ticks in 250 ms`);
      await other.close();
      await page.close();
    });

    test('the determinism hash in this browser, scalar and SIMD', async () => {
      for (const simd of ['0', '1']) {
        const page = await browser.newPage();
        await page.goto(`${base}tests/determinism.html?simd=${simd}`);
        await page.waitForFunction(() => window.testExit !== undefined ||
          (window.testOutput || []).some((l) => /PASSED|FAILED/.test(l)), {timeout: 120000, polling: 200});
        const output = await page.evaluate(() => window.testOutput.join('\n'));
        assert.match(output, /\[ {2}PASSED {2}\] 1 test/, output);
        console.log(`# ${name} determinism (${simd === '1' ? 'simd' : 'scalar'}): ${output.match(/state hash \S+ after \d+ ticks/)}`);
        await page.close();
      }
    });

    // Touch emulation is Chromium's: the other browser's driver has none.
    if (name === 'chromium') test('by touch on a phone and a tablet: fingertip controls, the whole picture, a tap marks the nearest particle, a held track press pages', async () => {
      for (const [width, height, stacked] of [[412, 915, true], [768, 1024, false]]) {
        const size = `${width}x${height}`;
        const page = await open(browser, {query: '?seed=21', viewport: {width, height, isMobile: true, hasTouch: true}});
        assert.equal(await page.evaluate(() => trevalo.stacked()), stacked, size);
        // Caja whole, and on the phone across most of the width.
        const c = await box(page, '#caja');
        assert.ok(c.x >= 0 && c.y >= 0 && c.x + c.width <= width && c.y + c.height <= height, `${size} caja ${JSON.stringify(c)}`);
        if (stacked) assert.ok(c.width >= 0.85 * width, `${size} caja ${c.width} px wide`);
        // The whole picture on the screen: every label and the bar.
        for (const e of await page.$$eval('#client > *', (l) => l.filter((e) => e.style.display !== 'none')
          .map((e) => { const r = e.getBoundingClientRect(); return {id: e.id || e.textContent.slice(0, 12), l: r.left, t: r.top, r: r.right, b: r.bottom}; }))) {
          assert.ok(e.l >= 0 && e.t >= 0 && e.r <= width + 0.5 && e.b <= height + 0.5, `${size} ${JSON.stringify(e)}`);
        }
        const bar = await box(page, '#bar');
        const thumb = await thumbBox(page);
        const top = await box(page, '#menu-mnuAccions');
        assert.ok(bar.width >= 43.5 && thumb.height >= 43.5 && top.height >= 43.5, `${size} bar ${bar.width}, thumb ${thumb.height}, menu ${top.height}`);
        // The menus by finger; their entries a fingertip high.
        await page.tap('#menu-mnuAccions');
        await page.waitForSelector('#item-AccionsMarcar', {visible: true, timeout: TIMEOUT});
        const entry = await box(page, '#item-AccionsMarcar');
        assert.ok(entry.height >= 43.5, `${size} entry ${entry.height}`);
        await page.tap('#item-AccionsMarcar');
        assert.equal((await model(page)).menus.find((m) => m.id === 'mnuAccions').children.find((m) => m.id === 'AccionsMarcar').checked, true);
        await shot(page, `${name}-touch-${size}`);
        // Beside the solid's leftmost particle, outside every particle: a click marks nothing,
        // a tap marks the particle nearest the finger.
        const spot = await page.evaluate(() => {
          const s = trevalo.shapes();
          const r = document.getElementById('caja').getBoundingClientRect();
          const f = trevalo.fit();
          let best = null;
          for (let i = 0; i < s.length; i += 7) if (s[i] === 0 && (!best || s[i + 1] < best.x)) best = {x: s[i + 1], y: s[i + 2], w: s[i + 3]};
          return {x: r.left + best.x / 15 * f - 6, y: r.top + (best.y + best.w / 2) / 15 * f};
        });
        const marked = () => page.evaluate(() => trevalo.shapes().filter((v, i) => i % 7 === 5 && v === 0xff0000).length);
        await page.mouse.click(spot.x, spot.y);
        assert.equal(await marked(), 0, `${size} a click beside the particles`);
        await page.touchscreen.tap(spot.x, spot.y);
        assert.equal(await marked(), 1, `${size} a tap beside the particles`);
        // A finger held on the track above the thumb pages towards it, as the mouse does,
        // until the melt locks the bar.
        const cdp = await page.createCDPSession();
        const track = await box(page, '#bar .track');
        const finger = {x: track.x + track.width / 2, y: track.y + 4};
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [finger]});
        await page.waitForFunction(() => !trevalo.controls().bar.enabled || trevalo.controls().bar.value <= 200,
          {timeout: TIMEOUT, polling: 20});
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
        const value = (await model(page)).bar.value;
        assert.ok(value <= 210 && value % 10 === 0, `${size} held on the track: 300 → ${value}`);
        await page.close();
      }
    });

    test('the picture fits the window, and Caja is drawn at the device pixel ratio', async () => {
      const page = await open(browser, {query: '?seed=16', viewport: {width: 1600, height: 900, deviceScaleFactor: 2}});
      const fit = await page.evaluate(() => trevalo.fit());
      assert.ok(Math.abs(fit - 900 / 749) < 1e-9, `fit ${fit}`);
      const stage = await box(page, '#stage');
      assert.ok(Math.abs(stage.height - 900) < 1 && Math.abs(stage.width - 1024 * fit) < 1);
      const caja = await page.$eval('#caja', (e) => ({w: e.width, css: e.clientWidth}));
      assert.equal(caja.w, Math.round(caja.css * 2 * fit));
      await shot(page, `${name}-fitted-dpr2`);
      await page.close();
    });
  });
}
