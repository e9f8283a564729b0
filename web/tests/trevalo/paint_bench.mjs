// A benchmark, not a check: Trevalo's page in the hottest gas at 343 particles with
// Chromium's CPU throttled (20× by default, as the slowest school devices), at 1024 × 749.
// Prints the paints' and ticks' figures over five seconds.
// Usage: node paint_bench.mjs <site folder> [rate]
import puppeteer from 'puppeteer-core';
import {spawn} from 'node:child_process';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [site, rateArg = '20'] = process.argv.slice(2);
const rate = Number(rateArg);
const server = spawn(process.execPath, [join(here, '../../trevalo/serve.mjs'), resolve(site), '0'],
  {stdio: ['ignore', 'pipe', 'inherit']});
const base = await new Promise((ok) => server.stdout.once('data', (d) => ok(String(d).trim())));
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
  args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []});
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 749});
  // The launcher's count file for 343 particles.
  await page.evaluateOnNewDocument(() => localStorage.setItem('quirell/Optim_boles.txt', ' .07\r\n 400\r\n'));
  await page.goto(base + 'trevalo/index.html?seed=15');
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', {timeout: 60000});
  await page.keyboard.press('Home');
  await page.waitForFunction(() => trevalo.stateLetter() === 'G' && trevalo.controls().bar.enabled, {timeout: 60000});
  const count = await page.evaluate(() => trevalo.particleCount());
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', {rate});
  const figures = await page.evaluate(() => new Promise((done) => {
    const paints = [];
    const ticks0 = trevaloStats.ticks, paints0 = trevaloStats.paints;
    let frames = 0;
    const t0 = performance.now();
    // Each paint's own time, from the page's running figure's inputs.
    const watch = setInterval(() => paints.push(trevaloStats.frameMs), 250);
    const step = (now) => {
      frames++;
      if (now - t0 < 5000) return requestAnimationFrame(step);
      clearInterval(watch);
      const seconds = (now - t0) / 1000;
      done({framesPerSecond: frames / seconds, paintsPerSecond: (trevaloStats.paints - paints0) / seconds,
        ticksPerSecond: (trevaloStats.ticks - ticks0) / seconds, paintMs: trevaloStats.frameMs,
        tickMs: trevaloStats.tickMs, flavour: trevaloStats.flavour});
    };
    requestAnimationFrame(step);
  }));
  const f = (v) => v.toFixed(2);
  console.log(`paint benchmark (${figures.flavour}, ${count} particles, CPU ${rate}× slower): ` +
    `${f(figures.paintMs)} ms a paint, ${f(figures.tickMs)} ms a tick, ${f(figures.paintsPerSecond)} paints/s, ` +
    `${f(figures.ticksPerSecond)} ticks/s, ${f(figures.framesPerSecond)} frames/s`);
} finally {
  await browser.close();
  server.kill();
}
