// node web/replay.mjs SITE_DIR FILE OUT
//
// Replays the script FILE in the page inside headless Chromium and writes
// the trace to OUT, in the format of `glinter --headless --replay FILE
// --trace OUT`. Exits with the program's status; a script the page
// refuses gives the native program's message and status 2.
import { readFile, writeFile } from 'node:fs/promises';
import { launchChromium } from './browser.mjs';
import { replayInPage } from './page_replay.mjs';
import { startServer } from './serve.mjs';

// A file name as the native program's messages show it: in single quotes,
// a backslash, a quote and every control character escaped.
function quotedName(name) {
  const escaped = name.replace(/[\\'\x00-\x1f\x7f-\x9f]/g, (c) => {
    if (c === '\\' || c === "'") return `\\${c}`;
    if (c === '\n') return '\\n';
    if (c === '\t') return '\\t';
    if (c === '\r') return '\\r';
    const code = c.charCodeAt(0);
    // A C1 control as its UTF-8 bytes, as the native program writes it.
    const hex = code.toString(16).padStart(2, '0');
    return code >= 0x80 ? `\\xc2\\x${hex}` : `\\x${hex}`;
  });
  return `'${escaped}'`;
}

const [siteDir, scriptPath, outPath] = process.argv.slice(2);
if (!siteDir || !scriptPath || !outPath) {
  console.error('usage: node replay.mjs SITE_DIR FILE OUT');
  process.exit(2);
}

let script;
try {
  script = await readFile(scriptPath);
} catch {
  console.error(`glinter: cannot read ${quotedName(scriptPath)}`);
  process.exit(2);
}

const { server, url } = await startServer(siteDir, { extra: { 'replay': script } });
const browser = await launchChromium();
let status = 2;
try {
  const page = await browser.newPage();
  const result = await replayInPage(page, url, '/_extra/replay', scriptPath);
  process.stdout.write(result.stdout);
  process.stderr.write(result.stderr);
  status = result.status;
  if (result.trace !== null) {
    try {
      await writeFile(outPath, result.trace);
    } catch {
      console.error(`glinter: cannot write ${quotedName(outPath)}`);
      status = 2;
    }
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
