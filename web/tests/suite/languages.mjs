// The suite's language on the web: the browser's own, overridden by ?lang=, and the choice on
// the launcher's page, which Trevalo's page follows too. Both pages show the running
// language's texts, and Catalan where the browser asks for a language without a catalogue.
//
// Usage: node languages.mjs --suite DIR --browser chromium|firefox [--shots DIR]
import puppeteer from 'puppeteer-core';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {serve} from './suite_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const opts = Object.fromEntries(
  process.argv.slice(2).reduce((acc, a, i, all) => (a.startsWith('--') ? [...acc, [a.slice(2), all[i + 1]]] : acc), []));
const suiteDir = resolve(opts.suite || join(here, '../../../build/web/suite'));
const browserName = opts.browser || 'chromium';
const shots = opts.shots ? resolve(opts.shots) : null;

function check(ok, what) {
  if (!ok) throw new Error(`${browserName}: ${what}`);
}

// A browser whose own language is German: no catalogue, so Catalan unless asked otherwise.
function launch() {
  const common = {headless: true};
  if (browserName === 'firefox')
    return puppeteer.launch({...common, browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
      extraPrefsFirefox: {'intl.accept_languages': 'de-DE, de'}});
  return puppeteer.launch({...common, executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--window-size=1024,768', '--lang=de-DE', '--accept-lang=de-DE,de']});
}

// The launcher's page until its menu window shows, then its language and title.
async function launcher(page, address) {
  await page.goto(address);
  await page.waitForSelector('#menu:not([hidden])', {timeout: 60000});
  return page.evaluate(() => ({lang: document.documentElement.lang, title: document.title,
    choice: document.getElementById('language').value}));
}

async function trevalo(page, address) {
  await page.goto(address);
  await page.waitForFunction(() => document.getElementById('caja').getAttribute('aria-label'), {timeout: 60000});
  return page.evaluate(() => ({lang: document.documentElement.lang,
    vessel: document.getElementById('caja').getAttribute('aria-label')}));
}

const server = await serve(suiteDir);
const browser = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 768});
  const root = new URL(server.url);
  const at = (path) => new URL(path, root).href;

  const cases = [
    ['', 'ca', "Quirell d'ordinador per entendre la química", 'Recipient'],
    ['?lang=es', 'es', 'Quirell de ordenador para entender la química', 'Recipiente'],
    ['?lang=en', 'en', 'Quirell: chemistry on the computer', 'Container'],
    ['?lang=fr', 'ca', "Quirell d'ordinador per entendre la química", 'Recipient'],
  ];
  for (const [query, lang, title, vessel] of cases) {
    const l = await launcher(page, at('index.html' + query));
    check(l.lang === lang && l.title === title && l.choice === lang,
      `launcher at '${query}': ${JSON.stringify(l)}`);
    const t = await trevalo(page, at('trevalo/' + query));
    check(t.lang === lang && t.vessel === vessel, `Trevalo at '${query}': ${JSON.stringify(t)}`);
    if (shots && query) await page.screenshot({path: join(shots, `trevalo-web-${lang}-${browserName}.png`)});
  }

  // The launcher's choice, remembered: both pages open in it without being asked.
  await launcher(page, at('index.html'));
  await Promise.all([page.waitForNavigation(), page.select('#language', 'es')]);
  await page.waitForSelector('#menu:not([hidden])', {timeout: 60000});
  if (shots) await page.screenshot({path: join(shots, `quirell-web-es-${browserName}.png`)});
  const l = await launcher(page, at('index.html'));
  check(l.lang === 'es', `the launcher forgot the choice: ${JSON.stringify(l)}`);
  const t = await trevalo(page, at('trevalo/'));
  check(t.lang === 'es' && t.vessel === 'Recipiente', `Trevalo's page ignores the choice: ${JSON.stringify(t)}`);
  // The address still wins over the choice.
  const e = await trevalo(page, at('trevalo/?lang=en'));
  check(e.lang === 'en', `?lang=en lost to the choice: ${JSON.stringify(e)}`);
  console.log(`${browserName}: languages ok`);
} finally {
  await browser.close();
  server.stop();
}
