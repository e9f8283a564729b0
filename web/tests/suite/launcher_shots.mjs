// Screenshots of the launcher's menu page at phone, tablet and desktop sizes, with where
// its parts lie: for looking at, not a check.
// Usage: node launcher_shots.mjs <suite folder> <shots folder> <prefix>
import puppeteer from 'puppeteer-core';
import {spawn} from 'node:child_process';
import {mkdir} from 'node:fs/promises';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [suiteDir, shotsDir, prefix = 'launcher'] = process.argv.slice(2);
const sizes = [[412, 915, true], [768, 1024, true], [1366, 768, false], [1920, 1080, false], [2560, 1440, false]];
const child = spawn(process.execPath, [join(here, '../../trevalo/serve.mjs'), resolve(suiteDir), '0', '--policy'],
  {stdio: ['ignore', 'pipe', 'inherit']});
const url = await new Promise((ok) => child.stdout.once('data', (d) => ok(d.toString().trim().split('\n')[0])));
await mkdir(shotsDir, {recursive: true});
const browser = await puppeteer.launch({headless: true, executablePath: '/usr/bin/chromium', args: ['--no-sandbox']});
try {
  for (const [width, height, touch] of sizes) {
    const page = await browser.newPage();
    await page.setViewport({width, height, isMobile: touch, hasTouch: touch});
    await page.goto(url);
    await page.waitForFunction(() => window.quirellLauncher && window.quirellLauncher.phase === 'menu', {timeout: 120000});
    await new Promise((r) => setTimeout(r, 500));
    const boxes = await page.evaluate(() => ['client', 'Caja', 'lblTitol', 'lblFi'].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return `${id} ${Math.round(r.width)}x${Math.round(r.height)}+${Math.round(r.left)}+${Math.round(r.top)}`;
    }).join(', '));
    const file = join(shotsDir, `${prefix}-${width}x${height}.png`);
    await page.screenshot({path: file});
    console.log(file, boxes);
    await page.close();
  }
} finally {
  await browser.close();
  child.kill();
}
