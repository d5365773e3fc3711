// The player's keyboard layout in the page: whole games played with the
// KeyboardEvents a French (AZERTY) and a German (QWERTZ) keyboard send,
// each key's `code` (its place) and `key` (what the layout types there).
// The pads are the digit row's keys whatever they show, the quit prompt's
// Y is the key that shows Y, and the name typed is the name stored.
import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';

import {
  MENU_PLAY, OPTIONS_START, act, clickAt, clickHere, machineMs, openGame, scoresTable,
  servedBrowser, storeFiles, toMenu, tonesSince,
} from './harness.mjs';

// GLINTER.NHS: six entries scoring 0, so that one point enters the table.
const zeroScoresTable = () => scoresTable('LO');

// [code, key] of each key pressed. A letter key's `key` is what the layout
// types; a dead key says "Dead", and the letter after it its accented
// form.
const LAYOUTS = [
  {
    name: 'French (AZERTY)',
    pads: [['Digit1', '&'], ['Digit2', '\u00e9'], ['Digit3', '"'], ['Digit4', "'"]],
    yes: ['KeyY', 'y'],
    typed: [['KeyQ', 'a'], ['KeyW', 'z'], ['KeyA', 'q'], ['KeyZ', 'w'],
            ['Semicolon', 'm'], ['KeyM', ','], ['Quote', '\u00f9'],
            ['BracketLeft', 'Dead'], ['KeyE', '\u00ea']],
    stored: 'AZQWMUE',
  },
  {
    name: 'German (QWERTZ)',
    pads: [['Digit1', '1'], ['Digit2', '2'], ['Digit3', '3'], ['Digit4', '4']],
    yes: ['KeyZ', 'y'],
    typed: [['KeyY', 'z'], ['KeyZ', 'y'], ['BracketLeft', '\u00fc'],
            ['Semicolon', '\u00f6'], ['Quote', '\u00e4'], ['Minus', '\u00df'],
            ['Slash', '-']],
    stored: 'ZYUOA',
  },
];

describe('keyboard layouts in the browser', () => {
  const served = servedBrowser();
  let page;
  let cdp;

  before(async () => {
    page = await served.browser.newPage({ viewport: { width: 800, height: 700 } });
    cdp = await page.context().newCDPSession(page);
  });

  // A key as the browser gets it from the keyboard: a trusted event with
  // the place and the character the layout gives.
  async function press([code, key]) {
    const text = [...key].length === 1 ? key : '';
    await cdp.send('Input.dispatchKeyEvent',
                   { type: text ? 'keyDown' : 'rawKeyDown', code, key, text });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', code, key });
  }
  const keyAct = (codeAndKey) => act(page, () => press(codeAndKey));

  // The pad (0..3) of each tone played since machine time `sinceMs`.
  const PAD_OF_TONE = { 500: 0, 400: 1, 300: 2, 200: 3 };
  const padsPlayed = async (sinceMs) =>
    (await tonesSince(page, sinceMs)).map((tone) => PAD_OF_TONE[tone]);

  for (const layout of LAYOUTS) {
    it(`stores the name a player types on a ${layout.name} keyboard`, async () => {
      await storeFiles(page, served.url, { 'GLINTER.NHS': zeroScoresTable() });
      await openGame(page, served.url);
      await toMenu(page);
      await clickAt(page, MENU_PLAY);
      await clickAt(page, OPTIONS_START);
      const since = await machineMs(page);
      await clickHere(page);      // the player's prompt: the playback
      const [first] = await padsPlayed(since);
      assert.ok(first !== undefined, 'no colour played');
      await keyAct(layout.pads[first]);   // right: the next playback
      await keyAct(['Escape', 'Escape']); // the quit prompt
      await keyAct(layout.yes);           // yes: the name entry
      // The name, typed ahead (keys the game ignores change nothing on
      // screen), and Enter.
      for (const codeAndKey of layout.typed) await press(codeAndKey);
      await press(['Enter', 'Enter']);
      const stored = await page.waitForFunction(() => {
        const { FS } = window.Module;
        const table = FS.readFile('/glinter/GLINTER.NHS');
        if (table[17] === 0 && table[18] === 0) return null;  // not yet
        return new TextDecoder().decode(table.subarray(0, table.indexOf(0)));
      }, null, { polling: 50, timeout: 30000 });
      assert.equal(await stored.jsonValue(), layout.stored);
      const recording = await page.evaluate(() => window.glinter.recording());
      // The pad as its digit key, Y as scan code 21.
      assert.match(recording, new RegExp(`^[\\d.]+ key ${first + 2} \\d+$`, 'm'));
      assert.match(recording, /^[\d.]+ key 21 \d+$/m);
    });
  }
});
