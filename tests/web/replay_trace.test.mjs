// The browser's replay of a script gives the native headless trace, byte
// for byte, and the replay command keeps the native command's contract.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { promisify } from 'node:util';

import { replayInPage } from '../../web/page_replay.mjs';
import { NATIVE, ROOT, SITE, replayNatively, servedBrowser } from './harness.mjs';

const SCRIPTS = {
  'start to the menu, one game, a name entered':
      'tests/screens/typical_game.replay',
  'a whole game with a name entry and the listing':
      'tests/replays/high_score_entry.replay',
};

describe('replay in the browser', () => {
  const served = servedBrowser({
    extra: Object.fromEntries(Object.values(SCRIPTS).map((path) =>
      [path, readFileSync(join(ROOT, path))])),
  });

  for (const [what, path] of Object.entries(SCRIPTS)) {
    it(`gives the native trace: ${what}`, async () => {
      const native = replayNatively(readFileSync(join(ROOT, path), 'utf8'));
      const page = await served.browser.newPage();
      const web = await replayInPage(page, served.url, `/_extra/${path}`, path);
      await page.close();
      assert.equal(web.status, native.status);
      assert.equal(web.stdout, native.stdout);
      assert.ok(web.trace.includes(' write GLINTER.NHS 114\n'));
      assert.equal(web.trace, native.trace);
    });
  }
});

describe('sh scripts/web.sh --replay FILE --trace OUT', () => {
  const run = promisify(execFile);
  const replay = (script, out) =>
    run('node', [join(ROOT, 'web/replay.mjs'), SITE, script, out])
      .then(({ stdout, stderr }) => ({ code: 0, stdout, stderr }),
            (error) => ({ code: error.code, stdout: error.stdout, stderr: error.stderr }));

  const cases = [
    { what: 'an unknown event', script: 'glinter-replay 1\n100 jump 3\n',
      message: 'line 2: unknown event "jump"' },
    { what: 'a time going back', script: 'glinter-replay 1\n200 press left\n100 release left\n',
      message: 'line 3:' },
  ];
  for (const { what, script, message } of cases) {
    it(`refuses a script with ${what} as the native program does`, async () => {
      const folder = mkdtempSync(join(tmpdir(), 'glinter-web-refused-'));
      try {
        const path = join(folder, 'bad.replay');
        writeFileSync(path, script);
        const native = await run(NATIVE,
                                 ['--headless', '--replay', path, '--trace', join(folder, 'n.trace')])
          .catch((error) => error);
        const web = await replay(path, join(folder, 'w.trace'));
        assert.equal(web.code, 2);
        assert.equal(native.code, 2);
        assert.ok(web.stderr.includes(`glinter: '${path}': ${message}`), web.stderr);
        assert.equal(web.stderr, native.stderr);
        assert.equal(existsSync(join(folder, 'w.trace')), false);
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    });
  }
});
