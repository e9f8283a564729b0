// The suite's own server (the one ./run.sh web uses), on a free port, for the browser checks.
import {spawn} from 'node:child_process';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

// Resolves to {url, stop}; stop() resolves once the server has ended.
export function serve(folder) {
  return new Promise((ok, fail) => {
    const child = spawn(process.execPath, [join(here, '../../trevalo/serve.mjs'), folder, '0', '--policy'], {stdio: ['ignore', 'pipe', 'inherit']});
    child.on('error', fail);
    child.once('exit', (code) => fail(new Error(`the server for ${folder} ended (${code})`)));
    child.stdout.once('data', (d) => {
      const url = d.toString().trim().split('\n')[0];
      let stopped = null;
      const stop = () => (stopped ??= new Promise((r) => { child.once('exit', r); child.kill(); }));
      ok({url, stop});
    });
  });
}
