// A small static server for the browser build: the page, glinter.js,
// glinter.wasm and GLINTER.DAT, on 127.0.0.1 only. Compresses with gzip
// when the browser accepts it (as any web server would serve the game).
//
//   node web/serve.mjs SITE_DIR [PORT]     serve until stopped
//
// startServer() is also used by the replay command and the browser tests,
// which add files of their own (a replay script) under /_extra/.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
};

// Serves `siteDir`; `extra` maps a path under /_extra/ to bytes. Resolves
// to { server, url } once listening (port 0 picks a free one).
export function startServer(siteDir, { port = 0, extra = {} } = {}) {
  const root = resolve(siteDir);
  const gzipped = new Map();
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch {
      // A malformed address (a stray or broken %-escape).
      response.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad address');
      return;
    }
    let body;
    let type = 'application/octet-stream';
    if (path.startsWith('/_extra/') && extra[path.slice(8)] !== undefined) {
      body = Buffer.from(extra[path.slice(8)]);
      type = 'text/plain; charset=utf-8';
    } else {
      const file = normalize(join(root, path === '/' ? 'index.html' : path));
      if (!file.startsWith(root + '/')) {
        response.writeHead(403).end();
        return;
      }
      try {
        body = await readFile(file);
      } catch {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      type = TYPES[extname(file).toLowerCase()] || type;
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        const key = file + ':' + body.length;
        if (!gzipped.has(key)) gzipped.set(key, gzipSync(body, { level: 9 }));
        body = gzipped.get(key);
        response.setHeader('Content-Encoding', 'gzip');
      }
    }
    response.writeHead(200, {
      'Content-Type': type,
      'Content-Length': body.length,
      'Cache-Control': 'no-cache',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolveStart, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolveStart({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [siteDir, port = '8080'] = process.argv.slice(2);
  if (!siteDir) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const { url } = await startServer(siteDir, { port: Number(port) });
  console.log(`Glinter is served at ${url} - open it in a browser (Ctrl+C stops).`);
}
