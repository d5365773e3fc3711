// node web/finish_site.mjs SITE_DIR WORKER_TEMPLATE
//
// The build's last step over the assembled site: writes the service
// worker (WORKER_TEMPLATE, web/service_worker.js, with the list of every
// file of the site and its SHA-256 filled in) and a brotli and a gzip
// copy of each file that compresses (FILE.br, FILE.gz, by Node's own
// zlib), which web/serve.mjs serves to browsers that take them. Writes
// only what changed, so that an unchanged file keeps its date (a
// validator of the server).
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const WORKER = 'service_worker.js';
const PLACEHOLDER = 'const BUILD = null;  // filled in by the build';
// Already compressed in themselves.
const STORED_AS_IS = /\.png$/;

const [siteDir, template] = process.argv.slice(2);
if (!siteDir || !template) {
  console.error('usage: node finish_site.mjs SITE_DIR WORKER_TEMPLATE');
  process.exit(2);
}

const isCopy = (name) => /\.(br|gz)$/.test(name);
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Writes `bytes` to `path` unless it holds them already.
function writeIfChanged(path, bytes) {
  try {
    if (readFileSync(path).equals(bytes)) return;
  } catch {
    // not there yet
  }
  writeFileSync(path, bytes);
}

const names = readdirSync(siteDir)
    .filter((name) => !isCopy(name) && name !== WORKER &&
            statSync(join(siteDir, name)).isFile())
    .sort();
const files = {};
for (const name of names) files[name] = sha256(readFileSync(join(siteDir, name)));
const version = sha256(names.map((name) => `${name} ${files[name]}\n`).join(''))
    .slice(0, 16);

const source = readFileSync(template, 'utf8');
if (!source.includes(PLACEHOLDER)) {
  console.error(`finish_site: ${template} has no line "${PLACEHOLDER}"`);
  process.exit(1);
}
writeIfChanged(join(siteDir, WORKER), Buffer.from(source.replace(
    PLACEHOLDER, `const BUILD = ${JSON.stringify({ version, files }, null, 2)};`)));

// The compressed copies, made again when their file is newer.
const served = [...names, WORKER];
for (const name of served) {
  if (STORED_AS_IS.test(name)) continue;
  const path = join(siteDir, name);
  const bytes = readFileSync(path);
  const copies = {
    br: () => brotliCompressSync(bytes, { params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }),
    gz: () => gzipSync(bytes, { level: 9 }),
  };
  for (const [suffix, compress] of Object.entries(copies)) {
    const copy = `${path}.${suffix}`;
    let fresh = false;
    try {
      fresh = statSync(copy).mtimeMs >= statSync(path).mtimeMs;
    } catch {
      // not there yet
    }
    if (!fresh) writeFileSync(copy, compress());
  }
}
// Copies whose file has gone.
for (const name of readdirSync(siteDir)) {
  if (isCopy(name) && !served.includes(name.replace(/\.(br|gz)$/, ''))) {
    rmSync(join(siteDir, name));
  }
}
console.log(`finish_site: build ${version}, ${names.length} files kept offline`);
