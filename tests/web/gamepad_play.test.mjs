// A whole session in the page with a gamepad alone: navigator.getGamepads
// answers with a scripted pad of the standard layout, whose buttons and
// stick the test moves as a player would. The pad clicks through the
// start-up and the intro, steers the arrow to Play and START, plays one
// colour right and one wrong, quits with Start and A, spells a name on
// the dial, looks at the high scores and quits. The name is stored, and
// the session's recording (what the pad became: moves, clicks, keys)
// replays natively to the same table and the same end.
import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';

import {
  act, gameFile, machineMs, nextFrames, openGame, replayNatively, scoresTable, servedBrowser,
  storeFiles, tonesSince,
} from './harness.mjs';

// The standard layout's button numbers.
const A = 0;
const X = 2;
const Y = 3;
const START = 9;
const UP = 12;
const DOWN = 13;
const RIGHT = 15;
// The face button of each pad, left to right, by its speaker tone.
const BUTTON_OF_TONE = { 500: X, 400: Y, 300: A, 200: 1 };  // 1: B

// The game's click areas (mouse units, bounds inclusive).
const MENU_PLAY = [94, 64, 461, 81];
const MENU_HIGH_SCORES = [94, 136, 461, 153];
const MENU_QUIT = [474, 64, 544, 153];
const OPTIONS_START = [285, 142, 351, 152];
const OPTIONS_EXIT = [405, 142, 518, 152];

// A table that any point enters.
const tableOfNobodies = () => scoresTable('NOBODY');

// Stands in for the browser's gamepads: one pad, whose state the test
// sets through window.testPad.
function installScriptedPad() {
  const pad = {
    id: 'Scripted pad (STANDARD GAMEPAD)',
    index: 0,
    connected: true,
    mapping: 'standard',
    timestamp: 0,
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    axes: [0, 0, 0, 0],
  };
  window.testPad = {
    set(button, down) {
      pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp = performance.now();
    },
    stick(x, y) {
      pad.axes = [x, y, 0, 0];
      pad.timestamp = performance.now();
    },
  };
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value: () => [pad, null, null, null],
  });
}

describe('a gamepad in the browser', () => {
  const served = servedBrowser();
  let page;

  before(async () => {
    page = await served.browser.newPage({ viewport: { width: 800, height: 700 } });
    await page.addInitScript(installScriptedPad);
  });

  // Two display frames: the page has looked at the pad since.
  const frames = () => nextFrames(page);

  async function tap(button) {
    await page.evaluate((b) => window.testPad.set(b, true), button);
    await frames();
    await page.evaluate((b) => window.testPad.set(b, false), button);
    await frames();
  }

  const press = (button) => act(page, () => tap(button));

  // Where the arrow is: the last move the session made, or the driver's
  // home.
  async function arrow() {
    const recording = await page.evaluate(() => window.glinter.recording());
    const moves = [...recording.matchAll(/^[\d.]+ move (\d+) (\d+)$/gm)];
    const last = moves.at(-1);
    return last ? [Number(last[1]), Number(last[2])] : [320, 100];
  }

  // Steers the arrow with the stick into `area`, then lets go.
  async function steerInto([x1, y1, x2, y2]) {
    const tx = (x1 + x2) / 2;
    const ty = (y1 + y2) / 2;
    for (let step = 0; step < 2000; ++step) {
      const [x, y] = await arrow();
      const dx = (tx - x) / 2;  // in pixels: X is two units a pixel
      const dy = ty - y;
      const distance = Math.hypot(dx, dy);
      if (distance <= 3) break;
      const push = Math.min(1, Math.max(0.5, distance / 20));
      await page.evaluate(([sx, sy]) => window.testPad.stick(sx, sy),
                          [dx / distance * push, dy / distance * push]);
      await frames();
    }
    await page.evaluate(() => window.testPad.stick(0, 0));
    await frames();
    const [x, y] = await arrow();
    assert.ok(x >= x1 && x <= x2 && y >= y1 && y <= y2,
              `the arrow stopped at ${x},${y}, not in ${[x1, y1, x2, y2]}`);
  }

  // The buttons of the colours played since machine time `sinceMs`.
  const played = async (sinceMs) =>
    (await tonesSince(page, sinceMs)).map((tone) => BUTTON_OF_TONE[tone]);

  it('plays a whole session, from the start-up click to Quit, and stores the name', async () => {
    await storeFiles(page, served.url, { 'GLINTER.NHS': tableOfNobodies() });
    await openGame(page, served.url);

    // The start-up's click, the title's and the author's: A.
    for (let i = 0; i < 3; ++i) await press(A);
    await steerInto(MENU_PLAY);
    await press(A);
    await steerInto(OPTIONS_START);
    await press(A);

    // Round 1: the prompt, the colour played, then a wrong one.
    let since = await machineMs(page);
    await press(A);
    const [first] = await played(since);
    assert.ok(first !== undefined, 'no colour was played');
    await press(first);
    await press(first === X ? Y : X);
    // Round 2: Start asks to quit, A says yes.
    since = await machineMs(page);
    await press(A);
    assert.ok((await played(since)).length > 0);
    await press(START);
    await press(A);

    // The name on the dial: G (seven up), on to the next, P (twelve down:
    // a space, Z, Y, ... P), then Start.
    // Moving on types nothing, and the space first shown in the new cell
    // looks as the empty cell did: neither changes the picture.
    for (let i = 0; i < 7; ++i) await press(UP);
    await tap(RIGHT);
    await tap(DOWN);
    for (let i = 0; i < 11; ++i) await press(DOWN);
    await press(START);

    // The game-over picture; options: back to the menu; the high scores,
    // both tables; Quit.
    await press(A);
    await steerInto(OPTIONS_EXIT);
    await press(A);
    await steerInto(MENU_HIGH_SCORES);
    await press(A);
    await press(A);
    await press(A);
    await steerInto(MENU_QUIT);
    await tap(A);
    await page.waitForFunction(() => window.glinter.result !== null, null,
                               { polling: 20, timeout: 30000 });

    const result = await page.evaluate(() => window.glinter.result);
    assert.equal(result.status, 0);
    // Sound begins only at a click or a key: the page says so.
    assert.match(await page.locator('#status').textContent(),
                 /for sound, click the picture or press a key/);
    const table = Buffer.from(await gameFile(page, 'GLINTER.NHS'));
    assert.equal(table.toString('latin1', 0, 3), 'GP\0');
    assert.equal(table.readUInt16LE(17), 1);

    // The recording holds what the pad became, and replays to the same
    // table and the same end.
    const recording = await page.evaluate(() => window.glinter.recording());
    const words = new Set([...recording.matchAll(/^[\d.]+ (\w+)/gm)].map((m) => m[1]));
    assert.deepEqual([...words].sort(), ['end', 'key', 'move', 'press', 'release']);
    const native = replayNatively(recording, [], { 'GLINTER.NHS': tableOfNobodies() });
    assert.equal(native.status, 0);
    assert.match(native.trace, /^[\d.]+ exit 0$/m);
    assert.ok(native.trace.includes(' write GLINTER.NHS 114'));
  });
});
