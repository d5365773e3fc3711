// Shared by the browser tests: where the builds are, the native headless
// program as the reference, a reader for its snapshots, and the steps
// every test of the page takes (serving it, opening the game, acting and
// waiting until the game waits again, storing files before it starts).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

import { launchChromium } from '../../web/browser.mjs';
import { startServer } from '../../web/serve.mjs';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const SITE = process.env.GLINTER_WEB_SITE || join(ROOT, 'build-web/site');
const NATIVE_BUILD = process.env.GLINTER_NATIVE_BUILD || join(ROOT, 'build');
export const NATIVE = join(NATIVE_BUILD, 'glinter');
export const DAT = join(NATIVE_BUILD, 'GLINTER.DAT');

// The game's page; the start fixes the colours, as a script's start line
// does, and the sound is the PC speaker's.
export const PAGE = 'index.html?start=2026-12-15T21:30:00&fm=no';

// The game's click and tap targets, in mouse driver units (X 0..639, Y 0..199).
export const MENU_PLAY = [200, 70];
export const MENU_HIGH_SCORES = [200, 145];
export const MENU_QUIT = [500, 100];
export const OPTIONS_PACE_1 = [120, 146];
export const OPTIONS_START = [310, 147];
export const OPTIONS_MENU = [460, 147];

// GLINTER.NHS: six records of a 17-byte NUL-ended name and a 16-bit
// little-endian score (1 is shown as 100): each `name`, the i-th scoring `scoreOf(i)`.
export function scoresTable(name, scoreOf = () => 0) {
  const table = Buffer.alloc(6 * 19);
  for (let i = 0; i < 6; ++i) {
    table.write(name, i * 19, 'latin1');
    table.writeUInt16LE(scoreOf(i), i * 19 + 17);
  }
  return table;
}

// Serves the site (with a blank page at _extra/blank and `extra`) and
// launches Chromium for the enclosing suite; `browser`, `server` and `url`
// are set from its first test on, and both are closed after its last.
export function servedBrowser({ extra = {} } = {}) {
  const served = {};
  before(async () => {
    ({ server: served.server, url: served.url } =
        await startServer(SITE, { extra: { blank: '', ...extra } }));
    served.browser = await launchChromium();
  });
  after(async () => {
    await served.browser?.close();
    served.server?.close();
  });
  return served;
}

// Resolves once the game waits for the player (a fresh start takes long).
export function untilWaiting(page) {
  return page.waitForFunction(() => window.glinter.lastEvent() === 'wait',
                              null, { polling: 20, timeout: 60000 });
}

// Opens the game's page from `url` in `page`; resolves once the game waits.
export async function openGame(page, url) {
  await page.goto(url + PAGE);
  await untilWaiting(page);
}

// The game opened from `url` in a fresh context of `options`: { context, page }.
export async function openGameIn(browser, url, options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await openGame(page, url);
  return { context, page };
}

// Puts `records` ([key, value], an array value as bytes) in the page's storage
// from servedBrowser's blank page at `url`, as an earlier visit would leave them.
export async function storeRecords(page, url, records) {
  await page.goto(url + '_extra/blank');
  await page.evaluate((entries) => new Promise((resolve, reject) => {
    const request = indexedDB.open('glinter', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('files');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction('files', 'readwrite');
      for (const [key, value] of entries) {
        transaction.objectStore('files').put(
            Array.isArray(value) ? new Uint8Array(value) : value, key);
      }
      transaction.oncomplete = () => { request.result.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  }), records);
}

// Puts `files` (name to bytes) in the page's storage before the game starts (storeRecords).
export function storeFiles(page, url, files) {
  return storeRecords(page, url,
                      Object.entries(files).map(([name, bytes]) => [name, Array.from(bytes)]));
}

// The bytes of the game's file `name` in the page's file system, as an array.
export function gameFile(page, name) {
  return page.evaluate((n) => Array.from(window.Module.FS.readFile('/glinter/' + n)), name);
}

// The page's machine time, in milliseconds.
export const machineMs = (page) => page.evaluate(() => window.glinter.machineMs());

// The tones (their numbers) the trace's tail holds from machine time `sinceMs` on.
export async function tonesSince(page, sinceMs) {
  const tail = await page.evaluate(() => window.glinter.traceTail());
  return [...tail.matchAll(/^([\d.]+) tone (\d+)$/gm)]
      .filter((m) => Number(m[1]) >= sinceMs).map((m) => Number(m[2]));
}

// Resolves after two display frames: the page has drawn and looked at its input since.
export const nextFrames = (page) => page.evaluate(() => new Promise((resolve) =>
  requestAnimationFrame(() => requestAnimationFrame(resolve))));

// Does `action`, then resolves once the trace has changed and the game waits for
// the player again (or, with `orEnd`, has ended); else fails saying where it stood.
export async function act(page, action, { orEnd = false } = {}) {
  const mark = await page.evaluate(() => window.glinter.traceChanges());
  await action();
  try {
    await page.waitForFunction(
        ([m, end]) => (end && window.glinter.result) ||
                      (window.glinter.traceChanges() > m && window.glinter.lastEvent() === 'wait'),
        [mark, orEnd], { polling: 20, timeout: 30000 });
  } catch (error) {
    const state = await page.evaluate(() => ({
      last: window.glinter.lastEvent(),
      at: window.glinter.lastEventMs(),
      now: window.glinter.machineMs(),
      wants: window.glinter.wants,
      recording: window.glinter.recording(),
      tail: window.glinter.traceTail().split('\n').slice(-60),
    }));
    // The session as a script, to replay natively and see where it went.
    const saved = join(tmpdir(), `glinter-web-unsettled-${process.pid}.replay`);
    writeFileSync(saved, state.recording);
    state.recording = state.recording.split('\n').slice(-40);
    throw new Error(`the game did not settle (session in ${saved}): ${JSON.stringify(state)}`,
                    { cause: error });
  }
}

// The screen canvas's box in the page, in CSS pixels.
export const screenBox = (page) => page.locator('#screen').boundingBox();

// The page's point { x, y } in the middle of driver position [x, y] on a canvas at `box`.
export function pagePoint(box, [x, y]) {
  return { x: box.x + (x / 2 + 0.5) / 320 * box.width,
           y: box.y + (y + 0.5) / 200 * box.height };
}

// Clicks at driver position `where` and waits for the game's answer (act's `options`).
export async function clickAt(page, where, options) {
  await act(page, async () => {
    const { x, y } = pagePoint(await screenBox(page), where);
    await page.mouse.click(x, y);
  }, options);
}

// Presses and releases the button where the pointer is, and waits for the answer.
export async function clickHere(page) {
  await act(page, async () => {
    await page.mouse.down();
    await page.mouse.up();
  });
}

// Clicks the start-up, then the title and the author where it was: the menu.
export async function toMenu(page) {
  await clickAt(page, [320, 100]);
  await clickHere(page);
  await clickHere(page);
}

// Runs `glinter --headless --replay` on `scriptText` in a fresh folder that
// holds GLINTER.DAT and `files` (name to bytes). `snapshots` are machine
// times in milliseconds. Returns { status, trace, stdout, snapshots:
// [{ width, height, rgba }] }.
export function replayNatively(scriptText, snapshots = [], files = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'glinter-web-test-'));
  try {
    copyFileSync(DAT, join(folder, 'GLINTER.DAT'));
    for (const [name, bytes] of Object.entries(files)) {
      writeFileSync(join(folder, name), bytes);
    }
    writeFileSync(join(folder, 'script.replay'), scriptText);
    const args = ['--headless', '--replay', 'script.replay', '--trace', 'out.trace'];
    snapshots.forEach((ms, i) => args.push('--snapshot', `${ms}:shot${i}.png`));
    let status = 0;
    let stdout = '';
    try {
      stdout = execFileSync(NATIVE, args, { cwd: folder, encoding: 'utf8' });
    } catch (error) {
      status = error.status;
      stdout = error.stdout;
    }
    return {
      status,
      stdout,
      trace: readFileSync(join(folder, 'out.trace'), 'utf8'),
      snapshots: snapshots.map((_, i) =>
        indexedPngToRgba(readFileSync(join(folder, `shot${i}.png`)))),
    };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The RGBA pixels of an 8-bit indexed PNG, as the game's snapshots are.
export function indexedPngToRgba(png) {
  let at = 8;
  let width = 0;
  let height = 0;
  let palette = null;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3) throw new Error('not 8-bit indexed');
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const row = y * (width + 1);
    if (raw[row] !== 0) throw new Error('filtered rows are not expected');
    for (let x = 0; x < width; ++x) {
      const index = raw[row + 1 + x];
      rgba.set([palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2], 255],
               (y * width + x) * 4);
    }
  }
  return { width, height, rgba };
}

// The page's whole live trace ({ count, tail }: window.glinter's
// traceCount() and traceTail()) against the native replay of the session's
// recording: the replay's trace is the page's, byte for byte, and then its
// end at the recording's end (no earlier than the last event).
export function assertReplayIsLiveTrace(nativeTrace, live) {
  const tail = live.tail;
  assert.equal(tail.split('\n').length - 1, live.count, 'the whole trace is in the tail');
  const at = nativeTrace.lastIndexOf('\n', nativeTrace.length - 2) + 1;
  const end = /^([\d.]+) end\n$/.exec(nativeTrace.slice(at));
  assert.ok(end, `the replay does not end with its end: ${nativeTrace.slice(at)}`);
  const before = nativeTrace.slice(0, at);
  if (before !== tail) {
    const a = before.split('\n');
    const b = tail.split('\n');
    let i = 0;
    while (i < a.length && a[i] === b[i]) ++i;
    assert.fail(`the replay's trace leaves the page's at line ${i + 1}:\n` +
                `  replay: ${a.slice(i, i + 3).join(' | ')}\n` +
                `  page:   ${b.slice(i, i + 3).join(' | ')}`);
  }
  const lastLine = tail.trimEnd().split('\n').at(-1) || '0 -';
  assert.ok(Number(end[1]) >= Number(lastLine.split(' ')[0]),
            `the end ${end[1]} is before the page's last event: ${lastLine}`);
}
