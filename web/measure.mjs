// node web/measure.mjs SITE_DIR [RUNS]
//
// The browser build's figures on this machine, each over RUNS cold opens
// of the page (5 by default; each in a fresh Chromium with a fresh
// profile, so nothing is cached): the page's weight as served compressed,
// the time from opening the page to its first picture on the canvas, and
// the sound's delay from a game event to the device (the mixer's fixed
// delay, the chunks queued for the audio thread, the browser's buffer and
// the device's, as the browser reports the last two). Prints min / median
// / max and the load average around the runs, since other work on the
// machine shows in the figures.
import { loadavg } from 'node:os';
import { request } from 'node:http';

import { launchChromium } from './browser.mjs';
import { startServer } from './serve.mjs';

const [siteDir, runsText = '5'] = process.argv.slice(2);
const runs = Number(runsText);
if (!siteDir || !(runs >= 1)) {
  console.error('usage: node measure.mjs SITE_DIR [RUNS]');
  process.exit(2);
}

const load = () => loadavg().map((v) => v.toFixed(2)).join(' ');
const spread = (values, digits = 0) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  const median = sorted.length % 2
      ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
  const f = (v) => v.toFixed(digits);
  return `min ${f(sorted[0])}, median ${f(median)}, max ${f(sorted.at(-1))}`;
};

// The server compresses each file once, at its first request, as a web
// server with a cache (or precompressed files) would: ask once first, so
// that the runs time the browser, not the compressor.
function warm(url) {
  return new Promise((resolve, reject) => {
    request(url, { headers: { 'Accept-Encoding': 'gzip' } }, (response) => {
      response.resume();
      response.on('end', resolve);
    }).on('error', reject).end();
  });
}

const { server, url } = await startServer(siteDir);
const firstPicture = [];
const soundDelay = [];
let weight = 0;
let parts = null;
let underruns = 0;
let quanta = 0;
const loadBefore = load();
try {
  for (const file of ['index.html', 'glinter.js', 'glinter.wasm', 'GLINTER.DAT']) {
    await warm(url + file);
  }
  for (let run = 0; run < runs; ++run) {
    const browser = await launchChromium();
    try {
      const page = await browser.newPage();
      let bytes = 0;
      page.on('response', (response) => {
        bytes += Number(response.headers()['content-length'] || 0);
      });
      await page.goto(url + 'index.html?fm=no');
      await page.waitForFunction(() => window.glinter.firstPictureMs !== null,
                                 null, { polling: 10, timeout: 60000 });
      firstPicture.push(await page.evaluate(() => window.glinter.firstPictureMs));
      // The player's first click starts the sound; a second of it.
      const box = await page.locator('#screen').boundingBox();
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
      await page.waitForFunction(() => window.glinter.audio, null,
                                 { polling: 10, timeout: 60000 });
      await page.waitForTimeout(1000);
      const audio = await page.evaluate(() => ({
        parts: window.glinter.audio.latency(),
        path: window.glinter.audio.path,
        underruns: window.glinter.audio.underruns,
        quanta: window.glinter.audio.quanta,
      }));
      parts = audio.parts;
      underruns += audio.underruns;
      quanta += audio.quanta;
      soundDelay.push(Object.values(parts).reduce((a, b) => a + b, 0));
      weight = Math.max(weight, bytes);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}
console.log(`load average before: ${loadBefore}; after: ${load()}`);
console.log(`page weight, compressed: ${Math.round(weight / 1024)} KiB`);
console.log(`first picture after opening, cold (${runs} runs): ${spread(firstPicture)} ms`);
const named = Object.entries(parts)
    .map(([name, ms]) => `${name.replace(/Ms$/, '')} ${ms.toFixed(1)}`).join(' + ');
console.log(`sound delay, event to device (${runs} runs): ${spread(soundDelay, 1)} ms (${named})`);
console.log(`audio quanta that ran out of samples: ${underruns} of ${quanta}`);
