// One classroom journey through the web edition, in a real browser: the launcher's
// calibration and menu, both panels, Trevalo heated and cooled through every state by the
// keyboard, its tools and actions, every document, the form's download, the help, and
// leaving. Then the server stops and the same journey runs again from the offline cache.
// Afterwards: storage blocked, a damaged count in storage, and a missing document.
//
// Usage: node journey.mjs --suite DIR --browser chromium|firefox [--shots DIR] [--usb DIR]
//   --usb: also the folder built for file://; --only version: just the new-version check
import puppeteer from 'puppeteer-core';
import {spawn} from 'node:child_process';
import {cp, mkdtemp, readFile, rm, stat, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {serve} from './suite_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const opts = Object.fromEntries(
  process.argv.slice(2).reduce((acc, a, i, all) => (a.startsWith('--') ? [...acc, [a.slice(2), all[i + 1]]] : acc), []));
const suiteDir = resolve(opts.suite || join(here, '../../../build/web/suite'));
const browserName = opts.browser || 'chromium';
const shots = opts.shots ? resolve(opts.shots) : null;
const COUNT_KEY = 'quirell/Optim_boles.txt';
const FAILED = 'El procés requerit ha fallat';
const started = Date.now();
const timings = {};

function log(...a) {
  console.log(`[${browserName} ${((Date.now() - started) / 1000).toFixed(1)}s]`, ...a);
}
function check(ok, what) {
  if (!ok) throw new Error(`${browserName}: ${what}`);
}

function plainServer(folder) {
  return new Promise((ok, fail) => {
    const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
      {stdio: ['ignore', 'pipe', 'ignore']});
    child.on('error', fail);
    child.once('exit', (code) => fail(new Error(`python's http.server ended (${code})`)));
    let seen = '';
    child.stdout.on('data', (d) => {
      seen += d.toString();
      const m = /port (\d+)/.exec(seen);
      if (m) {
        let stopped = null;
        const stop = () => (stopped ??= new Promise((r) => { child.once('exit', r); child.kill(); }));
        ok({url: `http://127.0.0.1:${m[1]}/`, stop});
      }
    });
  });
}

// A browser in Catalan, the suite's own language, whatever the machine's.
async function launch(profile) {
  const common = {headless: true, userDataDir: profile, defaultViewport: {width: 1024, height: 768}};
  if (browserName === 'firefox') {
    return puppeteer.launch({...common, browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
      extraPrefsFirefox: {'intl.accept_languages': 'ca', 'dom.serviceWorkers.enabled': true, 'dom.disable_open_during_load': false,
        'browser.download.folderList': 2, 'browser.download.dir': join(profile, 'downloads'),
        'browser.download.useDownloadDir': true, 'browser.download.always_ask_before_handling_new_types': false}});
  }
  return puppeteer.launch({...common, executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--window-size=1024,768', '--disable-popup-blocking', '--lang=ca', '--accept-lang=ca']});
}

// Steps on a page that closes itself: its going is no failure. The step is a function:
// puppeteer throws at once, not through the promise, on a frame that has already gone.
const GONE = /detached|closed|Target closed/i;
const tolerateGone = async (step) => {
  try {
    return await step();
  } catch (e) {
    if (!GONE.test(e.message)) throw e;
    return undefined;
  }
};

const waitFor = (page, fn, arg, timeout = 30000) => page.waitForFunction(fn, {timeout, polling: 50}, arg);

// Every page of the suite must run under its policy without a single refusal.
function watch(page, label) {
  const problems = [];
  page.on('pageerror', (e) => problems.push(`${label}: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error' || /Content[- ]Security[- ]Policy/i.test(m.text())) problems.push(`${label}: ${m.text()}`);
  });
  return problems;
}

async function shot(page, name) {
  if (!shots) return;
  const path = join(shots, `${browserName}-${name}.png`);
  await page.screenshot({path});
  const size = (await stat(path)).size;
  check(size > 2000, `screenshot ${name} is empty`);
}

// A new tab that the page opens, with the response to its document.
async function nextTab(browser, action, match) {
  const target = browser.waitForTarget((t) => t.type() === 'page' && match(t.url()), {timeout: 15000});
  target.catch(() => {}); // heard below, unless the action fails first
  await action();
  return (await target).page();
}

// What a link answers: its type and its length, read through the page (and so through the
// offline cache when there is one).
function probe(page, href) {
  return page.evaluate(async (u) => {
    const r = await fetch(u);
    const b = await r.arrayBuffer();
    return {ok: r.ok, type: r.headers.get('content-type'), bytes: b.byteLength,
      head: Array.from(new Uint8Array(b.slice(0, 5)))};
  }, href);
}

const TYPES = {
  pdf: 'application/pdf', odt: 'application/vnd.oasis.opendocument.text',
  docx: 'application/vnd.openxmlformats-officedocument.wordprocessingml.document', txt: 'text/plain',
  html: 'text/html',
};

async function launcherJourney(browser, base, round) {
  const page = await browser.newPage();
  const problems = watch(page, 'launcher');
  const t0 = Date.now();
  await page.goto(base + 'index.html');
  await waitFor(page, () => window.quirellLauncher && window.quirellLauncher.phase === 'calibration');
  void t0;
  timings[`${round} launcher running (ms from navigation)`] = Math.round(await page.evaluate(() => window.quirellLauncher.readyAt));
  timings[`${round} launcher load event (ms)`] = Math.round(await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd));
  if (round === 'online') await shot(page, 'calibration');
  const optim = await page.$eval('#lblOptim', (e) => e.textContent);
  check(optim === 'Optimitzant el nombre de partícules  ', `calibration caption ${JSON.stringify(optim)}`);
  await waitFor(page, () => window.quirellLauncher.phase === 'menu', null, 90000);
  const s = await page.evaluate((k) => ({...window.quirellLauncher, stored: localStorage.getItem(k)}), COUNT_KEY);
  log('calibrated:', s.chosenCount, 'particles,', s.marks, 'marks, stored', JSON.stringify(s.stored));
  check(/^ \.07\r\n \d+\r\n$/.test(s.stored) && s.stored === s.countBytes, 'the count is the count file\'s bytes');
  check(s.chosenCount % 10 === 0 && s.chosenCount >= 50 && s.chosenCount <= 400, 'count in 50..400');
  check(s.marks === (s.chosenCount === 400 ? 36 : (s.chosenCount - 50) / 10 + 1), 'one mark per count tried');
  check(s.scale === 1, `a 1024-pixel window is the standard screen (scale ${s.scale})`);
  check(await page.evaluate(() => document.title) === "Quirell d'ordinador per entendre la química", 'window caption');

  // Hover: the title's border, then that of "Fi " (which clears the title's), then none.
  await page.hover('#lblSubtitol');
  await waitFor(page, () => window.quirellLauncher.borders.title);
  await page.hover('#lblFi');
  await waitFor(page, () => window.quirellLauncher.borders.fi && !window.quirellLauncher.borders.title);
  await page.mouse.move(400, 700);
  await waitFor(page, () => !window.quirellLauncher.borders.fi && !window.quirellLauncher.borders.title);

  log('hover borders');
  // The particles move.
  const before = await page.evaluate(() => window.quirellLauncher.ticks);
  await waitFor(page, (b) => window.quirellLauncher.ticks > b + 5, before);

  // Both panels, one at a time, with this screen's pictures.
  const loaded = (id) => page.$eval(id, (img) => ({shown: !img.hidden, w: img.naturalWidth, src: img.src, complete: img.complete}));
  await page.click('#mnuAutor');
  await waitFor(page, () => window.quirellLauncher.panels.sobre);
  await page.waitForFunction(() => document.getElementById('picSobre').complete, {timeout: 10000});
  const sobre = await loaded('#picSobre');
  check(sobre.w > 0 && sobre.src.endsWith('/Arxius_quirell/SobreAquestTreball.jpg'), `about picture ${sobre.src}`);
  if (round === 'online') await shot(page, 'panel-sobre');
  await page.click('#FinRecom');
  await waitFor(page, () => window.quirellLauncher.panels.recom && !window.quirellLauncher.panels.sobre);
  await page.waitForFunction(() => document.getElementById('picRecom').complete, {timeout: 10000});
  const recom = await loaded('#picRecom');
  check(recom.w > 0 && recom.src.endsWith('/Arxius_quirell/Recomana.jpg'), `recommendations picture ${recom.src}`);
  if (round === 'online') await shot(page, 'panel-recom');
  await page.click('#cmdRecom');
  await waitFor(page, () => !window.quirellLauncher.panels.recom && !window.quirellLauncher.panels.sobre);
  if (round === 'online') await shot(page, 'menu');
  // Escape closes a panel too, and gives the focus back to its entry.
  await page.click('#mnuAutor');
  await waitFor(page, () => window.quirellLauncher.panels.sobre);
  await page.keyboard.press('Escape');
  await waitFor(page, () => !window.quirellLauncher.panels.sobre && document.activeElement.id === 'mnuAutor');

  log('both panels');
  // The licence page.
  const licences = await probe(page, base + 'llicencies.html');
  check(licences.ok && licences.type.startsWith(TYPES.html), 'licence page');
  const licenceText = await page.evaluate(async (u) => (await (await fetch(u)).text()), base + 'llicencies.html');
  check(licenceText.includes('GNU GENERAL PUBLIC LICENSE') && licenceText.includes('CC BY-SA 4.0'), 'both licences shown');

  log('licence page');
  // Clicking the title starts Trevalo in a tab of its own.
  const trevalo = await nextTab(browser, () => page.click('#lblSubtitol'), (u) => u.includes('/trevalo/'));
  check(await page.evaluate(() => !window.quirellLauncher.timerEnabled), 'the animation stops on a start');
  return {page, problems, trevalo, chosen: s.chosenCount};
}

async function chooseEntry(page, top, id, via) {
  await page.click(`#menu-${top}`);
  if (via) await page.hover(`#item-${via}`);
  await page.waitForSelector(`#item-${id}`, {visible: true, timeout: 5000});
  await page.click(`#item-${id}`);
}

async function trevaloJourney(browser, base, trevalo, chosen, round) {
  const page = trevalo;
  const problems = watch(page, 'trevalo');
  const t0 = Date.now();
  await page.bringToFront();
  await waitFor(page, () => document.documentElement.dataset.ready === 'true', null, 30000).catch(async (e) => {
    log('Trevalo not ready:', page.url(), await page.evaluate(() => document.body.innerText.slice(0, 300)));
    throw e;
  });
  timings[`${round} trevalo ready after click (ms)`] = Date.now() - t0;
  const edge = Math.max(4, Math.min(7, Math.round(Math.cbrt(chosen))));
  const count = await page.evaluate(() => window.trevalo.particleCount());
  check(count === edge ** 3, `Trevalo reads the launcher's count (${count}, want ${edge ** 3})`);

  // Heat by the keyboard through every state, then cool back. The bar has the focus.
  const letter = () => page.evaluate(() => window.trevalo.stateLetter());
  const value = () => page.evaluate(() => window.trevalo.controls().bar.value);
  check(await page.evaluate(() => document.activeElement.id) === 'bar', 'the bar has the focus');
  check(await letter() === 'S' && await value() === 300, 'starts as a cold solid');
  const seen = new Set(['S']);
  const press = async (key, times, until) => {
    for (let i = 0; i < times; i++) {
      await page.keyboard.press(key);
      seen.add(await letter());
    }
    if (until) {
      await page.waitForFunction((want) => {
        const l = window.trevalo.stateLetter();
        window.__seen = (window.__seen || '') + l;
        return want.includes(l);
      }, {timeout: 60000, polling: 20}, until);
      for (const l of await page.evaluate(() => window.__seen)) seen.add(l);
      await page.evaluate(() => { window.__seen = ''; });
    }
  };
  await press('PageUp', 15, 'L'); // melting, then liquid
  await press('PageUp', 10, 'G'); // gas
  await shot(page, `trevalo-gas-${round}`);
  await press('PageDown', 10, 'L'); // condensing, then liquid
  await press('End', 1, 'S'); // solid again
  for (const l of 'SFLGC') check(seen.has(l), `state ${l} reached (seen ${[...seen].join('')})`);

  log('heated and cooled through', [...seen].join(''));
  // Tools and actions from the menus.
  await chooseEntry(page, 'mnuAccions', 'AccionsCongelar');
  await waitFor(page, () => !window.trevalo.controls().timer.enabled);
  await chooseEntry(page, 'mnuAccions', 'AccionsCongelar');
  await waitFor(page, () => window.trevalo.controls().timer.enabled);
  // One edge more, or less at the largest cube.
  await chooseEntry(page, 'mnuEines', edge === 7 ? 'EinesNombrePDis' : 'EinesNombrePAug', 'EinesNombreP');
  await waitFor(page, (n) => window.trevalo.particleCount() !== n, count);
  await chooseEntry(page, 'mnuAccions', 'AccionsPou');
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');

  log('tools and actions');
  // Every document: a tab with the file and its type, or a box of links.
  const documents = [
    ['mnuFinestra', 'FinPre', null, 'Arxius_quirell/T_Trevalo_presentacio.pdf', 'pdf'],
    ['mnuFinestra', 'FinTeo', null, 'Arxius_quirell/T_Trevalo.pdf', 'pdf'],
    ['mnuFinestra', 'FinProp', null, 'Arxius_quirell/P_Trevalo.pdf', 'pdf'],
    ['mnuFinestra', 'FinGuia', null, 'Arxius_quirell/G_Trevalo.pdf', 'pdf'],
    ['mnuArxiu', 'ArxiuText', null, 'quadern.html', 'html'],
  ];
  for (const [top, id, via, file, kind] of documents) {
    const tab = await nextTab(browser, () => chooseEntry(page, top, id, via), (u) => u.endsWith(file));
    const answer = await probe(page, base + file);
    check(answer.ok && answer.type.startsWith(TYPES[kind]), `${id} answers ${file} as ${answer.type}`);
    if (kind === 'pdf') check(String.fromCharCode(...answer.head) === '%PDF-', `${file} is a PDF`);
    if (id === 'ArxiuText') {
      await waitFor(tab, () => document.getElementById('text') && document.getElementById('text').value.length > 20);
      const text = await tab.$eval('#text', (t) => t.value);
      const shipped = (await readFile(join(suiteDir, 'Arxius_quirell/Dades.txt'), 'utf8')).replace(/\r\n/g, '\n');
      check(text === shipped, 'the notebook holds Dades.txt');
      if (round === 'online') await shot(tab, 'quadern');
    } else if (round === 'online' && id === 'FinTeo' && browserName === 'firefox') {
      // Firefox's own viewer, once it has drawn the first page. (Headless Chromium's viewer
      // draws nothing that a screenshot can take.)
      await tab.waitForFunction(() => document.querySelector('.page[data-loaded="true"] canvas'), {timeout: 20000, polling: 100});
      await shot(tab, 'document-teoria');
    }
    await tab.close();
    log('document', id, file, answer.type);
  }

  // The reports: a box of links, each answering with its file and type; the form is
  // downloaded.
  for (const [id, files] of [
    ['ArxiuInformExem', ['InformExemTrevalo.pdf', 'InformExemTrevalo.odt', 'InformExemTrevalo.docx']],
    ['ArxiuInformFitxa', ['InformFitxa.odt', 'InformFitxa.docx']],
  ]) {
    await chooseEntry(page, 'mnuArxiu', id, 'ArxiuInformE');
    await page.waitForSelector('dialog.quirell-offer a', {visible: true, timeout: 5000});
    const links = await page.$$eval('dialog.quirell-offer a', (as) => as.map((a) => ({href: a.href, download: a.getAttribute('download')})));
    check(links.length === files.length, `${id} offers ${files.length} files`);
    for (const [i, f] of files.entries()) {
      check(links[i].href.endsWith('/Arxius_quirell/' + f), `${id} link ${links[i].href}`);
      const kind = f.split('.').pop();
      const answer = await probe(page, links[i].href);
      check(answer.ok && answer.type.startsWith(TYPES[kind]) && answer.bytes > 1000, `${f} answers as ${answer.type}`);
      if (kind !== 'pdf') check(links[i].download === f, `${f} downloads under its name`);
    }
    if (id === 'ArxiuInformFitxa') await download(browser, page, 'InformFitxa.odt');
    if (round === 'online' && id === 'ArxiuInformFitxa') await shot(page, 'fitxa');
    await page.click('dialog.quirell-offer form button');
    await page.waitForSelector('dialog.quirell-offer', {hidden: true, timeout: 5000});
  }

  log('report forms');
  // Help, with the help text.
  await page.click('#menu-mnuAjuda');
  await page.waitForSelector('#help', {visible: true, timeout: 5000});
  const help = await page.$eval('#help textarea', (t) => t.value);
  check(help.includes('Arxiu (Alt -A):'), 'help text');
  await page.click('#help .close');

  log('help');
  // A second Trevalo tab hands over to the first.
  // It closes itself where the browser lets it (Firefox does, for a tab with no history).
  const second = await browser.newPage();
  const closed = new Promise((ok) => second.once('close', () => ok(true)));
  await tolerateGone(() => second.goto(base + 'trevalo/index.html'));
  // The tab may go at any moment of the wait, even before it is set up.
  const answered = (async () => {
    try {
      await waitFor(second, () => document.documentElement.dataset.handedOver === 'true' || document.documentElement.dataset.ready === 'true');
      return await second.evaluate(() => document.documentElement.dataset.handedOver === 'true');
    } catch (e) {
      if (second.isClosed() || GONE.test(e.message)) return closed;
      throw e;
    }
  })();
  const handedOver = await Promise.race([closed, answered]);
  check(handedOver, 'a second Trevalo hands over');
  if (!second.isClosed()) await second.close();

  log('second Trevalo handed over');
  // Leave: "Sortir" ends Trevalo's page.
  // The page goes at once, and a browser may report the click's end on a page that has gone.
  const gone = new Promise((ok) => {
    page.once('close', ok);
    page.on('framenavigated', (f) => f === page.mainFrame() && ok());
  });
  await tolerateGone(() => chooseEntry(page, 'mnuArxiu', 'ArxiuSortir'));
  await gone;
  log('left Trevalo through "Sortir"');
  return problems;
}

async function download(browser, page, name) {
  const folder = await mkdtemp(join(tmpdir(), 'quirell-download-'));
  try {
    if (browserName === 'chromium') {
      const session = await browser.target().createCDPSession();
      await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder, eventsEnabled: true});
      const done = new Promise((ok) => session.on('Browser.downloadProgress', (e) => e.state === 'completed' && ok()));
      await page.click(`dialog.quirell-offer a[download="${name}"]`);
      await Promise.race([done, new Promise((_, no) => setTimeout(() => no(new Error('download timed out')), 15000))]);
      const got = await readFile(join(folder, name));
      const shipped = await readFile(join(suiteDir, 'Arxius_quirell', name));
      check(got.equals(shipped), `downloaded ${name} is the bundle's`);
    } else {
      // Firefox under WebDriver BiDi: the link and its bytes are checked above.
      check(await page.$(`dialog.quirell-offer a[download="${name}"]`), `${name} link`);
    }
  } finally {
    await rm(folder, {recursive: true, force: true});
  }
}

// "Fi " ends the launcher: its tab closes where the browser lets a page close itself, and
// shows the page after leaving otherwise.
async function leaveLauncher(browser, base, page) {
  await page.bringToFront();
  await page.mouse.move(400, 700);
  const closed = new Promise((ok) => page.once('close', () => ok(true)));
  await tolerateGone(() => page.click('#lblFi'));
  const shown = (async () => page.waitForFunction(() => location.pathname.endsWith('sortida.html'), {timeout: 10000}))();
  await Promise.race([closed, shown.catch(() => closed)]);
  const after = page.isClosed() ? await browser.newPage() : page;
  if (after !== page) await after.goto(base + 'sortida.html');
  const left = await after.evaluate((k) => localStorage.getItem(k), COUNT_KEY);
  check(left === null, '"Fi " removes the count');
  await after.close();
}

// The offline worker has cached what it caches at install: the pages and one engine.
async function waitForCache(page) {
  await page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.ready;
    if (!r.active) return false;
    const keys = await caches.keys();
    const mine = keys.filter((k) => k.startsWith('quirell-'));
    if (mine.length !== 1) return false;
    const cache = await caches.open(mine[0]);
    const src = await (await fetch('sw.js')).text();
    const list = (name) => JSON.parse(src.slice(src.indexOf(`const ${name} = `) + name.length + 9, src.indexOf(';\n', src.indexOf(`const ${name} = `))));
    const engines = list('ENGINES');
    const wanted = list('FILES');
    const cached = new Set((await cache.keys()).map((k) => k.url));
    const all = wanted.every((f) => cached.has(new URL(f, r.scope).href));
    const oneEngine = Object.values(engines).filter((files) => files.every((f) => cached.has(new URL(f, r.scope).href))).length === 1;
    return all && oneEngine;
  }, {timeout: 60000, polling: 500});
}

async function journey(browser, base, round) {
  const {page, problems, trevalo, chosen} = await launcherJourney(browser, base, round);
  if (round === 'online') await waitForCache(page);
  const more = await trevaloJourney(browser, base, trevalo, chosen, round);
  await leaveLauncher(browser, base, page);
  log('left through "Fi "');
  const all = [...problems, ...more];
  check(all.length === 0, `errors on the pages:\n${all.join('\n')}`);
}

// Storage blocked, a damaged count, a missing document: the desktop's reactions.
async function faults(profileRoot) {
  const copy = await mkdtemp(join(tmpdir(), 'quirell-suite-'));
  await cp(suiteDir, copy, {recursive: true});
  await rm(join(copy, 'Arxius_quirell/P_Trevalo.pdf'));
  // An ordinary web server, with its own types and none of the suite's headers.
  const server = await plainServer(copy);
  const base = server.url;
  const browser = await launch(join(profileRoot, 'faults'));
  try {
    // Storage blocked: the calibration writes nowhere, the menu opens all the same, and
    // Trevalo takes the count file's default.
    const blocked = await browser.newPage();
    await blocked.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'localStorage', {get() { throw new DOMException('blocked', 'SecurityError'); }});
    });
    await blocked.goto(base + 'index.html');
    await waitFor(blocked, () => window.quirellLauncher && window.quirellLauncher.phase === 'menu', null, 90000);
    check(await blocked.evaluate(() => window.quirellLauncher.countStored === false), 'nothing stored when storage is blocked');
    const t = await browser.newPage();
    await t.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'localStorage', {get() { throw new DOMException('blocked', 'SecurityError'); }});
    });
    await t.goto(base + 'trevalo/index.html');
    await waitFor(t, () => document.documentElement.dataset.ready === 'true');
    check(await t.evaluate(() => window.trevalo.particleCount()) === 64, 'blocked storage gives 64 particles');
    await t.close();
    await blocked.close();
    log('storage blocked: menu opened, Trevalo at 64 particles');

    // Without WebAssembly the launcher says so in Catalan and does nothing else.
    const bare = await browser.newPage();
    await bare.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await bare.goto(base + 'index.html');
    await waitFor(bare, () => window.quirellLauncher && window.quirellLauncher.phase === 'no-wasm');
    const said = await bare.$eval('.no-wasm', (p) => p.textContent);
    check(/WebAssembly/.test(said) && !(await bare.evaluate((k) => localStorage.getItem(k), COUNT_KEY)), 'no WebAssembly: a sentence, nothing stored');
    await bare.close();

    // Other screens: the probe reads the window's width, and the layout and the panels'
    // pictures follow its scale. One at a time and in front: a page behind another has its
    // timers slowed, and its calibration with them. Their counts do not matter.
    for (const [width, scale, suffix] of [[1280, 1.125, '1152'], [800, 0.78125, '800']]) {
      const p = await browser.newPage();
      await p.setViewport({width, height: Math.round(width * 0.75)});
      await p.bringToFront();
      await p.goto(base + 'index.html');
      await waitFor(p, () => window.quirellLauncher && window.quirellLauncher.phase === 'menu', null, 120000)
        .catch(async (e) => {
          throw new Error(`${width} pixels: no menu (${await p.evaluate(() => window.quirellLauncher && window.quirellLauncher.phase)}): ${e.message}`);
        });
      check(await p.evaluate(() => window.quirellLauncher.scale) === scale, `a ${width}-pixel window gives the scale ${scale}`);
      // The layout at that scale, magnified to fill the client area across or down.
      const fit = await p.evaluate(() => {
        const c = document.getElementById('client');
        return {tpp: window.quirellLauncher.twipsPerPx, w: c.clientWidth, h: c.clientHeight};
      });
      const filled = Math.max(15360 * scale / fit.tpp / fit.w, 9600 * scale / fit.tpp / fit.h);
      check(Math.abs(filled - 1) < 0.01, `a ${width}-pixel window filled across or down (${filled})`);
      const title = await p.$eval('#lblSubtitol', (e) => ({left: e.offsetLeft, font: getComputedStyle(e).fontSize}));
      check(Math.abs(title.left - 2000 * scale / fit.tpp) < 1, `the title's place follows the scale (${title.left})`);
      await p.click('#mnuAutor');
      await p.waitForFunction(() => document.getElementById('picSobre').complete && !document.getElementById('picSobre').hidden, {timeout: 10000});
      const src = await p.$eval('#picSobre', (img) => img.naturalWidth > 0 && img.src);
      check(src && src.endsWith(`SobreAquestTreball${suffix}.jpg`), `the about panel at ${width} pixels shows ${src}`);
      await shot(p, `panel-sobre-${width}`);
      await p.close();
    }
    log('1280 and 800 pixels: scale and panel pictures for that screen');

    // A damaged count: the simulation's reader falls back to its default.
    for (const damaged of ['garbage', ' .07\r\n', ' .07\r\n -400\r\n', ' .07\r\n 99999999\r\n']) {
      const d = await browser.newPage();
      await d.goto(base + 'sortida.html');
      await d.evaluate((k, v) => localStorage.setItem(k, v), COUNT_KEY, damaged);
      await d.goto(base + 'trevalo/index.html');
      await waitFor(d, () => document.documentElement.dataset.ready === 'true');
      const n = await d.evaluate(() => window.trevalo.particleCount());
      check(n === 64, `damaged count ${JSON.stringify(damaged)} gives 64 particles, not ${n}`);
      await d.close();
    }
    log('damaged counts: Trevalo at 64 particles');

    // A missing document: the failure message, once, and no tab left behind.
    const m = await browser.newPage();
    await m.goto(base + 'trevalo/index.html');
    await waitFor(m, () => document.documentElement.dataset.ready === 'true');
    await chooseEntry(m, 'mnuFinestra', 'FinProp');
    await m.waitForSelector('#message', {visible: true, timeout: 10000});
    check(await m.$eval('#message .text', (e) => e.textContent) === FAILED, 'failure text');
    await m.click('#message .ok');
    await m.waitForSelector('#message', {hidden: true, timeout: 5000});
    const extra = (await browser.pages()).filter((p) => p.url().includes('P_Trevalo'));
    check(extra.length === 0, 'no tab left for the missing document');
    check(!(await m.$('dialog.quirell-message')), 'the message is shown once');
    // The other documents still open.
    const ok = await nextTab(browser, () => chooseEntry(m, 'mnuFinestra', 'FinGuia'), (u) => u.endsWith('G_Trevalo.pdf'));
    await ok.close();
    check(await m.$eval('#message', (e) => e.hidden), 'no message for a document that is there');
    log('missing document: one failure message');
  } finally {
    await browser.close();
    await server.stop();
    await rm(copy, {recursive: true, force: true});
  }
}

// A new bundle on the server replaces the cached one: its worker fills a cache of its own,
// takes over once no page of the old one is open, and the old cache goes.
async function newVersion(profileRoot) {
  const copy = await mkdtemp(join(tmpdir(), 'quirell-suite-'));
  await cp(suiteDir, copy, {recursive: true});
  const server = await serve(copy);
  const browser = await launch(join(profileRoot, 'version'));
  const cacheNames = (page) => page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('quirell-')));
  try {
    let page = await browser.newPage();
    await page.goto(server.url + 'sortida.html');
    await page.evaluate(() => navigator.serviceWorker.register('sw.js'));
    await waitForCache(page);
    const [oldCache] = await cacheNames(page);
    // The next build: one changed file, and the worker's version that follows from it.
    const marker = '/* nova versió */\n';
    await writeFile(join(copy, 'pages.css'), marker + (await readFile(join(copy, 'pages.css'), 'utf8')));
    const sw = await readFile(join(copy, 'sw.js'), 'utf8');
    await writeFile(join(copy, 'sw.js'), sw.replace(/const VERSION = '([0-9a-f]+)'/, "const VERSION = '$1f'"));
    await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
    // Installed, it waits while a page of the old version is open.
    await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting,
      {timeout: 60000, polling: 250});
    check((await cacheNames(page)).includes(oldCache), 'the old cache serves while the new version waits');
    await page.close();
    page = await browser.newPage();
    await page.goto(server.url + 'sortida.html');
    await page.waitForFunction(async (old) => {
      const keys = (await caches.keys()).filter((k) => k.startsWith('quirell-'));
      return keys.length === 1 && keys[0] !== old && navigator.serviceWorker.controller;
    }, {timeout: 60000, polling: 250}, oldCache);
    await server.stop();
    const css = await page.evaluate(async () => (await fetch('pages.css')).text());
    check(css.startsWith('/* nova versió */'), 'the new version answers from the cache');
    log('new version replaced the old cache', oldCache, '->', (await cacheNames(page))[0]);
  } finally {
    await browser.close();
    await server.stop();
    await rm(copy, {recursive: true, force: true});
  }
}

// The folder for file://: the launcher calibrates, its title opens Trevalo, and Trevalo's
// documents open, with no server at all.
async function fromFile(profileRoot, folder) {
  const browser = await launch(join(profileRoot, 'file'));
  try {
    const base = pathToFileURL(folder).href + '/';
    const page = await browser.newPage();
    const problems = watch(page, 'file launcher');
    await page.goto(base + 'index.html');
    await waitFor(page, () => window.quirellLauncher && window.quirellLauncher.phase === 'menu', null, 90000);
    const trevalo = await nextTab(browser, () => page.click('#lblSubtitol'), (u) => u.includes('/trevalo/'));
    problems.push(...watch(trevalo, 'file trevalo'));
    await waitFor(trevalo, () => document.documentElement.dataset.ready === 'true', null, 30000);
    const edge = Math.max(4, Math.min(7, Math.round(Math.cbrt(await page.evaluate(() => window.quirellLauncher.chosenCount)))));
    check(await trevalo.evaluate(() => window.trevalo.particleCount()) === edge ** 3, 'from file://, Trevalo reads the count');
    const doc = await nextTab(browser, () => chooseEntry(trevalo, 'mnuFinestra', 'FinTeo'), (u) => u.endsWith('T_Trevalo.pdf'));
    await doc.close();
    check(problems.length === 0, `errors from file://:\n${problems.join('\n')}`);
    log('from file://: launcher, Trevalo and a document');
  } finally {
    await browser.close();
  }
}

async function main() {
  for (const f of ['index.html', 'sw.js', 'trevalo/index.html']) await stat(join(suiteDir, f));
  const profileRoot = await mkdtemp(join(tmpdir(), `quirell-${browserName}-`));
  if (opts.only === 'version') return newVersion(profileRoot);
  const server = await serve(suiteDir);
  const browser = await launch(join(profileRoot, 'journey'));
  try {
    log('online at', server.url);
    await journey(browser, server.url, 'online');
    await server.stop();
    log('server stopped; again from the cache');
    await journey(browser, server.url, 'offline');
  } finally {
    await browser.close();
    await server.stop().catch(() => {});
  }
  await faults(profileRoot);
  await newVersion(profileRoot);
  if (opts.usb) await fromFile(profileRoot, resolve(opts.usb));
  await rm(profileRoot, {recursive: true, force: true});
  log('timings', JSON.stringify(timings));
  log('journey passed');
}

// Only a journey that reaches its end passes: an event loop that runs dry fails.
process.exitCode = 1;
main().then(() => {
  process.exitCode = 0;
}).catch((e) => {
  console.error(e);
  process.exit(1);
});
