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

const [siteDir, scriptPath, outPath] = process.argv.slice(2);
if (!siteDir || !scriptPath || !outPath) {
  console.error('usage: node replay.mjs SITE_DIR FILE OUT');
  process.exit(2);
}

let script;
try {
  script = await readFile(scriptPath);
} catch {
  console.error(`glinter: cannot read ${scriptPath}`);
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
      console.error(`glinter: cannot write ${outPath}`);
      status = 2;
    }
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
