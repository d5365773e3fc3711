// node web/screenshot.mjs SITE_DIR OUT.png [--phone]
//
// The picture of the game in a browser tab for the README: Debian's
// Chromium opens the page, clicks through the start-up to the main menu
// as a player would, and saves what the tab shows. With --phone, on an
// upright phone's screen, by taps.
import { launchChromium } from './browser.mjs';
import { startServer } from './serve.mjs';

const [siteDir, outPath, option] = process.argv.slice(2);
const phone = option === '--phone';
if (!siteDir || !outPath) {
  console.error('usage: node screenshot.mjs SITE_DIR OUT.png');
  process.exit(2);
}

const { server, url } = await startServer(siteDir);
const browser = await launchChromium();
try {
  const page = await browser.newPage(phone
      ? { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true }
      : { viewport: { width: 800, height: 660 } });
  await page.goto(url + 'index.html?start=2026-12-15T21:30:00&fm=no');
  const settled = (mark) => page.waitForFunction(
      (m) => window.glinter.traceChanges() > m && window.glinter.lastEvent() === 'wait',
      mark, { polling: 20, timeout: 60000 });
  await settled(-1);
  const box = await page.locator('#screen').boundingBox();
  // The start-up's click, the title's and the author's, then the pointer
  // rests beside the menu's first button.
  for (let i = 0; i < 3; ++i) {
    const mark = await page.evaluate(() => window.glinter.traceChanges());
    if (phone) {
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    } else {
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    }
    await settled(mark);
  }
  if (!phone) await page.mouse.move(box.x + box.width * 0.42, box.y + box.height * 0.4);
  await page.waitForTimeout(300);
  await page.screenshot({ path: outPath });
} finally {
  await browser.close();
  server.close();
}
