// What the page does when something under it fails: a store the browser
// refuses fails the game's save as a full disk would (the game says so and
// goes on), sound that cannot start leaves the game silent, and each is
// said on the status line once; the server answers a malformed address
// with 400 and goes on serving.
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { after, before, describe, it } from 'node:test';

import { startServer } from '../../web/serve.mjs';
import { keepFilesInStorage } from '../../web/storage.js';
import {
  MENU_HIGH_SCORES, MENU_QUIT, SITE, clickAt, gameFile, openGame, servedBrowser, storeRecords,
  toMenu,
} from './harness.mjs';

describe('the server', () => {
  let server;
  let url;
  before(async () => ({ server, url } = await startServer(SITE)));
  after(() => server?.close());

  // Raw paths, as a client may send them.
  function statusOf(path) {
    return new Promise((resolve, reject) => {
      request(url + path.slice(1), (response) => {
        response.resume();
        resolve(response.statusCode);
      }).on('error', reject).end();
    });
  }

  for (const path of ['/%', '/%E0%A4%A', '/index%.html', '//']) {
    it(`answers the malformed address ${path} with 400`, async () => {
      assert.equal(await statusOf(path), 400);
      assert.equal(await statusOf('/index.html'), 200);
    });
  }
});

describe('the storage under the program\'s renames', () => {
  const FOLDER = '/glinter';
  const EIO = 5;  // what the program's file system calls an I/O error

  // A file system with the calls the storage uses; `files` maps absolute
  // paths to bytes, and renaming onto a folder fails.
  function fakeFs(files) {
    const folders = new Set(['/', FOLDER, FOLDER + '/SAVES', '/tmp']);
    class ErrnoError extends Error {
      constructor(errno) { super(`errno ${errno}`); this.errno = errno; }
    }
    return {
      files,
      ErrnoError,
      cwd: () => FOLDER,
      lookupPath(path) {
        if (!folders.has(path)) throw new ErrnoError(44);
        return { path };
      },
      readFile(path) {
        if (!(path in files)) throw new ErrnoError(44);
        return files[path];
      },
      rename(from, to) {
        if (!(from in files)) throw new ErrnoError(44);
        if (folders.has(to)) throw new ErrnoError(31);
        files[to] = files[from];
        delete files[from];
      },
    };
  }

  // A database whose stores go as `how` says: 'complete', 'refuse' (the
  // transaction throws at once), 'refusePut' (the put throws at once) or
  // 'failLater' (an error, then the abort it causes).
  function fakeDatabase(how) {
    const stored = {};
    return {
      stored,
      transaction() {
        if (how === 'refuse') throw new Error('the database is closing');
        const pending = {};
        let aborted = false;
        const transaction = {
          error: null,
          objectStore: () => ({
            put(data, name) {
              if (how === 'refusePut') throw new Error('the data cannot be kept');
              pending[name] = data;
            },
          }),
          abort() {
            aborted = true;
            setTimeout(() => transaction.onabort?.());
          },
        };
        setTimeout(() => {
          if (aborted) return;
          if (how === 'failLater') {
            transaction.error = new Error('the quota is used up');
            transaction.onerror?.();
            transaction.onabort?.();
          } else {
            Object.assign(stored, pending);
            transaction.oncomplete?.();
          }
        });
        return transaction;
      },
    };
  }

  const NEW = Uint8Array.of(1, 2, 3);
  const CASES = [
    { what: 'a store that completes', how: 'complete', to: 'GLINTER.NHS',
      renamed: true, stored: ['GLINTER.NHS'], failures: [] },
    { what: 'a store refused at once', how: 'refuse', to: 'GLINTER.NHS',
      errno: EIO, renamed: false, stored: [],
      failures: [['GLINTER.NHS', 'the database is closing']] },
    { what: 'a put refused at once', how: 'refusePut', to: 'GLINTER.NHS',
      errno: EIO, renamed: false, stored: [],
      failures: [['GLINTER.NHS', 'the data cannot be kept']] },
    { what: 'a store that fails later', how: 'failLater', to: 'GLINTER.NHS',
      renamed: true, stored: [], failures: [['GLINTER.NHS', 'the quota is used up']] },
    { what: 'a rename that fails itself', how: 'complete', to: 'SAVES',
      errno: 31, renamed: false, stored: [], failures: [] },
    { what: 'a file outside the folder', how: 'complete', to: '/tmp/GLINTER.NHS',
      renamed: true, stored: [], failures: [] },
  ];
  for (const { what, how, to, errno, renamed, stored, failures } of CASES) {
    it(`${what}: ${errno ? 'the rename fails' : 'the rename is done'}, ` +
       `${failures.length ? 'said once' : 'nothing said'}`, async () => {
      const temp = FOLDER + '/GLINTER.NHS.tmp';
      const target = to.startsWith('/') ? to : FOLDER + '/' + to;
      const FS = fakeFs({ [temp]: NEW });
      const database = fakeDatabase(how);
      const progress = { pendingWrites: 0 };
      const said = [];
      keepFilesInStorage(database, FS, FOLDER, {
        progress, eio: EIO,
        saveFailed: (name, error) => said.push([name, error.message]),
      });

      let thrown = null;
      try {
        FS.rename(temp, target);
      } catch (error) {
        thrown = error;
      }
      await new Promise((resolve) => setTimeout(resolve, 10));

      assert.equal(thrown?.errno, errno, String(thrown));
      if (thrown) assert.ok(thrown instanceof FS.ErrnoError, 'the program sees an errno');
      assert.equal(target in FS.files, renamed);
      assert.equal(temp in FS.files, !renamed);
      assert.deepEqual(Object.keys(database.stored), stored);
      assert.deepEqual(said, failures);
      assert.equal(progress.pendingWrites, 0);
    });
  }
});

describe('a page whose storage and sound fail', () => {
  const served = servedBrowser();
  let page;
  const pageErrors = [];

  before(async () => {
    page = await served.browser.newPage({ viewport: { width: 800, height: 700 } });
    page.on('pageerror', (error) => pageErrors.push(String(error)));
    await page.addInitScript(() => {
      const transaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (names, mode, ...rest) {
        if (mode === 'readwrite') {
          throw new DOMException('The disk is full.', 'QuotaExceededError');
        }
        return transaction.call(this, names, mode, ...rest);
      };
      AudioContext.prototype.createGain = () => {
        throw new DOMException('No output device.', 'NotSupportedError');
      };
    });
    await openGame(page, served.url);
  });

  const state = () => page.evaluate(() => ({
    status: document.getElementById('status').textContent,
    stderr: new TextDecoder().decode(new Uint8Array(window.glinter.stderr)),
    files: window.Module.FS.readdir('/glinter').filter((name) => !name.startsWith('.')),
    pendingWrites: window.glinter.pendingWrites,
  }));
  const count = (text, line) => text.split('\n').filter((l) => l === line).length;
  const SAID = "glinter: could not save 'GLINT2_1.CFG': The disk is full.";
  const NATIVE = "glinter: could not save 'GLINT2_1.CFG': I/O error";

  // A click that the game answers before it waits again, or ends.
  const click = (where) => clickAt(page, where, { orEnd: true });

  it('the settings the game saves at its start: not kept, said, the game goes on', async () => {
    const now = await state();
    assert.equal(count(now.status, SAID), 1, now.status);
    assert.equal(count(now.stderr, NATIVE), 1, now.stderr);
    // The rename failed as on a full disk: no file, no temporary left.
    assert.deepEqual(now.files, ['GLINTER.DAT']);
    assert.equal(now.pendingWrites, 0);
  });

  it('the first click starts no sound, says so, and reaches the game', async () => {
    await click([320, 100]);
    await page.waitForFunction(() => /The sound could not start/.test(
        document.getElementById('status').textContent), null, { timeout: 10000 });
    const now = await state();
    assert.match(now.status, /^The sound could not start \(No output device\.\): the game runs silent\.$/m);
  });

  it('the settings saved again at the end: said once still', async () => {
    await click([320, 100]);  // the title
    await click([320, 100]);  // the author
    await click(MENU_QUIT);
    await page.waitForFunction(() => window.glinter.result, null, { timeout: 30000 });
    const now = await state();
    assert.equal(await page.evaluate(() => window.glinter.result.status), 0);
    assert.match(now.status, /^The game has ended/);
    assert.equal(count(now.status, SAID), 1, now.status);
    assert.equal(count(now.stderr, NATIVE), 1, now.stderr);
    assert.deepEqual(pageErrors, []);
  });
});

describe('a page whose stored files are not what the game keeps', () => {
  const served = servedBrowser();

  // Each case stores its records (key, value) as an earlier visit or
  // another program might have left them; the game starts, plays to the
  // high-score listing, and the status line says each line once.
  const CASES = [
    { what: 'a key that is a path', records: [['/', [1, 2, 3]]],
      said: 'The browser\'s storage holds what is no file of the game (\'/\'): it is left alone.' },
    { what: 'keys that are no file name', records: [[7, [1]], ['GLINTER.EXE', [1]],
                                                   ['a\nb', [1]], ['x', [1]]],
      said: 'The browser\'s storage holds what is no file of the game (a key of type number, ' +
            '\'GLINTER.EXE\', \'a\\nb\' and 1 more): it is left alone.' },
    { what: 'a table stored as text', records: [['GLINTER.NHS', 'ALPHA 45']],
      said: 'The browser\'s storage holds \'GLINTER.NHS\' unreadable: the game makes it afresh.',
      remade: 'GLINTER.NHS' },
    { what: 'settings stored as a number', records: [['GLINT2_1.CFG', 1e9]],
      said: 'The browser\'s storage holds \'GLINT2_1.CFG\' unreadable: the game makes it afresh.',
      remade: 'GLINT2_1.CFG' },
  ];
  for (const { what, records, said, remade } of CASES) {
    it(`${what}: ignored, said once, and the game plays`, async () => {
      const { browser, url } = served;
      const context = await browser.newContext();
      try {
        const page = await context.newPage();
        await storeRecords(page, url, records);
        await openGame(page, url);
        await toMenu(page);
        await clickAt(page, MENU_HIGH_SCORES);
        const status = await page.locator('#status').textContent();
        assert.deepEqual(status.split('\n').filter((line) => line === said), [said], status);
        assert.equal(status, said);
        if (remade) {
          // The game made the file afresh, and the storage holds it as bytes.
          const stored = await page.evaluate((name) => new Promise((resolve) => {
            const request = indexedDB.open('glinter', 1);
            request.onsuccess = () => {
              const get = request.result.transaction('files').objectStore('files').get(name);
              get.onsuccess = () => resolve(get.result instanceof Uint8Array
                  ? Array.from(get.result) : null);
            };
          }), remade);
          assert.deepEqual(stored, await gameFile(page, remade));
        }
      } finally {
        await context.close();
      }
    });
  }
});
