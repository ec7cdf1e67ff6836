// What the browser test and the benchmark page share: a static server of the
// built page on the loopback, and Debian's chromium driven by playwright-core,
// headless, with a fresh profile and no way out but to that server.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize, sep} from 'node:path';
import {chromium} from 'playwright-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves the files of `folder` on 127.0.0.1 at a free port; resolves to the
// server and its address.
export function serveFolder(folder) {
  const root = normalize(folder) + sep;
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    let ok = file.startsWith(root);
    try {
      ok = ok && statSync(file).isFile();
    } catch {
      ok = false;
    }
    if (!ok) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-store'});
    response.end(readFileSync(file));
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => {
    resolve({server, origin: `http://127.0.0.1:${server.address().port}`});
  }));
}

function chromiumOnPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], {encoding: 'utf8'}).trim();
    } catch {
      // not this name
    }
  }
  throw new Error('no chromium on PATH: apt-get install chromium');
}

// A fresh profile in a temporary folder; every request that is not for
// `origin` is refused and remembered in `refused`.
export async function openBrowser(origin, downloads) {
  const profile = mkdtempSync(join(tmpdir(), 'tilewright-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(),
    headless: true,
    // The sandbox cannot start as root; anyone else keeps it.
    chromiumSandbox: process.getuid() !== 0,
    args,
    acceptDownloads: true,
    downloadsPath: downloads,
    viewport: {width: 1000, height: 700},
  });
  const refused = [];
  await context.route('**/*', route => {
    const url = route.request().url();
    if (url.startsWith(origin + '/')) return route.continue();
    refused.push(url);
    return route.abort();
  });
  const close = async () => {
    await context.close();
    rmSync(profile, {recursive: true, force: true});
  };
  return {context, refused, close};
}
