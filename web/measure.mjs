// node web/measure.mjs SITE_DIR [RUNS] [SESSION_SECONDS]
//
// The browser build's figures on this machine, in headless Chromium:
//   - over RUNS visits (5 by default), each in a fresh Chromium with a
//     fresh profile: the page's weight as served compressed, the time from
//     opening the page to its first picture on the canvas with nothing
//     cached (cold), then, once its service worker keeps the build, the
//     same for a repeat visit (warm) with what it fetched from the
//     network, and the sound's delay from a game event to the device (the
//     mixer's fixed delay, the chunks queued for the audio thread, the
//     browser's buffer and the device's, as the browser reports the last
//     two);
//   - one session of SESSION_SECONDS (300 by default) of games played by
//     keys as a player would, with sound: the audio quanta that ran out of
//     samples after its first second, and for every colour keyed the time
//     from the key to the pad's tone reaching the device.
// Prints lines for people, then every figure as one line `name value
// unit` (scripts/bench.sh reads those). A figure that cannot be measured
// stops the run with a message that names it, status 1.
import { loadavg } from 'node:os';

import { launchChromium } from './browser.mjs';
import { startServer } from './serve.mjs';

const [siteDir, runsText = '5', sessionText = '300'] = process.argv.slice(2);
const runs = Number(runsText);
const sessionSeconds = Number(sessionText);
if (!siteDir || !(runs >= 1) || !(sessionSeconds >= 5)) {
  console.error('usage: node measure.mjs SITE_DIR [RUNS] [SESSION_SECONDS]');
  process.exit(2);
}

const load = () => loadavg().map((v) => v.toFixed(2)).join(' ');
const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => {
  const s = sorted(values);
  const mid = s.length >> 1;
  return s.length % 2 ? s[mid] : (s[mid - 1] + s[mid]) / 2;
};
const spread = (values, digits = 0) => {
  const f = (v) => v.toFixed(digits);
  return `min ${f(Math.min(...values))}, median ${f(median(values))}, ` +
         `max ${f(Math.max(...values))}`;
};
const figures = [];
function figure(name, value, unit) {
  if (!Number.isFinite(value)) {
    console.error(`measure: no figure ${name} (${value})`);
    process.exit(1);
  }
  figures.push(`${name} ${Number(value.toFixed(3))} ${unit}`);
}

// A table of six scores no game of the session reaches, so that no game
// asks for a name: six records of a 17-byte NUL-ended name and a 16-bit
// score.
function unbeatableTable() {
  const table = new Uint8Array(6 * 19);
  for (let i = 0; i < 6; ++i) {
    table.set([...'BENCH'].map((c) => c.charCodeAt(0)), i * 19);
    table[i * 19 + 17] = 0x30;
    table[i * 19 + 18] = 0x75;  // 30,000 points
  }
  return table;
}

const PAGE = 'index.html?fm=no';
const MENU_PLAY = [200, 70];
const OPTIONS_PACE_FASTEST = [120, 146];
const OPTIONS_START = [310, 147];
const KEY_OF_TONE = { 500: 'Digit1', 400: 'Digit2', 300: 'Digit3', 200: 'Digit4' };
const ONE_REFRESH_MS = 1000 / 60;

const untilPicture = (page) => page.waitForFunction(
    () => window.glinter.firstPictureMs !== null, null, { polling: 10, timeout: 60000 });
const untilWaiting = (page) => page.waitForFunction(
    () => window.glinter.lastEvent() === 'wait', null, { polling: 10, timeout: 60000 });

// One visit cold and one warm in a fresh browser.
async function visits(url) {
  const browser = await launchChromium();
  try {
    const context = await browser.newContext();
    let page = await context.newPage();
    let bytes = 0;
    page.on('response', (response) => {
      bytes += Number(response.headers()['content-length'] || 0);
    });
    await page.goto(url + PAGE);
    await untilPicture(page);
    const cold = await page.evaluate(() => window.glinter.firstPictureMs);
    // The player's first click starts the sound; a second of it.
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction(() => window.glinter.audio, null,
                               { polling: 10, timeout: 60000 });
    await page.waitForTimeout(1000);
    const parts = await page.evaluate(() => window.glinter.audio.latency());
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.close();

    page = await context.newPage();
    let fromNetwork = 0;
    page.on('response', (response) => {
      if (!response.fromServiceWorker()) fromNetwork += 1;
    });
    await page.goto(url + PAGE);
    await untilPicture(page);
    const warm = await page.evaluate(() => window.glinter.firstPictureMs);
    // Only the page's own requests: the worker's update check is the
    // browser's.
    return { cold, warm, bytes, parts, fromNetwork: fromNetwork };
  } finally {
    await browser.close();
  }
}

// Games played by keys for `seconds`: each turn answers one colour, then
// the first of two, then keys a wrong one; the table is out of reach, so
// no game asks for a name.
async function session(url, seconds) {
  const browser = await launchChromium();
  try {
    const page = await browser.newPage();
    await page.goto(url + '_extra/blank');
    await page.evaluate((bytes) => new Promise((resolve, reject) => {
      const request = indexedDB.open('glinter', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const transaction = request.result.transaction('files', 'readwrite');
        transaction.objectStore('files').put(new Uint8Array(bytes), 'GLINTER.NHS');
        transaction.oncomplete = () => { request.result.close(); resolve(); };
        transaction.onerror = () => reject(transaction.error);
      };
    }), Array.from(unbeatableTable()));
    await page.goto(url + PAGE);
    await page.evaluate(() => {
      window.keyTimes = [];
      window.addEventListener('keydown', (event) => window.keyTimes.push(event.timeStamp), true);
    });
    await untilWaiting(page);

    async function act(action) {
      const mark = await page.evaluate(() => window.glinter.traceChanges());
      await action();
      await page.waitForFunction(
          (m) => window.glinter.traceChanges() > m && window.glinter.lastEvent() === 'wait',
          mark, { polling: 10, timeout: 30000 });
    }
    const clickAt = ([x, y]) => act(async () => {
      const box = await page.locator('#screen').boundingBox();
      await page.mouse.click(box.x + (x / 2 + 0.5) / 320 * box.width,
                             box.y + (y + 0.5) / 200 * box.height);
    });
    const clickHere = () => act(async () => {
      await page.mouse.down();
      await page.mouse.up();
    });
    const key = (code) => act(() => page.keyboard.press(code));
    const machineMs = () => page.evaluate(() => window.glinter.machineMs());
    // The keys of the last `n` tones since machine time `since`.
    async function lastKeys(since, n) {
      const tail = await page.evaluate(() => window.glinter.traceTail());
      return [...tail.matchAll(/^([\d.]+) tone (\d+)$/gm)]
          .filter((m) => Number(m[1]) >= since)
          .map((m) => KEY_OF_TONE[m[2]]).slice(-n);
    }
    const wrong = (right) => (right === 'Digit1' ? 'Digit2' : 'Digit1');

    // A key's time against its tone's reaching the device, for a colour
    // keyed right.
    const delays = [];
    async function keyRight(code) {
      await key(code);
      const [keyMs, onsets] = await page.evaluate(() => [
        window.keyTimes.at(-1), window.glinter.audio.playedOnsetMs]);
      // The tone reaches the device a little later than the game waits
      // again.
      let onset = onsets.find((ms) => ms > keyMs);
      for (let tries = 0; onset === undefined && tries < 50; ++tries) {
        await page.waitForTimeout(10);
        onset = (await page.evaluate(() => window.glinter.audio.playedOnsetMs))
            .find((ms) => ms > keyMs);
      }
      if (onset !== undefined && onset - keyMs < 500) delays.push(onset - keyMs);
    }

    await clickAt([320, 100]);  // the start-up's click starts the sound
    const soundAt = Date.now();
    await page.waitForFunction(() => window.glinter.audio, null,
                               { polling: 10, timeout: 60000 });
    await page.waitForTimeout(Math.max(0, soundAt + 1000 - Date.now()));
    const early = await page.evaluate(() => window.glinter.audio.underruns);
    await clickHere();          // the title's
    await clickHere();          // the author's
    await clickAt(MENU_PLAY);
    await clickAt(OPTIONS_PACE_FASTEST);
    let games = 0;
    while (Date.now() - soundAt < seconds * 1000) {
      await clickAt(OPTIONS_START);
      for (let round = 1; round <= 3; ++round) {
        const since = await machineMs();
        await clickHere();      // the prompt; the playback of one colour
        const [first] = await lastKeys(since, 1);
        const keyed = await machineMs();
        await keyRight(first);  // the playback of two
        const [again, second] = await lastKeys(keyed, 2);
        await keyRight(again);
        await key(wrong(second));
      }
      await clickHere();        // the game-over picture
      games += 1;
    }
    const audio = await page.evaluate(() => ({
      underruns: window.glinter.audio.underruns,
      quanta: window.glinter.audio.quanta,
      parts: window.glinter.audio.latency(),
    }));
    return { seconds: (Date.now() - soundAt) / 1000, games, early, ...audio, delays };
  } finally {
    await browser.close();
  }
}

const { server, url } = await startServer(siteDir, { extra: { blank: '' } });
const loadBefore = load();
const results = [];
let played;
try {
  for (let run = 0; run < runs; ++run) results.push(await visits(url));
  played = await session(url, sessionSeconds);
} finally {
  server.close();
}
const loadAfter = load();

const soundDelays = results.map(({ parts }) => Object.values(parts).reduce((a, b) => a + b, 0));
const named = Object.entries(results[0].parts)
    .map(([name, ms]) => `${name.replace(/Ms$/, '')} ${ms.toFixed(1)}`).join(' + ');
const weight = Math.max(...results.map((r) => r.bytes)) / 1024;
const cold = results.map((r) => r.cold);
const warm = results.map((r) => r.warm);
const fromNetwork = Math.max(...results.map((r) => r.fromNetwork));
const soundDelay = median(soundDelays);
const keyBar = soundDelay + ONE_REFRESH_MS;
const late = played.underruns - played.early;

console.log(`load average before: ${loadBefore}; after: ${loadAfter}`);
console.log(`page weight, compressed: ${Math.round(weight)} KiB`);
console.log(`first picture after opening, cold (${runs} runs): ${spread(cold)} ms`);
console.log(`first picture on a repeat visit, from the service worker (${runs} runs): ` +
            `${spread(warm)} ms; requests to the network: ${fromNetwork} at most`);
console.log(`sound delay, event to device (${runs} runs): ${spread(soundDelays, 1)} ms (${named})`);
console.log(`session: ${played.seconds.toFixed(0)} s, ${played.games} games; audio quanta ` +
            `that ran out of samples after its first second: ${late} of ${played.quanta} ` +
            `(${played.early} in the first second)`);
if (played.delays.length > 0) {
  console.log(`key to its tone at the device (${played.delays.length} keys): ` +
              `${spread(played.delays, 1)} ms; the bar, sound delay plus one refresh: ` +
              `${keyBar.toFixed(1)} ms`);
}

const [loadBefore1, loadAfter1] = [loadBefore, loadAfter].map((l) => Number(l.split(' ')[0]));
figure('web.load_average.before', loadBefore1, 'load');
figure('web.load_average.after', loadAfter1, 'load');
figure('web.page_weight', weight, 'KiB');
for (const [name, values] of [['cold', cold], ['warm', warm]]) {
  figure(`web.first_picture.${name}.min`, Math.min(...values), 'ms');
  figure(`web.first_picture.${name}.median`, median(values), 'ms');
  figure(`web.first_picture.${name}.max`, Math.max(...values), 'ms');
}
figure('web.repeat_visit.network_requests', fromNetwork, 'requests');
figure('web.sound_delay.median', soundDelay, 'ms');
figure('web.session.seconds', played.seconds, 's');
figure('web.session.games', played.games, 'games');
figure('web.session.quanta', played.quanta, 'quanta');
figure('web.session.underruns_after_first_second', late, 'quanta');
figure('web.key_to_tone.keys', played.delays.length, 'keys');
figure('web.key_to_tone.median', played.delays.length ? median(played.delays) : NaN, 'ms');
figure('web.key_to_tone.max', played.delays.length ? Math.max(...played.delays) : NaN, 'ms');
figure('web.key_to_tone.bar', keyBar, 'ms');
for (const line of figures) console.log(line);
