// Everything the page loads (the program, its script, the page's modules,
// its icons and GLINTER.DAT: every file of the site but the build's
// compressed copies of them), as served compressed, stays under 2 MB.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { after, before, it } from 'node:test';
import { request } from 'node:http';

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
