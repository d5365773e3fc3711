// The page as assistive technology and a keyboard meet it: axe-core finds
// nothing serious (upright phone, phone on its side, desk; at the start,
// asking for a name, after the game ended); the browser's own keys pass
// through, and the focus goes from the game to the page's buttons and
// back; the canvas and the buttons have names a screen reader reads.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { describe, it } from 'node:test';

import { openGameIn, servedBrowser } from './harness.mjs';

const require = createRequire(import.meta.url);
const AXE = readFileSync(require.resolve('../../web/node_modules/axe-core/axe.min.js'), 'utf8');

const CONTEXTS = {
  'an upright phone': { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
  'a phone on its side': { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true },
  'a desk': { viewport: { width: 1280, height: 800 } },
};

// Findings of axe-core that are serious or critical, in a few words each.
async function seriousFindings(page) {
  if (!(await page.evaluate(() => Boolean(window.axe)))) await page.addScriptTag({ content: AXE });
  const { violations } = await page.evaluate(() => window.axe.run(document));
  return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

describe('access', () => {
  const served = servedBrowser();
  const openPage = (options) => openGameIn(served.browser, served.url, options);

  for (const [what, options] of Object.entries(CONTEXTS)) {
    it(`has no serious finding on ${what}, while a name is asked and after the end`, async () => {
      const { context, page } = await openPage(options);
      assert.deepEqual(await seriousFindings(page), []);
      // The name field (on a touch screen; at a desk the player just
      // types) and the Play again button, as the game shows them.
      await page.evaluate(() => window.Module.glinterPage.showWants(2));
      assert.equal(await page.locator('#name').isVisible(), Boolean(options.hasTouch));
      assert.deepEqual(await seriousFindings(page), []);
      await page.evaluate(() => window.Module.glinterPage.showWants(0));
      await page.evaluate(() => { document.getElementById('again').hidden = false; });
      await page.locator('#status').evaluate((e) => { e.textContent = 'The game has ended.'; });
      assert.deepEqual(await seriousFindings(page), []);
      await context.close();
    });
  }

  it('names the canvas and the buttons for a screen reader', async () => {
    const { context, page } = await openPage(CONTEXTS['a desk']);
    const snapshot = await page.locator('body').ariaSnapshot();
    assert.match(snapshot, /img "Glinter, the game's screen[^"]*"/);
    assert.match(snapshot, /button "Fullscreen"/);
    assert.match(snapshot, /button "Mute"/);
    assert.match(snapshot, /heading "GLINTER"/);
    await context.close();
  });

  it('lets the browser\'s keys through and moves the focus to the buttons and back', async () => {
    const { context, page } = await openPage(CONTEXTS['a desk']);
    await page.locator('#screen').click();
    await page.waitForFunction(() => document.activeElement.id === 'screen');
    // Tab and Shift+Tab move the focus, as anywhere on the web.
    const focused = () => page.evaluate(() => document.activeElement.id);
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'fullscreen');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'mute');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(), 'screen');
    // The browser's keys are the browser's: the page neither stops them
    // nor hands them to the game.
    const stopped = await page.evaluate(() => {
      const keys = [['Tab', {}], ['ArrowLeft', { altKey: true }], ['KeyD', { altKey: true }],
                    ['F6', {}], ['F4', { altKey: true }], ['F5', {}], ['KeyR', { ctrlKey: true }],
                    ['F12', {}]];
      const prevented = keys.filter(([code, mods]) => {
        const event = new KeyboardEvent('keydown', { code, key: code, bubbles: true, cancelable: true, ...mods });
        document.getElementById('screen').dispatchEvent(event);
        return event.defaultPrevented;
      }).map(([code]) => code);
      return { prevented };
    });
    assert.deepEqual(stopped.prevented, []);
    // The game's own keys are still the game's.
    const digit = await page.evaluate(() => {
      const event = new KeyboardEvent('keydown', { code: 'Digit1', key: '1', bubbles: true, cancelable: true });
      document.getElementById('screen').dispatchEvent(event);
      return event.defaultPrevented;
    });
    assert.equal(digit, true);
    await page.waitForFunction(() => / key 2 49\n/.test(window.glinter.recording()));
    assert.doesNotMatch(await page.evaluate(() => window.glinter.recording()), / key (15|75|32|64|62|63|19|88) /);
    await context.close();
  });
});
