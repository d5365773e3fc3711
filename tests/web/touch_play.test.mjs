// A phone in the hand: a whole game by taps alone, in a phone's context
// (touch, no keyboard, 390x844 upright and on its side), from the
// start-up's tap to the name typed through the page's own field and the
// listing; the session recorded meanwhile replays headless to the very
// trace the page made; after Quit the page offers to play again.
import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';

import {
  MENU_HIGH_SCORES, MENU_PLAY, MENU_QUIT, OPTIONS_MENU, OPTIONS_PACE_1, OPTIONS_START, act,
  assertReplayIsLiveTrace, machineMs, openGame, pagePoint, replayNatively, scoresTable,
  screenBox, servedBrowser, storeFiles, tonesSince,
} from './harness.mjs';

// A phone's screen with no keyboard, upright and on its side.
const PHONES = {
  'upright': { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
               deviceScaleFactor: 3 },
  'on its side': { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true,
                   deviceScaleFactor: 3 },
};

// GLINTER.NHS: six scores of 1 (shown as 100), so that any score enters it.
const lowScoresTable = () => scoresTable('LOW', () => 1);

// The middle of each pad, blue to green, by the tone the game gives it.
const PAD_OF_TONE = { 500: [138, 69], 400: [256, 69], 300: [376, 69], 200: [498, 69] };
const WRONG_PAD = { 500: 400, 400: 500, 300: 500, 200: 500 };

for (const [held, phone] of Object.entries(PHONES)) {
  describe(`a whole game on a phone held ${held}, by taps alone`, () => {
    const served = servedBrowser();
    let context;
    let page;

    before(async () => {
      context = await served.browser.newContext(phone);
      page = await context.newPage();
    });

    async function tap(where) {
      const { x, y } = pagePoint(await screenBox(page), where);
      await page.touchscreen.tap(x, y);
    }
    const tapAt = (where) => act(page, () => tap(where));
    const wants = () => page.evaluate(() => window.glinter.wants);

    // Taps the player's prompt (a tap anywhere is a click) and waits for
    // the playback to end; returns the tones it played.
    async function tapPrompt() {
      const since = await machineMs(page);
      await tapAt([320, 190]);
      await page.waitForFunction(() => window.glinter.wants === 1, null, { timeout: 30000 });
      return tonesSince(page, since);
    }

    // Taps the player's prompt, waits for the playback, and answers it:
    // every colour right, then (when `miss`) a wrong pad for one more.
    // With `secondFinger`, the miss is a second finger's, while the first
    // rests on the picture beside the pads.
    async function playTurn({ rightTaps, miss, secondFinger = false }) {
      const played = await tapPrompt();
      assert.ok(played.length > 0 && played.every((t) => PAD_OF_TONE[t]), `tones: ${played}`);
      for (const tone of played.slice(0, rightTaps)) await tapAt(PAD_OF_TONE[tone]);
      const wrong = PAD_OF_TONE[WRONG_PAD[played[rightTaps]]];
      if (miss && secondFinger) {
        await act(page, () => twoFingers([20, 150], wrong));
      } else if (miss) {
        await tapAt(wrong);
      }
    }

    // A finger down at `rest`, a second one down at `tap`, both lifted.
    async function twoFingers(rest, tap) {
      const box = await screenBox(page);
      const point = (where, id) => ({ ...pagePoint(box, where), id });
      const cdp = await context.newCDPSession(page);
      await cdp.send('Input.dispatchTouchEvent',
                     { type: 'touchStart', touchPoints: [point(rest, 0)] });
      await cdp.send('Input.dispatchTouchEvent',
                     { type: 'touchStart', touchPoints: [point(rest, 0), point(tap, 1)] });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await cdp.detach();
    }

    let recording;
    let liveTrace;

    it('plays from the start-up tap to the listing, the name typed in the page\'s field', async () => {
      // An earlier visit's table of six low scores.
      await storeFiles(page, served.url, { 'GLINTER.NHS': lowScoresTable() });

      await openGame(page, served.url);
      // The help speaks of taps.
      assert.equal(await page.locator('#help-touch').isVisible(), true);
      assert.equal(await page.locator('#help-keys').isVisible(), false);
      await tapAt([320, 100]);  // the start-up's tap
      await tapAt([320, 100]);  // the title's
      await tapAt([320, 100]);  // the author's
      await tapAt(MENU_PLAY);
      await tapAt(OPTIONS_PACE_1);
      await tapAt(OPTIONS_START);

      // Round 1: the first colour right and the second missed; rounds 2 and
      // 3 missed at once. While the game waits for a colour the pads are the
      // targets and no text field shows.
      const [first] = await tapPrompt();
      assert.equal(await page.locator('#name').isVisible(), false);
      const tapped = await machineMs(page);
      await tapAt(PAD_OF_TONE[first]);
      // The pad answers at once with its own tone; the next playback follows.
      const [echo, ...again] = await tonesSince(page, tapped);
      assert.equal(echo, first, 'the tapped pad sounds its tone');
      assert.equal(again.length, 2, `the next playback: ${again}`);
      await tapAt(PAD_OF_TONE[again[0]]);
      await tapAt(PAD_OF_TONE[WRONG_PAD[again[1]]]);
      await playTurn({ rightTaps: 0, miss: true, secondFinger: true });
      await playTurn({ rightTaps: 0, miss: true });

      // The score enters the table: the game asks for a name, and the page
      // brings up its own field, focused, for the phone's keyboard.
      await page.waitForFunction(() => window.glinter.wants === 2, null, { timeout: 30000 });
      const field = page.locator('#name');
      assert.equal(await field.isVisible(), true);
      assert.equal(await field.evaluate((e) => e === document.activeElement), true);
      // A phone's keyboard gives text, not keys: a word, a letter erased,
      // one more, and its Enter.
      await act(page, () => page.keyboard.insertText('Bot'));
      await act(page, async () => {
        await field.evaluate((e) => { e.value = 'Bo'; e.dispatchEvent(new Event('input')); });
      });
      await act(page, () => page.keyboard.insertText('x'));
      const cdp = await context.newCDPSession(page);
      await cdp.send('Input.dispatchKeyEvent',
                     { type: 'rawKeyDown', key: 'Enter', code: '', windowsVirtualKeyCode: 13 });
      await cdp.send('Input.dispatchKeyEvent',
                     { type: 'keyUp', key: 'Enter', code: '', windowsVirtualKeyCode: 13 });
      // The entry ends: the field goes, the game-over picture waits for a tap.
      await page.waitForFunction(() => window.glinter.wants === 0 &&
                                 window.glinter.lastEvent() === 'wait', null, { timeout: 30000 });
      assert.equal(await field.isVisible(), false);
      await page.waitForFunction(() => window.glinter.pendingWrites === 0 &&
          new TextDecoder().decode(window.Module.FS.readFile('/glinter/GLINTER.NHS')).includes('BOX'),
                                 null, { polling: 50, timeout: 30000 });

      await tapAt([320, 100]);   // game over
      await tapAt(OPTIONS_MENU);
      await tapAt(MENU_HIGH_SCORES);
      ({ recording, liveTrace } = await page.evaluate(() => ({
        recording: window.glinter.recording(),
        liveTrace: { count: window.glinter.traceCount(), tail: window.glinter.traceTail() },
      })));
      // Every pad tap is a key in the recording (the second finger's too),
      // and no press on a pad; the first finger beside them pressed.
      const keys = [...recording.matchAll(/^[\d.]+ key (\d+) (\d+)$/gm)]
          .map((m) => [Number(m[1]), Number(m[2])]);
      const padKeys = keys.filter(([scan]) => scan >= 2 && scan <= 5);
      assert.equal(padKeys.length, 5);
      for (const [scan, character] of padKeys) assert.equal(character, '1234'.charCodeAt(scan - 2));
      assert.match(recording, /^[\d.]+ move 20 150\n[\d.]+ press left\n[\d.]+ key [2-5] /m);
      // The name's keys: B, O, T, Backspace, X, Enter.
      assert.deepEqual(keys.filter(([scan]) => scan < 2 || scan > 5).map(([scan]) => scan),
                       [0x30, 0x18, 0x14, 0x0E, 0x2D, 0x1C]);
    });

    it('replays the recorded touch session headless to the page\'s trace, byte for byte', () => {
      const native = replayNatively(recording, [], { 'GLINTER.NHS': lowScoresTable() });
      assert.equal(native.status, 0);
      // The recording ends now: the native trace is the page's, byte for
      // byte (the page's machine time is the replay's), then "end".
      assertReplayIsLiveTrace(native.trace, liveTrace);
      assert.ok(native.trace.includes(' write GLINTER.NHS 114\n'));
    });

    it('offers to play again after Quit', async () => {
      await tapAt([320, 100]);  // the first listing
      await tapAt([320, 100]);  // the second: back at the menu
      await tap(MENU_QUIT);
      const again = page.locator('#again');
      await again.waitFor({ state: 'visible', timeout: 30000 });
      const button = await again.boundingBox();
      const { width, height } = phone.viewport;
      assert.ok(button.x >= 0 && button.x + button.width <= width &&
                button.y >= 0 && button.y + button.height <= height, 'on the screen');
      await Promise.all([page.waitForEvent('load'), again.tap()]);
      // A fresh start, waiting for its first tap.
      await page.waitForFunction(() => window.glinter.lastEvent() === 'wait' &&
                                 !window.glinter.result && !/ press /.test(window.glinter.recording()),
                                 null, { polling: 20, timeout: 60000 });
    });
  });
}
