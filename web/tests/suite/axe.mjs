// The accessibility rules of axe-core on the launcher's page (its menu, a panel open) and
// on Trevalo's page, in Chromium: every finding fails, but for the exceptions below.
// Usage: node axe.mjs <suite folder>
import puppeteer from 'puppeteer-core';
import {spawn} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const [suiteDir] = process.argv.slice(2);
// Allowed findings: [page, rule, element], each with its reason.
const EXCEPTIONS = [
  // "Temperatura màxima" keeps the programs' own red on the light blue (docs/design.md).
  ...['trevalo', 'trevalo-menu', 'trevalo-phone'].map((page) => [page, 'color-contrast', '#lblTempMax']),
];

const child = spawn(process.execPath, [join(here, '../../trevalo/serve.mjs'), resolve(suiteDir), '0', '--policy'],
  {stdio: ['ignore', 'pipe', 'inherit']});
const url = await new Promise((ok) => child.stdout.once('data', (d) => ok(d.toString().trim().split('\n')[0])));
const browser = await puppeteer.launch({headless: true, executablePath: '/usr/bin/chromium',
  args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []});
let failures = 0;
async function audit(page, name) {
  // Injected through the debugger, so the page's content policy does not apply.
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => window.axe.run(document, {resultTypes: ['violations']}));
  for (const v of result.violations) {
    for (const node of v.nodes) {
      const target = node.target.join(' ');
      if (EXCEPTIONS.some(([p, rule, el]) => p === name && rule === v.id && target === el)) continue;
      failures++;
      console.log(`${name}: ${v.id} (${v.impact}) ${target}: ${node.failureSummary.replace(/\s+/g, ' ')}`);
    }
  }
  console.log(`${name}: ${result.violations.length} rules with findings`);
}
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 768});
  await page.goto(url);
  await page.waitForFunction(() => window.quirellLauncher && window.quirellLauncher.phase === 'menu', {timeout: 120000});
  await audit(page, 'launcher');
  await page.click('#mnuAutor');
  await page.waitForSelector('#picSobre', {visible: true});
  await audit(page, 'launcher-panel');
  const trevalo = await browser.newPage();
  await trevalo.setViewport({width: 1024, height: 768});
  await trevalo.goto(new URL('trevalo/index.html?seed=3', url).href);
  await trevalo.waitForFunction(() => document.documentElement.dataset.ready === 'true', {timeout: 60000});
  await audit(trevalo, 'trevalo');
  await trevalo.click('#menu-mnuAccions');
  await trevalo.waitForSelector('#item-AccionsMarcar', {visible: true});
  await audit(trevalo, 'trevalo-menu');
  await trevalo.close(); // one Trevalo at a time in the suite
  // A phone: the touch layout.
  const phone = await browser.newPage();
  await phone.setViewport({width: 412, height: 915, isMobile: true, hasTouch: true});
  await phone.goto(new URL('trevalo/index.html?seed=3', url).href);
  await phone.waitForFunction(() => document.documentElement.dataset.ready === 'true', {timeout: 60000});
  await audit(phone, 'trevalo-phone');
} finally {
  await browser.close();
  child.kill();
}
if (failures) {
  console.log(`axe: ${failures} findings`);
  process.exit(1);
}
console.log('axe: no findings but the listed exceptions');
