// The page around the game: it fetches the program, GLINTER.DAT and (for
// a replay) the script, keeps the game's files in IndexedDB (storage.js),
// draws the picture the program hands over (screen.js), queues the
// player's pointer, keys and gamepads for it (input.js, gamepad.js), lets
// its waits hand the tab to the browser (waiting.js) and plays its sound
// (audio.js). One tab's game owns the stored files at a time
// (tables_lock.js); the page keeps itself for offline visits and says when
// an update is ready (offline.js).
//
// Opened plainly, the page plays. With ?replay=URL it replays the script
// at URL on the virtual clock as fast as it goes (&name=NAME names it in
// messages) and leaves the result in window.glinter.result:
// { status, trace, stdout, stderr }.
import { createAudio } from './audio.js';
import { toggleFullscreen, wireButtons } from './buttons.js';
import { watchGamepads } from './gamepad.js';
import { createInput } from './input.js';
import { followInputInUse } from './input_in_use.js';
import { createNameField } from './name_field.js';
import { hideNotice, showNotice } from './notice.js';
import { startOffline } from './offline.js';
import { EIO, GAME_FILES, WANTS } from './page_codes.js';
import { createScreen } from './screen.js';
import { keepFilesInStorage, loadStoredFiles, openDatabase } from './storage.js';
import { ownTables, playHereAfterReload } from './tables_lock.js';
import { listenForTouch } from './touch.js';
import { createWaiting } from './waiting.js';

const params = new URLSearchParams(location.search);
const replayUrl = params.get('replay');
const replayName = params.get('name') || replayUrl;

const FOLDER = replayUrl ? '/replay' : '/glinter';
const SCRIPT_FILE = '/replay-script.txt';
const TRACE_FILE = '/replay-trace.txt';

// Everything the start needs is asked for at once: the compiled program
// and the data file (both begun by index.html), the script or the stored
// files.
async function bytesOf(response) {
  response = await response;
  if (!response.ok) throw new Error(response.url + ': ' + response.status);
  return new Uint8Array(await response.arrayBuffer());
}
const fetchBytes = (url) => bytesOf(fetch(url));
const compiledProgram = window.glinterEarly.program;
const datFile = bytesOf(window.glinterEarly.dat).catch(() => null);
const scriptFile = replayUrl ? fetchBytes(replayUrl).catch(() => null) : null;
// This tab's claim on the stored files.
const ownerToken = (crypto.randomUUID ? crypto.randomUUID()
                                      : String(Math.random()).slice(2));
// The stored files with their database, or the reason there are none:
// read once this tab's game owns them. (The database opens meanwhile:
// opening reads nothing.)
const database = replayUrl ? null : openDatabase();
database?.catch(() => {});  // its reason is said once the lock is held
const storage = replayUrl ? null : ownTables({
  elsewhere: (takeOver) => showNotice(
      'The game is open in another tab: it starts here when that tab ' +
      'closes, or take it over (that tab stops; nothing saved there is lost).',
      [{ label: 'Play here', action: () => { hideNotice(); takeOver(); } }]),
  lost: () => stopHere(),
}).then(() => {
  hideNotice();  // the offer, when this tab waited
  return database;
}).then(
    (db) => loadStoredFiles(db, { gameFiles: GAME_FILES, token: ownerToken }).then(
        (stored) => ({ db, ...stored }),
        (error) => ({ error: 'the stored files could not be read', cause: error })),
    (error) => ({ error: 'the browser keeps no files here', cause: error }));

const canvas = document.getElementById('screen');
const stage = canvas.parentElement;
const statusLine = document.getElementById('status');

// What tests and curious players can read.
const glinter = {
  result: null,
  stdout: [],
  stderr: [],
  firstPictureMs: null,      // when a picture first reached the canvas
  audio: null,
  storage: 'none',
  pendingWrites: 0,          // stores to IndexedDB not yet complete
  wants: WANTS.clicks,       // what the program takes from the player now
  readPicture: null,
  // The rest answers once the program runs (before, as if nothing had
  // happened yet).
  ready: false,
  machineMs() { return glinter.ready ? Module._glinter_machine_ms() : -1; },
  recording() { return text(Module._glinter_recording); },
  // Live play's progress: trace events so far, those that changed
  // something, and the latest one.
  traceCount() { return glinter.ready ? Module._glinter_trace_count() : 0; },
  traceChanges() { return glinter.ready ? Module._glinter_trace_changes() : 0; },
  lastEvent() { return text(Module._glinter_trace_last); },
  lastEventMs() { return glinter.ready ? Module._glinter_trace_last_ms() : -1; },
  traceTail() { return text(Module._glinter_trace_tail); },
};
window.glinter = glinter;

// A string the program returns, or '' before it runs.
function text(exported) {
  return glinter.ready ? Module.UTF8ToString(exported()) : '';
}

// The status line: what the page is doing, and below it anything that
// went wrong on the way (each said once).
let statusNow = '';
const problems = [];
function showStatus(line) {
  statusNow = line;
  statusLine.textContent = [statusNow, ...problems].filter(Boolean).join('\n');
}
function sayProblem(line) {
  if (problems.includes(line)) return;
  problems.push(line);
  showStatus(statusNow);
}
function withdrawProblem(line) {
  const at = problems.indexOf(line);
  if (at < 0) return;
  problems.splice(at, 1);
  showStatus(statusNow);
}

// An exception's reason, in a few words.
function reason(error) {
  return (error && (error.message || error.name)) || String(error);
}

// A file the game saved that the browser did not keep, in the words the
// game uses on standard error.
function saveFailed(name, error) {
  sayProblem(`glinter: could not save '${name}': ${reason(error)}`);
}

const screen = createScreen(canvas, (ms) => {
  glinter.firstPictureMs = ms;
  // Kept for offline visits once it has started, so that the keeping
  // never delays the start.
  if (!replayUrl) {
    startOffline({ running: () => glinter.ready && !glinter.result && !stopped });
  }
});
glinter.readPicture = screen.readPicture;

let audio = null;
let audioStarting = false;
const PAD_SOUND_HINT = 'The gamepad plays; for sound, click the picture ' +
    'or press a key once (the browser starts sound only so).';
function startAudio() {
  if (audioStarting || replayUrl || !glinter.ready) return;
  audioStarting = true;
  withdrawProblem(PAD_SOUND_HINT);
  audio.start().then((stats) => {
    glinter.audio = stats;
    if (!stats) sayProblem('This browser plays no sound: the game runs silent.');
  }, soundFailed);
}
function soundFailed(error) {
  sayProblem(`The sound could not start (${reason(error)}): the game runs silent.`);
}

const input = createInput(canvas, {
  accepting: () => !replayUrl && !glinter.result && !stopped,
  gesture: startAudio,
  toggleFullscreen: () => toggleFullscreen(stage),
});
// A gamepad's buttons start no sound: browsers let sound begin only at a
// click or a key. The player with a pad alone is told so, once.
watchGamepads(input.queue, () => {
  if (!audioStarting && !replayUrl) sayProblem(PAD_SOUND_HINT);
});
const waiting = createWaiting(input.pending);
input.onArrival(waiting.wake);
// The name the game asks for, typed into a field of the page's own.
const nameField = createNameField(
    document.getElementById('name-form'), document.getElementById('name'),
    { queue: input.queue, gesture: startAudio, leave: () => canvas.focus() });
followInputInUse(document.body, (kind) => {
  screen.setArrowWanted(kind !== 'touch');
  nameField.setTouch(kind === 'touch');
});
// A tap on the picture while the name is asked brings the keyboard back.
listenForTouch(canvas, {
  queue: input.queue,
  position: input.position,
  gesture: startAudio,
  tapped: () => { if (nameField.shown) nameField.focus(); },
});
// What the program takes from the player changed (WANTS).
function showWants(wants) {
  glinter.wants = wants;
  nameField.setWanted(wants === WANTS.text);
}
let muted = false;
wireButtons(stage, {
  gesture: startAudio,
  setMuted: (value) => {
    muted = value;
    if (audio) audio.setMuted(muted || stopped);
  },
});

// Puts what the run needs in the program's file system.
async function prepareFiles() {
  const FS = Module.FS;
  FS.mkdir(FOLDER);
  if (replayUrl) {
    const script = await scriptFile;
    // Without it the program reports the script it cannot read.
    if (script) FS.writeFile(SCRIPT_FILE, script);
  } else {
    const { db, files, ignored, claimed, error, cause } = await storage;
    if (db) {
      for (const [name, data] of files) FS.writeFile(FOLDER + '/' + name, data);
      for (const line of ignored) sayProblem(line);
      keepFilesInStorage(db, FS, FOLDER, {
        progress: glinter, saveFailed, eio: EIO,
        token: claimed ? ownerToken : null, takenOver: stopHere,
      });
      glinter.storage = 'indexeddb';
    } else {
      // Files the game could not read are never written over.
      sayProblem(`The game's files last this visit only: ${error} ` +
                 `(${reason(cause)}).`);
    }
  }
  const dat = await datFile;
  // Without it the game says what is missing, as under DOS.
  if (dat) FS.writeFile(FOLDER + '/GLINTER.DAT', dat);
}

// Another tab has taken the game over: this one's game stops where it is
// (its waits never end, it hears no more input and plays no sound).
let stopped = false;
function stopHere() {
  if (stopped) return;
  stopped = true;
  if (audio) audio.setMuted(true);
  showNotice('The game is now open in another tab, and has stopped here.',
             [{ label: 'Play here', action: playHereAfterReload }]);
}
function yieldUntil(untilMs, wakeOnInput) {
  return stopped ? new Promise(() => {}) : waiting.yieldUntil(untilMs, wakeOnInput);
}
// Until the browser has drawn its next frame (a hidden tab draws none).
function yieldForPaint() {
  if (stopped) return new Promise(() => {});
  return new Promise((resolve) => {
    if (document.visibilityState === 'hidden') {
      setTimeout(resolve);
    } else {
      requestAnimationFrame(() => setTimeout(resolve));
    }
  });
}

function programEnded(status, tracePath) {
  let trace = null;
  if (tracePath) {
    try {
      trace = Module.FS.readFile(tracePath, { encoding: 'utf8' });
    } catch (e) {
      trace = null;
    }
  }
  glinter.result = { status, trace, stdout: textOf(glinter.stdout),
                     stderr: textOf(glinter.stderr) };
  showStatus(replayUrl ? `The replay ended with status ${status}.`
                       : 'The game has ended.');
  if (!replayUrl) offerToPlayAgain();
}

// After the game ends: a fresh start is a fresh page.
function offerToPlayAgain() {
  nameField.setWanted(false);
  const again = document.getElementById('again');
  again.hidden = false;
  again.addEventListener('click', () => location.reload(), { once: true });
  again.focus();
}

function startArguments() {
  if (replayUrl) {
    return ['--folder', FOLDER, '--replay', SCRIPT_FILE,
            '--name', replayName, '--trace', TRACE_FILE];
  }
  // The local date and time in whole seconds, as if local time were UTC
  // (the BIOS clock knows no time zones). ?start=YYYY-MM-DDTHH:MM:SS
  // sets it, as a replay script's start line does (the colours follow
  // from it).
  let epoch;
  let sinceMidnight;
  const start = /^(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)$/.exec(
      params.get('start') || '');
  if (start) {
    const [y, mo, d, h, mi, s] = start.slice(1).map(Number);
    epoch = Date.UTC(y, mo - 1, d, h, mi, s) / 1000;
    sinceMidnight = h * 3600 + mi * 60 + s;
  } else {
    const now = new Date();
    epoch = Math.floor(now.getTime() / 1000) - now.getTimezoneOffset() * 60;
    sinceMidnight = now.getHours() * 3600 + now.getMinutes() * 60 +
        now.getSeconds();
  }
  const args = ['--folder', FOLDER, '--start', String(epoch),
                String(sinceMidnight)];
  if (params.get('fm') === 'no') args.push('--no-fm');
  return args;
}

// Collects bytes written to a stream into `bytes`, and shows each
// finished line with `show`.
function outputTo(bytes, show) {
  let line = [];
  return (code) => {
    if (code === null || code === undefined) return;
    bytes.push(code);
    if (code === 10) {
      show(new TextDecoder().decode(new Uint8Array(line)));
      line = [];
    } else {
      line.push(code);
    }
  };
}

function textOf(bytes) {
  return new TextDecoder().decode(new Uint8Array(bytes));
}

function failed(error) {
  showStatus('Could not start: ' + (error && error.message || error));
}

const Module = {
  arguments: startArguments(),
  // The program compiled while its script loaded.
  instantiateWasm(imports, receiveInstance) {
    compiledProgram
        .then((module) => WebAssembly.instantiate(module, imports))
        .then((instance) => receiveInstance(instance), failed);
    return {};
  },
  preRun: [() => {
    Module.addRunDependency('glinter-files');
    prepareFiles().then(
        () => Module.removeRunDependency('glinter-files'),
        (error) => {
          failed(error);
          Module.removeRunDependency('glinter-files');
        });
  }],
  // Byte by byte, so that the text is exactly what the program wrote
  // (a line it leaves open stays open).
  stdout: outputTo(glinter.stdout, (line) => console.log(line)),
  stderr: outputTo(glinter.stderr, (line) => console.error(line)),
  onRuntimeInitialized() {
    glinter.ready = true;
    audio = createAudio(Module, soundFailed);
    audio.setMuted(muted);
  },
  glinterInput: input.pending,
  glinterPage: {
    yieldUntil,
    yieldForPaint,
    feedAudio: () => { if (audio) audio.feed(); },
    showPicture: screen.showPicture,
    showCursor: screen.showCursor,
    showWants,
    programEnded,
  },
};
window.Module = Module;

// The program's script (its runtime), loaded once Module is set.
const program = document.createElement('script');
program.src = 'glinter.js';
program.onerror = () => failed(new Error('glinter.js did not load'));
document.body.appendChild(program);
if (replayUrl) {
  showStatus('Replaying ' + replayName + '...');
}
