// Live play in the page, driven by real pointer and key events through
// the browser (not the replay mode): the clicks reach the start-up, the
// menu and the options, a game starts and takes a colour key; the canvas
// then holds exactly the headless picture of that moment, and the
// session's recording replays headless to the very trace the page made. A
// high score entered there is still listed after the page is reloaded.
import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';

import {
  MENU_HIGH_SCORES, MENU_PLAY, OPTIONS_PACE_1, OPTIONS_START, act, assertReplayIsLiveTrace,
  clickAt, clickHere, gameFile, machineMs, openGame, replayNatively, scoresTable, servedBrowser,
  storeFiles, toMenu, tonesSince, untilWaiting,
} from './harness.mjs';

// GLINTER.NHS: six scores of 1 (shown as 100).
const lowScoresTable = () => scoresTable('LOW', () => 1);

// The page's start fixes the colours: blue, blue in round 1, yellow in
// round 2, blue in round 3.
describe('live play in the browser', () => {
  const served = servedBrowser();
  let page;

  before(async () => {
    page = await served.browser.newPage({ viewport: { width: 800, height: 700 } });
  });

  const key = (code) => act(page, () => page.keyboard.press(code));

  // The colour keys, by the speaker tone of their pad (blue, red, yellow,
  // green), and the keys of the colours the last playback showed, read
  // from the tones it played since the prompt's click at `sinceMs`.
  const KEY_OF_TONE = { 500: 'Digit1', 400: 'Digit2', 300: 'Digit3', 200: 'Digit4' };
  const playedKeys = async (sinceMs) =>
    (await tonesSince(page, sinceMs)).map((tone) => KEY_OF_TONE[tone]);
  const wrongKey = (right) => (right === 'Digit1' ? 'Digit2' : 'Digit1');

  // Clicks the player's prompt and waits for the playback to end; returns
  // the keys of the colours played.
  async function playRoundPrompt() {
    const since = await machineMs(page);
    await clickHere(page);
    const keys = await playedKeys(since);
    assert.ok(keys.length > 0 && keys.every(Boolean), `tones: ${keys}`);
    return keys;
  }

  // What the page shows now, the machine time, the session so far and
  // its live trace.
  const capture = () => page.evaluate(() => ({
    picture: window.glinter.readPicture(),
    ms: window.glinter.machineMs(),
    recording: window.glinter.recording(),
    live: { count: window.glinter.traceCount(), tail: window.glinter.traceTail() },
  }));

  function assertSamePicture(shown, snapshot) {
    assert.equal(shown.length, snapshot.rgba.length);
    let differing = 0;
    for (let i = 0; i < shown.length; ++i) {
      if (shown[i] !== snapshot.rgba[i]) ++differing;
    }
    assert.equal(differing, 0, `${differing} bytes of the picture differ`);
  }

  it('clicks and keys start a game and key a colour; the canvas is the headless picture, the trace the headless trace', async () => {
    // A table of six low scores, so that the two points of this game
    // enter it.
    await storeFiles(page, served.url, { 'GLINTER.NHS': lowScoresTable() });
    await openGame(page, served.url);
    await toMenu(page);
    await clickAt(page, MENU_PLAY);
    await clickAt(page, OPTIONS_PACE_1);
    await clickAt(page, OPTIONS_START);
    const [first] = await playRoundPrompt();
    await key(first);           // the right colour: the next playback runs
    const shown = await capture();
    const keyLine = /^([\d.]+) key ([2-5]) (\d+)$/m.exec(shown.recording);
    assert.ok(keyLine, 'the key reached the machine');
    assert.equal(Number(keyLine[3]), '1234'.charCodeAt(Number(keyLine[2]) - 2));

    // The page shows the picture of the session's end: a snapshot just
    // after it is taken there.
    const native = replayNatively(shown.recording, [shown.ms + 1]);
    assert.equal(native.status, 0);
    assert.match(native.trace, /^[\d.]+ mode 13$/m);
    // The key lit the pad with its tone.
    const keyMs = Number(keyLine[1]);
    const tones = [...native.trace.matchAll(/^([\d.]+) tone \d+$/gm)]
        .map((m) => Number(m[1]));
    assert.ok(tones.some((t) => t >= keyMs), 'no tone after the key');
    assertSamePicture(shown.picture, native.snapshots[0]);
    assertReplayIsLiveTrace(native.trace, shown.live);

    // The first click started the sound; the pads were heard. From event
    // to device (the engine's fixed delay, the chunks queued for the
    // audio thread, the browser's buffer and the device's) stays under
    // 50 ms.
    const audio = await page.evaluate(() => ({
      state: window.glinter.audio.state(),
      path: window.glinter.audio.path,
      peak: window.glinter.audio.peak,
      ...window.glinter.audio.latency(),
    }));
    assert.equal(audio.state, 'running');
    assert.equal(audio.path, 'worklet');
    assert.ok(audio.peak > 0.05, `peak ${audio.peak}`);
    assert.ok(audio.engineMs + audio.bufferMs + audio.browserMs + audio.deviceMs < 50,
              JSON.stringify(audio));
  });

  it('plays each tone through the worklet on the sample of its machine time', async () => {
    // The playback's tones are in the trace; the mixer's output, as the
    // page rendered it, starts a sound at each (its first loud sample
    // after a silence, a third of a millisecond early at most for the
    // band-limited edge), and the worklet plays those very samples.
    const tail = await page.evaluate(() => window.glinter.traceTail());
    const toneMs = [...tail.matchAll(/^([\d.]+) tone \d+$/gm)].map((m) => Number(m[1]));
    await page.waitForFunction(() => {
      const { renderedOnsets, played } = window.glinter.audio;
      return renderedOnsets.length > 0 && played > renderedOnsets.at(-1)[0];
    }, null, { polling: 20, timeout: 10000 });
    const { renderedOnsets, playedOnsets } = await page.evaluate(() => ({
      renderedOnsets: window.glinter.audio.renderedOnsets,
      playedOnsets: window.glinter.audio.playedOnsets,
    }));
    const sinceTones = renderedOnsets.filter(([, ms]) => ms >= toneMs[0] - 1);
    assert.ok(sinceTones.length >= 2, JSON.stringify({ renderedOnsets, toneMs }));
    for (const [sample, ms] of sinceTones) {
      const nearest = Math.min(...toneMs.map((t) => Math.abs(t - ms)));
      assert.ok(nearest <= 1, `onset at sample ${sample} plays ${ms} ms, ` +
                `${nearest} ms from the nearest tone: ${toneMs}`);
      assert.ok(playedOnsets.includes(sample),
                `the worklet did not play the onset at sample ${sample}: ${playedOnsets}`);
    }
  });

  it('keeps a high score entered through a reload', async () => {
    // Go on with the same game: the first colour again, then a wrong key
    // ends the round; the next two rounds end at their first key.
    const again = await playedKeys(0);
    const round1 = again.slice(-2);
    await key(round1[0]);
    await key(wrongKey(round1[1]));
    for (let round = 2; round <= 3; ++round) {
      const [right] = await playRoundPrompt();
      await key(wrongKey(right));
    }
    // The name for the table and Enter, typed ahead; the game-over
    // picture's click starts the entry, which takes them as typed.
    for (const code of ['KeyB', 'KeyO', 'KeyT', 'Enter']) {
      await page.keyboard.press(code);
    }
    await clickHere(page);
    await page.waitForFunction(() => {
      const { FS } = window.Module;
      return window.glinter.storage === 'indexeddb' &&
          window.glinter.pendingWrites === 0 &&
          FS.analyzePath('/glinter/GLINTER.NHS').exists &&
          new TextDecoder().decode(FS.readFile('/glinter/GLINTER.NHS')).includes('BOT');
    }, null, { polling: 50, timeout: 30000 });
    // Every file the game wrote, as the storage now holds it.
    const stored = await page.evaluate(() => {
      const files = {};
      for (const name of window.Module.FS.readdir('/glinter')) {
        if (name.startsWith('GLINTER.') || name.startsWith('GLINT2')) {
          files[name] = Array.from(window.Module.FS.readFile('/glinter/' + name));
        }
      }
      delete files['GLINTER.DAT'];
      return files;
    });
    assert.ok(Buffer.from(stored['GLINTER.NHS']).includes('BOT'),
              'the table holds the name');

    await page.reload();
    await untilWaiting(page);
    await toMenu(page);
    await clickAt(page, MENU_HIGH_SCORES);
    const listing = await capture();

    assert.deepEqual(await gameFile(page, 'GLINTER.NHS'), stored['GLINTER.NHS']);
    // The listing on the canvas is the one the stored files give, and not
    // the one of a fresh folder.
    const files = Object.fromEntries(
        Object.entries(stored).map(([name, bytes]) => [name, Buffer.from(bytes)]));
    const withTable = replayNatively(listing.recording, [listing.ms + 1], files);
    assertSamePicture(listing.picture, withTable.snapshots[0]);
    assertReplayIsLiveTrace(withTable.trace, listing.live);
    const fresh = replayNatively(listing.recording, [listing.ms + 1]);
    assert.notDeepEqual(Array.from(fresh.snapshots[0].rgba), listing.picture);
  });
});
