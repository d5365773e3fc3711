// A small static server for the browser build: the page, glinter.js,
// glinter.wasm and GLINTER.DAT, on 127.0.0.1 only, as a web server would
// serve the game: the brotli or gzip copy the build made of a file
// (FILE.br, FILE.gz, web/finish_site.mjs) when the browser takes it
// (compressed here, once, when the build made none), and validators on
// every file (an ETag of its bytes, its Last-Modified date), so that a
// repeat visit asks again but downloads nothing that did not change: an
// unchanged file is answered 304 Not Modified.
//
//   node web/serve.mjs SITE_DIR [PORT]     serve until stopped
//
// startServer() is also used by the replay command and the browser tests,
// which add files of their own (a replay script) under /_extra/.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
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
  '.webmanifest': 'application/manifest+json',
};

// The encodings a browser takes, best first, of those the build makes.
function acceptedEncodings(header = '') {
  const taken = new Set();
  for (const part of header.split(',')) {
    const [name, ...options] = part.trim().toLowerCase().split(';');
    const q = options.map((o) => /^\s*q=([\d.]+)/.exec(o)).find(Boolean);
    if (!q || Number(q[1]) > 0) taken.add(name);
  }
  return ['br', 'gzip'].filter((e) => taken.has(e));
}

// Whether a request's validators say the browser holds `etag` (or a file
// not changed since `modified`).
function notModified(request, etag, modified) {
  const match = request.headers['if-none-match'];
  if (match !== undefined) {
    return match.split(',').some((tag) => {
      const t = tag.trim().replace(/^W\//, '');
      return t === '*' || t === etag;
    });
  }
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

// Serves `siteDir`; `extra` maps a path under /_extra/ to bytes. Resolves
// to { server, url } once listening (port 0 picks a free one).
export function startServer(siteDir, { port = 0, extra = {} } = {}) {
  const root = resolve(siteDir);
  // A file's representations as sent, by path, date, size and encoding.
  const made = new Map();

  // The body of `file` in `encoding` ('br', 'gzip' or '' for none) with
  // its ETag, or null when the build made no copy in that encoding.
  async function representation(file, info, encoding) {
    const key = `${file}:${info.mtimeMs}:${info.size}:${encoding}`;
    if (made.has(key)) return made.get(key);
    let body = null;
    if (encoding === '') {
      body = await readFile(file);
    } else {
      try {
        // A copy older than its file is of an earlier build: not used.
        const copy = file + (encoding === 'br' ? '.br' : '.gz');
        if ((await stat(copy)).mtimeMs < info.mtimeMs) throw new Error('stale');
        body = await readFile(copy);
      } catch {
        // No copy: compressed here, for gzip (PNGs are left as they are).
        if (encoding === 'gzip' && extname(file) !== '.png') {
          body = gzipSync(await readFile(file), { level: 9 });
        }
      }
    }
    const found = body && {
      body,
      etag: '"' + createHash('sha256').update(body).digest('base64url').slice(0, 22) +
            (encoding ? '-' + encoding : '') + '"',
    };
    made.set(key, found);
    return found;
  }

  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch {
      // A malformed address (a stray or broken %-escape).
      response.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad address');
      return;
    }
    if (path.startsWith('/_extra/') && extra[path.slice(8)] !== undefined) {
      const body = Buffer.from(extra[path.slice(8)]);
      response.writeHead(200, {
        'Content-Type': 'text/plain; charset=utf-8',
        'Content-Length': body.length,
        'Cache-Control': 'no-store',
      });
      response.end(request.method === 'HEAD' ? undefined : body);
      return;
    }
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root + '/')) {
      response.writeHead(403).end();
      return;
    }
    let info;
    let chosen = null;
    let encoding = '';
    try {
      info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      for (const e of acceptedEncodings(request.headers['accept-encoding'])) {
        chosen = await representation(file, info, e);
        if (chosen) {
          encoding = e;
          break;
        }
      }
      if (!chosen) chosen = await representation(file, info, '');
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const headers = {
      'Content-Type': TYPES[extname(file).toLowerCase()] || 'application/octet-stream',
      // Kept, but asked for again at every use: the answer is a 304
      // when nothing changed.
      'Cache-Control': 'no-cache',
      'ETag': chosen.etag,
      'Last-Modified': new Date(info.mtimeMs).toUTCString(),
      'Vary': 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    if (notModified(request, chosen.etag, info.mtimeMs)) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = chosen.body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : chosen.body);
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
