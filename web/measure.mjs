// node web/measure.mjs SITE_DIR
//
// Prints the figures of the browser build on this machine: the page's
// weight as served compressed, the time from opening the page to its first
// picture, and the sound's delay from event to device.
import { launchChromium } from './browser.mjs';
import { startServer } from './serve.mjs';

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node measure.mjs SITE_DIR');
  process.exit(2);
}
const { server, url } = await startServer(siteDir);
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  let weight = 0;
  page.on('response', async (response) => {
    const length = Number(response.headers()['content-length'] || 0);
    weight += length;
  });
  const opened = [];
  for (let run = 0; run < 3; ++run) {
    await page.goto(url + 'index.html?fm=no');
    await page.waitForFunction(() => window.glinter.firstPictureMs !== null,
                               null, { polling: 10 });
    opened.push(await page.evaluate(() => window.glinter.firstPictureMs));
  }
  console.log(`page weight, compressed: ${Math.round(weight / 3 / 1024)} KiB`);
  console.log(`first picture after opening: ${opened.map((ms) => Math.round(ms)).join(', ')} ms`);
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction(() => window.glinter.audio, null, { polling: 10 });
  const parts = await page.evaluate(() => window.glinter.audio.latency());
  const total = Object.values(parts).reduce((a, b) => a + b, 0);
  console.log(`sound delay: ${JSON.stringify(parts)} = ${total.toFixed(1)} ms`);
} finally {
  await browser.close();
  server.close();
}
