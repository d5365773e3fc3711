// Everything the page loads (the program, its script, the page's modules,
// its icons and GLINTER.DAT: every file of the site but the build's
// compressed copies of them), as served compressed, stays under 2 MB.
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { startServer } from '../../web/serve.mjs';
import { SITE } from './harness.mjs';

const FILES = readdirSync(SITE).filter((name) => !/\.(br|gz)$/.test(name));

let server;
let url;
before(async () => ({ server, url } = await startServer(SITE)));
after(() => server?.close());

function compressedSize(path) {
  return new Promise((resolve, reject) => {
    request(url + path, { headers: { 'Accept-Encoding': 'gzip, deflate, br' } }, (response) => {
      let bytes = 0;
      response.on('data', (chunk) => { bytes += chunk.length; });
      response.on('end', () => resolve({ status: response.statusCode,
                                         encoding: response.headers['content-encoding'],
                                         bytes }));
    }).on('error', reject).end();
  });
}

it('weighs under 2 MB compressed, GLINTER.DAT included', async () => {
  let total = 0;
  for (const required of ['index.html', 'page.js', 'glinter.js', 'glinter.wasm', 'GLINTER.DAT']) {
    assert.ok(FILES.includes(required), required);
  }
  for (const file of FILES) {
    const { status, encoding, bytes } = await compressedSize(file);
    assert.equal(status, 200, file);
    // PNGs are compressed in themselves.
    assert.equal(encoding, file.endsWith('.png') ? undefined : 'br', file);
    total += bytes;
  }
  assert.ok(total < 2 * 1024 * 1024, `${total} bytes`);
});

// What the server sends: the build's brotli or gzip copy as the browser
// asks, byte for byte the file once decoded, and validators that answer
// a repeat request for an unchanged file with 304 and no body, and a
// changed one with the new file.
describe('the server\'s copies and validators', () => {
  let dir;
  let local;
  let address;
  before(async () => {
    dir = mkdtempSync(join(tmpdir(), 'glinter-served-'));
    cpSync(SITE, dir, { recursive: true, preserveTimestamps: true });
    ({ server: local, url: address } = await startServer(dir));
  });
  after(() => {
    local?.close();
    rmSync(dir, { recursive: true, force: true });
  });

  function get(path, headers = {}) {
    return new Promise((resolve, reject) => {
      request(address + path, { headers }, (response) => {
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () => resolve({ status: response.statusCode,
                                           headers: response.headers,
                                           body: Buffer.concat(chunks) }));
      }).on('error', reject).end();
    });
  }
  const DECODE = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (b) => b };

  const ENCODINGS = [
    { accept: 'gzip, deflate, br', encoding: 'br' },
    { accept: 'gzip', encoding: 'gzip' },
    { accept: 'br;q=0, gzip;q=0.5', encoding: 'gzip' },
    { accept: '', encoding: undefined },
  ];
  for (const { accept, encoding } of ENCODINGS) {
    it(`Accept-Encoding "${accept}": ${encoding || 'the file as it is'}, the same bytes`, async () => {
      for (const file of ['glinter.wasm', 'index.html', 'service_worker.js']) {
        const { status, headers, body } = await get(file, { 'Accept-Encoding': accept });
        assert.equal(status, 200);
        assert.equal(headers['content-encoding'], encoding, file);
        assert.equal(headers.vary, 'Accept-Encoding');
        assert.ok(DECODE[encoding](body).equals(readFileSync(join(dir, file))), file);
      }
    });
  }

  it('answers an unchanged file 304 by its ETag or its date, a changed one 200', async () => {
    const ask = { 'Accept-Encoding': 'br' };
    const first = await get('style.css', ask);
    assert.ok(first.headers.etag && first.headers['last-modified']);
    const byTag = await get('style.css', { ...ask, 'If-None-Match': first.headers.etag });
    assert.equal(byTag.status, 304);
    assert.equal(byTag.body.length, 0);
    const byDate = await get('style.css', { ...ask,
                                            'If-Modified-Since': first.headers['last-modified'] });
    assert.equal(byDate.status, 304);

    appendFileSync(join(dir, 'style.css'), '/* changed */\n');
    // (Not rebuilt: the build's copy is older than the file, and not sent.)
    const changed = await get('style.css', { ...ask, 'If-None-Match': first.headers.etag });
    assert.equal(changed.status, 200);
    assert.notEqual(changed.headers.etag, first.headers.etag);
    assert.ok(DECODE[changed.headers['content-encoding']](changed.body)
        .equals(readFileSync(join(dir, 'style.css'))));
  });
});
