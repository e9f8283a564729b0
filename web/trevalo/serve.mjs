// A static server for the built pages, on 127.0.0.1 only.
// Usage: node serve.mjs <folder> [port] [--policy]   (port 0 or none: any free port)
// Prints "http://127.0.0.1:PORT/" on its first line once it listens.
import {createServer} from 'node:http';
import {gzipSync} from 'node:zlib';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';

// --policy: also the suite's Content-Security-Policy and safety headers, as a school's server
// sends them (the test-only pages, with their inline scripts, are served without).
const args = process.argv.slice(2).filter((a) => a !== '--policy');
const withPolicy = process.argv.includes('--policy');
const root = resolve(args[0] || '.');
const port = Number(args[1] || 0);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.ttf': 'font/ttf', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
  '.pdf': 'application/pdf', '.jpg': 'image/jpeg', '.woff2': 'font/woff2',
  '.webmanifest': 'application/manifest+json',
  '.odt': 'application/vnd.oasis.opendocument.text', '.doc': 'application/msword',
  '.pps': 'application/vnd.ms-powerpoint',
  '.docx': 'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
};
// The suite's policy: nothing from elsewhere, no inline script, and of eval only what
// compiling WebAssembly needs. The README asks the same of a school's server.
const policy = ["default-src 'self'", "script-src 'self' 'wasm-unsafe-eval'", "style-src 'self'",
  "img-src 'self' data: blob:", "font-src 'self'", "connect-src 'self'", "worker-src 'self'",
  "manifest-src 'self'", "object-src 'none'", "base-uri 'self'", "form-action 'self'",
  "frame-ancestors 'none'"].join('; ');

// Compressed for a browser that takes it: the build's .gz copy when there is one (as a
// static server's gzip_static sends it), else compressed here.
const compressible = /^(text\/|application\/(wasm|json|manifest\+json)|font\/|image\/svg)/;

const server = createServer(async (req, res) => {
  try {
    const url = new URL(req.url, 'http://127.0.0.1');
    const path = decodeURIComponent(url.pathname);
    let file = normalize(join(root, path));
    // Nothing outside the folder.
    if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error(), {code: 'ENOENT'});
    let info = await stat(file);
    if (info.isDirectory()) {
      // A folder without its slash: the page's relative addresses need it.
      if (!url.pathname.endsWith('/')) {
        res.writeHead(301, {'Location': url.pathname + '/' + url.search, 'Content-Length': 0});
        res.end();
        return;
      }
      file = join(file, 'index.html');
      info = await stat(file);
    }
    const type = types[extname(file)] || 'application/octet-stream';
    const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': type,
      'Cache-Control': 'no-cache',
      'ETag': tag,
      'Last-Modified': info.mtime.toUTCString(),
      'Vary': 'Accept-Encoding',
      ...(withPolicy ? {'Content-Security-Policy': policy, 'X-Content-Type-Options': 'nosniff',
        'Referrer-Policy': 'no-referrer'} : {}),
    };
    if ((req.headers['if-none-match'] || '').split(/\s*,\s*/).includes(tag)) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    let body;
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && compressible.test(type)) {
      // A copy older than its file (the file edited by hand since the build) is not used.
      const copy = await stat(file + '.gz').catch(() => null);
      body = copy && copy.mtimeMs >= info.mtimeMs ? await readFile(file + '.gz') : null;
      if (!body) {
        const plain = await readFile(file);
        const packed = gzipSync(plain);
        body = packed.length < plain.length ? packed : plain;
      }
      if (body !== null && body.length && body[0] === 0x1f && body[1] === 0x8b) headers['Content-Encoding'] = 'gzip';
    } else {
      body = await readFile(file);
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  } catch (e) {
    res.writeHead(e.code === 'ENOENT' || e.code === 'ENOTDIR' ? 404 : 500,
      {'Content-Type': 'text/plain; charset=utf-8'});
    res.end('No trobat\n');
  }
});
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
