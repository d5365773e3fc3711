// The page kept for visits without a network, and the stored files that
// one tab's game owns at a time: after one visit the game starts and
// plays with the server gone; a new build served replaces the kept one
// whole, when the player takes it, and a server caught between two
// builds replaces nothing; a second tab of the game waits or takes the
// game over, and never loses what the first one stored.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { launchChromium } from '../../web/browser.mjs';
import { startServer } from '../../web/serve.mjs';
import {
  MENU_HIGH_SCORES, PAGE, ROOT, SITE, clickAt, gameFile, openGame, scoresTable, servedBrowser,
  toMenu, untilWaiting,
} from './harness.mjs';

// The kept build: the worker that serves it and every file in its cache
// with the SHA-256 of its bytes.
const keptBuild = (page) => page.evaluate(async () => {
  // Once the worker has done activating (and dropped the old caches).
  const registration = await navigator.serviceWorker.ready;
  const worker = registration.active;
  await new Promise((resolve) => {
    const settled = () => { if (worker.state === 'activated') resolve(); };
    worker.addEventListener('statechange', settled);
    settled();
  });
  const names = (await caches.keys()).filter((name) => name.startsWith('glinter-'));
  const files = {};
  for (const name of names) {
    const cache = await caches.open(name);
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      files[new URL(request.url).pathname.slice(1)] =
          Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
    }
  }
  return { state: registration.active.state, caches: names, files };
});

// The files of a site and their SHA-256, as its worker lists them.
function siteFiles(dir) {
  const worker = readFileSync(join(dir, 'service_worker.js'), 'utf8');
  return JSON.parse(/const BUILD = (\{[\s\S]*?\n\});/.exec(worker)[1]);
}
const sha256 = (path) => createHash('sha256').update(readFileSync(path)).digest('hex');

// A copy of the site, `style.css` changed by `mark`, finished as the build
// finishes it.
function changedSite(from, mark) {
  const dir = mkdtempSync(join(tmpdir(), 'glinter-site-'));
  cpSync(from, dir, { recursive: true, preserveTimestamps: true });
  appendFileSync(join(dir, 'style.css'), `/* ${mark} */\n`);
  execFileSync(process.execPath, [join(ROOT, 'web/finish_site.mjs'), dir,
                                   join(ROOT, 'web/service_worker.js')]);
  return dir;
}

describe('the page kept offline', () => {
  let browser;
  before(async () => { browser = await launchChromium(); });
  after(async () => { await browser?.close(); });

  it('after one visit starts and plays with the server stopped', async () => {
    const { server, url } = await startServer(SITE);
    const context = await browser.newContext();
    try {
      const page = await context.newPage();
      await openGame(page, url);
      const kept = await keptBuild(page);
      assert.equal(kept.state, 'activated');
      assert.deepEqual(kept.files, siteFiles(SITE).files);
      // Installable: the browser finds nothing missing in the manifest,
      // its icons or the worker (but that the test's profile is a private
      // one, where nothing installs).
      const cdp = await context.newCDPSession(page);
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);

      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
      await page.reload();
      await untilWaiting(page);
      await toMenu(page);
      await clickAt(page, MENU_HIGH_SCORES);
      assert.equal(await page.locator('#status').textContent(), '');
    } finally {
      await context.close();
      server.close();
    }
  });

  it('takes a new build whole when the player says, and none from a server between two', async () => {
    const live = mkdtempSync(join(tmpdir(), 'glinter-live-'));
    const siteB = changedSite(SITE, 'build B');
    const siteC = changedSite(siteB, 'build C');
    const { server, url } = await startServer(live);
    const context = await browser.newContext();
    const serve = (dir) => {
      rmSync(live, { recursive: true, force: true });
      cpSync(dir, live, { recursive: true, preserveTimestamps: true });
    };
    const styleShown = (page) => page.evaluate(
        () => fetch('style.css').then((r) => r.text()));
    try {
      serve(SITE);
      const page = await context.newPage();
      await openGame(page, url);
      assert.equal((await keptBuild(page)).caches.length, 1);

      // Build B is served: the reload still shows A, and says B is ready.
      serve(siteB);
      await page.reload();
      await untilWaiting(page);
      await page.locator('#notice', { hasText: 'A new version of the game is ready.' })
          .waitFor({ timeout: 30000 });
      assert.doesNotMatch(await styleShown(page), /build B/);

      await Promise.all([page.waitForNavigation(),
                         page.locator('#notice button', { hasText: 'Update' }).click()]);
      await untilWaiting(page);
      assert.match(await styleShown(page), /build B/);
      const kept = await keptBuild(page);
      assert.equal(kept.caches.length, 1, 'the old cache is gone');
      assert.deepEqual(kept.files, siteFiles(siteB).files);

      // A server caught between builds: C's worker, B's other files.
      cpSync(join(siteC, 'service_worker.js'), join(live, 'service_worker.js'));
      for (const copy of ['br', 'gz']) {
        cpSync(join(siteC, `service_worker.js.${copy}`), join(live, `service_worker.js.${copy}`));
      }
      assert.notEqual(sha256(join(live, 'style.css')), siteFiles(siteC).files['style.css']);
      const installed = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const found = new Promise((resolve) => registration.addEventListener(
            'updatefound', () => resolve(registration.installing), { once: true }));
        await registration.update();
        const worker = await found;
        return new Promise((resolve) => {
          const settled = () => {
            if (worker.state === 'redundant' || worker.state === 'installed') {
              resolve(worker.state);
            }
          };
          worker.addEventListener('statechange', settled);
          settled();
        });
      });
      assert.equal(installed, 'redundant');
      assert.deepEqual((await keptBuild(page)).files, siteFiles(siteB).files);
      assert.equal(await page.locator('#notice').count(), 0);
    } finally {
      await context.close();
      server.close();
      for (const dir of [live, siteB, siteC]) rmSync(dir, { recursive: true, force: true });
    }
  });
});

describe('two tabs of the game', () => {
  const served = servedBrowser();

  // Stores `bytes` as GLINTER.NHS the way the program replaces a file (a
  // temporary renamed over it); resolves once the store has settled.
  const storeTable = (page, bytes) => page.evaluate(async (data) => {
    const { FS } = window.Module;
    FS.writeFile('/glinter/GLINTER.NHS.new', new Uint8Array(data));
    try {
      FS.rename('/glinter/GLINTER.NHS.new', '/glinter/GLINTER.NHS');
    } catch (error) {
      return 'refused at once';
    }
    while (window.glinter.pendingWrites > 0) {
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    return 'stored';
  }, Array.from(bytes));
  const tableIn = (page) => gameFile(page, 'GLINTER.NHS');
  const notice = (page) => page.locator('#notice');
  const status = (page) => page.locator('#status').textContent();

  const table = (name) => scoresTable(name, (i) => 60 - i);

  it('the second waits for the first, and starts when it closes', async () => {
    const { browser, url } = served;
    const context = await browser.newContext();
    try {
      const first = await context.newPage();
      await openGame(first, url);
      const second = await context.newPage();
      await second.goto(url + PAGE);
      await notice(second).filter({ hasText: 'The game is open in another tab' })
          .waitFor({ timeout: 30000 });
      assert.equal(await second.evaluate(() => window.glinter.ready), false);
      await first.close();
      await untilWaiting(second);
      assert.equal(await notice(second).count(), 0);
    } finally {
      await context.close();
    }
  });

  it('the second takes over with the first one\'s entry, and the first stores no more', async () => {
    const { browser, url } = served;
    const context = await browser.newContext();
    try {
      const first = await context.newPage();
      await openGame(first, url);
      await toMenu(first);
      assert.equal(await storeTable(first, table('ALPHA')), 'stored');

      const second = await context.newPage();
      await second.goto(url + PAGE);
      await notice(second).locator('button', { hasText: 'Play here' }).click();
      await untilWaiting(second);
      assert.deepEqual(await tableIn(second), Array.from(table('ALPHA')));
      await notice(first).filter({ hasText: 'open in another tab, and has stopped here' })
          .waitFor({ timeout: 30000 });

      // A store of the first tab from now on is undone and said; the
      // second's table is the one kept.
      assert.equal(await storeTable(first, table('LATE')), 'stored');
      assert.match(await status(first),
                   /^glinter: could not save 'GLINTER\.NHS': the game is open in another tab$/m);
      assert.equal(await storeTable(second, table('BRAVO')), 'stored');
      await second.reload();
      await untilWaiting(second);
      assert.deepEqual(await tableIn(second), Array.from(table('BRAVO')));

      // The first takes the game back, and reads what the second stored.
      await Promise.all([first.waitForNavigation(),
                         notice(first).locator('button', { hasText: 'Play here' }).click()]);
      await untilWaiting(first);
      assert.deepEqual(await tableIn(first), Array.from(table('BRAVO')));
      await notice(second).filter({ hasText: 'has stopped here' }).waitFor({ timeout: 30000 });
    } finally {
      await context.close();
    }
  });
});
