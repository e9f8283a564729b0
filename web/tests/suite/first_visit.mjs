// The first visit as a school's network carries it: the launcher's page opened once in a
// fresh Chromium, until its offline worker is active (its cache filled), at full speed and
// with Chromium's "Slow 3G" throttling on the page and on the worker. The bytes are
// counted on the wire by a relay in front of run.sh's server. A benchmark: it prints
// figures and checks none.
// Usage: node first_visit.mjs <suite folder>
import puppeteer from 'puppeteer-core';
import {spawn} from 'node:child_process';
import {mkdtemp, rm} from 'node:fs/promises';
import {createServer, connect} from 'node:net';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const suiteDir = resolve(process.argv[2] || join(here, '../../../build/web/suite'));
// DevTools' preset: 400 kbit/s down and up, 2 s of latency.
const SLOW_3G = {offline: false, latency: 2000, downloadThroughput: 50000, uploadThroughput: 50000};

function serve(folder) {
  return new Promise((ok, fail) => {
    const child = spawn(process.execPath, [join(here, '../../trevalo/serve.mjs'), folder, '0', '--policy'],
      {stdio: ['ignore', 'pipe', 'inherit']});
    child.on('error', fail);
    child.stdout.once('data', (d) => ok({port: Number(new URL(d.toString().trim().split('\n')[0]).port), child}));
  });
}

// A relay that counts what the server sends.
function relay(port) {
  const counted = {bytes: 0, connections: 0};
  const server = createServer((client) => {
    counted.connections++;
    const upstream = connect(port, '127.0.0.1');
    upstream.on('data', (d) => { counted.bytes += d.length; });
    client.pipe(upstream);
    upstream.pipe(client);
    const end = () => { client.destroy(); upstream.destroy(); };
    client.on('error', end);
    upstream.on('error', end);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok({server, counted, port: server.address().port})));
}

async function visit(throttled, origin) {
  const profile = await mkdtemp(join(tmpdir(), 'quirell-first-visit-'));
  const browser = await puppeteer.launch({headless: true, userDataDir: profile, executablePath: '/usr/bin/chromium',
    defaultViewport: {width: 1366, height: 768}, args: ['--no-sandbox']});
  const throttle = async (target) => {
    if (!throttled) return;
    const session = await target.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', SLOW_3G);
  };
  browser.on('targetcreated', (t) => { if (t.type() === 'service_worker') throttle(t).catch(() => {}); });
  try {
    const page = await browser.newPage();
    await throttle(page.target());
    const start = Date.now();
    await page.goto(origin.url, {waitUntil: 'load', timeout: 600000});
    const loaded = Date.now() - start;
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!(r && r.active && r.active.state === 'activated');
    }, {timeout: 900000, polling: 200});
    const cached = Date.now() - start;
    // What the page asked the worker to take from the browser's cache.
    await new Promise((r) => setTimeout(r, 1000));
    const entries = await page.evaluate(async () => {
      const keys = (await caches.keys()).filter((k) => k.startsWith('quirell-'));
      return keys.length ? (await (await caches.open(keys[0])).keys()).length : 0;
    });
    await page.close();
    return {loaded, cached, entries};
  } finally {
    await browser.close();
    await rm(profile, {recursive: true, force: true});
  }
}

const {port, child} = await serve(suiteDir);
try {
  for (const throttled of [false, true]) {
    const r = await relay(port);
    const result = await visit(throttled, {url: `http://127.0.0.1:${r.port}/`});
    r.server.close();
    console.log(`first visit${throttled ? ' on Slow 3G' : ''}: ${r.counted.bytes} bytes on the wire, ` +
      `page loaded in ${(result.loaded / 1000).toFixed(1)} s, offline cache ready in ` +
      `${(result.cached / 1000).toFixed(1)} s, ${result.entries} files cached`);
  }
} finally {
  child.kill();
}
