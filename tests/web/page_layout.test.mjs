// The page laid out for the device: upright, the picture the full width
// at the top with the buttons below it at the bottom of the screen (in
// thumb reach); on its side or on a desk, the picture as large as the
// screen allows at 4:3; nothing cut off when the status line comes; the
// help in the words of the input in use.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { nextFrames, openGameIn, servedBrowser } from './harness.mjs';

describe('the page laid out for the device', () => {
  const served = servedBrowser();

  // The page in a context of `options`, with the boxes of the canvas, the
  // buttons and the help that shows, in CSS pixels.
  async function layoutIn(options, before = async () => {}) {
    const { context, page } = await openGameIn(served.browser, served.url, options);
    await before(page);
    // The canvas follows its stage at the next frame.
    await nextFrames(page);
    const boxes = await page.evaluate(() => {
      const box = (id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return { x: r.x, y: r.y, w: r.width, h: r.height };
      };
      const canvas = document.getElementById('screen');
      return {
        canvas: box('screen'), stage: box('stage'), mute: box('mute'),
        backing: [canvas.width, canvas.height],
        help: [...document.querySelectorAll('.help')].filter((e) => e.offsetParent).map((e) => e.id),
      };
    });
    await context.close();
    return boxes;
  }
  const inside = (inner, outer) => inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 &&
      inner.x + inner.w <= outer.x + outer.w + 0.5 && inner.y + inner.h <= outer.y + outer.h + 0.5;

  it('puts the picture the full width at the top of an upright phone, the buttons in thumb reach', async () => {
    const { canvas, mute, help, backing } = await layoutIn(
        { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    assert.deepEqual([canvas.x, canvas.y, canvas.w, canvas.h], [0, 0, 390, 292]);
    assert.deepEqual(backing, [1170, 876]);  // drawn at the screen's own pixels
    assert.ok(mute.y > 844 * 0.75 && mute.y + mute.h <= 844, JSON.stringify(mute));
    assert.deepEqual(help, ['help-touch']);
  });

  const wide = [
    ['a phone on its side', { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true },
     390, 'help-touch'],
    ['a wide desk', { viewport: { width: 1280, height: 800 } }, 800, 'help-keys'],
  ];
  for (const [what, options, height, words] of wide) {
    it(`gives the picture the whole height of ${what}, at 4:3`, async () => {
      const { canvas, mute, help } = await layoutIn(options);
      assert.ok(Math.abs(canvas.h - height) <= 1, JSON.stringify(canvas));
      assert.ok(Math.abs(canvas.w / canvas.h - 4 / 3) < 0.01, JSON.stringify(canvas));
      const { width } = options.viewport;
      assert.ok(mute.x >= canvas.x + canvas.w && mute.x + mute.w <= width, JSON.stringify(mute));
      assert.ok(mute.y + mute.h <= height, JSON.stringify(mute));
      assert.deepEqual(help, [words]);
    });
  }

  it('keeps the whole picture in view when the status line comes', async () => {
    const options = { viewport: { width: 1024, height: 768 } };
    const plain = await layoutIn(options);
    const withStatus = await layoutIn(options, (page) => page.locator('#status').evaluate(
        (e) => { e.textContent = 'The game has ended.\nglinter: could not save GLINTER.NHS: a full disk'; }));
    assert.ok(withStatus.canvas.h < plain.canvas.h, 'the picture gave way');
    assert.ok(inside(withStatus.canvas, withStatus.stage), JSON.stringify(withStatus));
    assert.ok(withStatus.mute.y + withStatus.mute.h <= 768, JSON.stringify(withStatus));
    assert.ok(Math.abs(withStatus.canvas.w / withStatus.canvas.h - 4 / 3) < 0.01);
  });
});
