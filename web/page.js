// The page around the game: it fetches GLINTER.DAT (and, for a replay,
// the script), keeps the game's files in IndexedDB, draws the picture the
// program hands over, queues the player's pointer and keys for it, and
// plays its sound through Web Audio.
//
// Opened plainly, the page plays. With ?replay=URL it replays the script
// at URL on the virtual clock as fast as it goes (&name=NAME names it in
// messages) and leaves the result in window.glinter.result:
// { status, trace, stdout, stderr }.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const replayUrl = params.get('replay');
  const replayName = params.get('name') || replayUrl;

  const FOLDER = replayUrl ? '/replay' : '/glinter';
  const SCRIPT_FILE = '/replay-script.txt';
  const TRACE_FILE = '/replay-trace.txt';
  const SAMPLE_RATE = 48000;
  // The audio callback's buffer: the engine's own size (256 frames, 5.3 ms),
  // so that its fixed delay (two such buffers) covers a late callback.
  const AUDIO_FRAMES = 256;

  const screen = document.getElementById('screen');
  const screenContext = screen.getContext('2d');
  const statusLine = document.getElementById('status');

  // The picture exactly as the program made it (320x200, or 640x400 in
  // text mode), and the driver's arrow, kept apart from what is shown.
  const picture = document.createElement('canvas');
  picture.width = 320;
  picture.height = 200;
  const pictureContext = picture.getContext('2d');
  const arrow = document.createElement('canvas');
  arrow.width = 16;
  arrow.height = 16;
  const cursor = { visible: false, x: 0, y: 0 };
  let redrawQueued = false;

  // What tests and curious players can read.
  const glinter = {
    result: null,
    stdout: [],
    stderr: [],
    firstPictureMs: null,
    audio: null,
    storage: 'none',
    pendingWrites: 0,  // stores to IndexedDB not yet complete
    // The picture's RGBA pixels as last drawn (without the arrow).
    readPicture() {
      return Array.from(pictureContext.getImageData(
          0, 0, picture.width, picture.height).data);
    },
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

  function showStatus(text) {
    statusLine.textContent = text;
  }

  // ------------------------------------------------------------ picture

  // The largest 4:3 box that fits the stage, in device pixels. The
  // picture goes into it by the largest whole multiple (sharp), and the
  // rest of the way smoothly, as a VGA monitor showed it.
  function layoutScreen() {
    const stage = screen.parentElement;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(stage.clientWidth, 320);
    const h = Math.max(stage.clientHeight, 240);
    const boxW = Math.floor(Math.min(w, h * 4 / 3));
    const boxH = Math.floor(boxW * 3 / 4);
    screen.style.width = boxW + 'px';
    screen.style.height = boxH + 'px';
    screen.width = Math.round(boxW * ratio);
    screen.height = Math.round(boxH * ratio);
    queueRedraw();
  }

  function queueRedraw() {
    if (redrawQueued) return;
    redrawQueued = true;
    requestAnimationFrame(redraw);
  }

  // At most once a display refresh.
  function redraw() {
    redrawQueued = false;
    const sw = picture.width;
    const sh = picture.height;
    const whole = Math.max(1, Math.min(Math.floor(screen.width / sw),
                                       Math.floor(screen.height / sh)));
    const step = redraw.step || (redraw.step = document.createElement('canvas'));
    if (step.width !== sw * whole || step.height !== sh * whole) {
      step.width = sw * whole;
      step.height = sh * whole;
    }
    const stepContext = step.getContext('2d');
    stepContext.imageSmoothingEnabled = false;
    stepContext.drawImage(picture, 0, 0, step.width, step.height);
    if (cursor.visible && sw === 320) {
      stepContext.drawImage(arrow, cursor.x * whole, cursor.y * whole,
                            16 * whole, 16 * whole);
    }
    screenContext.imageSmoothingEnabled = true;
    screenContext.imageSmoothingQuality = 'high';
    screenContext.drawImage(step, 0, 0, screen.width, screen.height);
  }

  function showPicture(rgba, width, height) {
    if (picture.width !== width || picture.height !== height) {
      picture.width = width;
      picture.height = height;
    }
    pictureContext.putImageData(
        new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    if (glinter.firstPictureMs === null) {
      glinter.firstPictureMs = performance.now();
    }
    queueRedraw();
  }

  let arrowDrawn = false;
  function showCursor(visible, x, y, arrowRgba) {
    if (!arrowDrawn) {
      arrow.getContext('2d').putImageData(
          new ImageData(new Uint8ClampedArray(arrowRgba), 16, 16), 0, 0);
      arrowDrawn = true;
    }
    cursor.visible = visible;
    cursor.x = x;
    cursor.y = y;
    queueRedraw();
  }

  // -------------------------------------------------------------- input

  const input = [];
  let wakeIdle = null;

  function queueInput(event) {
    if (replayUrl || glinter.result) return;
    event.t = performance.now();
    input.push(event);
    if (wakeIdle) wakeIdle();
  }

  // The pointer in the mouse driver's units: X 0..639 in steps of 2,
  // Y 0..199, whatever the mode.
  function queueMove(event) {
    const box = screen.getBoundingClientRect();
    const fx = (event.clientX - box.left) / Math.max(box.width, 1);
    const fy = (event.clientY - box.top) / Math.max(box.height, 1);
    const column = Math.min(319, Math.max(0, Math.floor(fx * 320)));
    const row = Math.min(199, Math.max(0, Math.floor(fy * 200)));
    queueInput({ kind: 0, a: column * 2, b: row });
  }

  const BUTTON_BITS = { 0: 1, 2: 2, 1: 4 };
  let heldButtons = 0;

  screen.addEventListener('pointerdown', (event) => {
    startAudio();
    screen.focus();
    const bit = BUTTON_BITS[event.button];
    if (!bit) return;
    screen.setPointerCapture(event.pointerId);
    queueMove(event);
    heldButtons |= bit;
    queueInput({ kind: 1, a: bit });
    event.preventDefault();
  });
  screen.addEventListener('pointerup', (event) => {
    const bit = BUTTON_BITS[event.button];
    if (!bit) return;
    queueMove(event);
    heldButtons &= ~bit;
    queueInput({ kind: 2, a: bit });
    event.preventDefault();
  });
  screen.addEventListener('pointermove', queueMove);
  screen.addEventListener('contextmenu', (event) => event.preventDefault());
  // A button held when the focus goes would stay down for good.
  window.addEventListener('blur', () => {
    for (const bit of [1, 2, 4]) {
      if (heldButtons & bit) queueInput({ kind: 2, a: bit });
    }
    heldButtons = 0;
  });

  function toggleFullscreen() {
    const stage = screen.parentElement;
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  }

  window.addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLButtonElement &&
        (event.code === 'Space' || event.code === 'Enter')) {
      return;  // the button's own press
    }
    startAudio();
    // The page's own keys never reach the game.
    if (event.code === 'F11' ||
        (event.altKey && (event.code === 'Enter' ||
                          event.code === 'NumpadEnter'))) {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    const browserShortcut = event.ctrlKey || event.metaKey ||
        event.code === 'F5' || event.code === 'F12';
    if (!browserShortcut) event.preventDefault();
    const mods = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
        (event.altKey ? 4 : 0) |
        (event.getModifierState('CapsLock') ? 8 : 0) |
        (event.getModifierState('NumLock') ? 16 : 0);
    // Held keys repeat as the BIOS typematic would.
    queueInput({ kind: 3, code: event.code, mods });
  });

  document.getElementById('fullscreen').addEventListener('click', () => {
    startAudio();
    toggleFullscreen();
  });

  // ----------------------------------------------------------- waiting

  // Hands the tab to the browser until performance.now() reaches
  // `untilMs`. A wait for the player (`wakeOnInput`: the program idles
  // until the next tick edge or input) is one timer, which may end a
  // millisecond or so late: cheap, since a waiting game wakes 18 times a
  // second. A short exact wait ends its timer a millisecond early
  // (chained timers are never shorter than 4 ms) and goes the rest by
  // messages, which come back at once.
  const channel = new MessageChannel();
  let onMessage = null;
  channel.port1.onmessage = () => { if (onMessage) onMessage(); };

  function yieldUntil(untilMs, wakeOnInput) {
    return new Promise((resolve) => {
      let done = false;
      let timer = 0;
      const finish = () => {
        if (done) return;
        done = true;
        clearTimeout(timer);
        onMessage = null;
        wakeIdle = null;
        resolve();
      };
      if (wakeOnInput) {
        if (input.length > 0) { finish(); return; }
        wakeIdle = finish;
      }
      const step = () => {
        if (done) return;
        const left = untilMs - performance.now();
        if (left <= 0) {
          finish();
        } else if (wakeOnInput) {
          timer = setTimeout(step, left);
        } else if (left > 5) {
          timer = setTimeout(step, left - 1);
        } else {
          onMessage = step;
          channel.port2.postMessage(0);
        }
      };
      step();
    });
  }

  // -------------------------------------------------------------- sound

  let audioContext = null;
  let gain = null;
  let muted = false;

  // Browsers start sound only from a player's gesture: the first click or
  // key.
  function startAudio() {
    if (audioContext || replayUrl || !glinter.ready) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audioContext = new Context({ sampleRate: SAMPLE_RATE,
                                   latencyHint: 'interactive' });
    } catch (e) {
      return;
    }
    const samples = Module._malloc(AUDIO_FRAMES * 2);
    const node = audioContext.createScriptProcessor(AUDIO_FRAMES, 0, 1);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      Module._glinter_render_audio(samples, out.length);
      const rendered = Module.HEAP16.subarray(samples >> 1,
                                              (samples >> 1) + out.length);
      let peak = 0;
      for (let i = 0; i < out.length; ++i) {
        out[i] = rendered[i] / 32768;
        peak = Math.max(peak, Math.abs(out[i]));
      }
      glinter.audio.callbacks += 1;
      glinter.audio.peak = Math.max(glinter.audio.peak, peak);
    };
    gain = audioContext.createGain();
    gain.gain.value = muted ? 0 : 1;
    node.connect(gain);
    gain.connect(audioContext.destination);
    audioContext.resume();
    // Event to ear: the engine's fixed delay, one callback buffer, and
    // what the browser and the device add.
    glinter.audio = {
      callbacks: 0,
      peak: 0,  // the loudest sample so far, full scale 1
      latency() {
        return {
          engineMs: Module._glinter_audio_latency_ms(),
          bufferMs: AUDIO_FRAMES / audioContext.sampleRate * 1000,
          browserMs: (audioContext.baseLatency || 0) * 1000,
          deviceMs: (audioContext.outputLatency || 0) * 1000,
        };
      },
      state() { return audioContext.state; },
    };
  }

  const muteButton = document.getElementById('mute');
  muteButton.addEventListener('click', () => {
    muted = !muted;
    muteButton.setAttribute('aria-pressed', String(muted));
    muteButton.textContent = muted ? 'Unmute' : 'Mute';
    if (gain) gain.gain.value = muted ? 0 : 1;
    startAudio();
  });

  // ------------------------------------------------------------ storage

  // The game's files live in IndexedDB, one record a file. The program
  // replaces a file by writing a temporary one and renaming it over the
  // old; each rename into the folder stores the whole new file in one
  // transaction, so a stored file is the old one or the new, never torn.
  let database = null;

  function openDatabase() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open('glinter', 1);
      } catch (e) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  }

  function loadStoredFiles(db) {
    return new Promise((resolve) => {
      const files = [];
      const request = db.transaction('files').objectStore('files').openCursor();
      request.onsuccess = () => {
        const at = request.result;
        if (!at) { resolve(files); return; }
        files.push([String(at.key), new Uint8Array(at.value)]);
        at.continue();
      };
      request.onerror = () => resolve(files);
    });
  }

  function storeFile(name, data) {
    if (!database) return;
    const transaction = database.transaction('files', 'readwrite');
    transaction.objectStore('files').put(data, name);
    glinter.pendingWrites += 1;
    const settle = () => { glinter.pendingWrites -= 1; };
    transaction.oncomplete = settle;
    transaction.onabort = settle;
    transaction.onerror = settle;
  }

  function keepFilesInStorage() {
    const FS = Module.FS;
    const rename = FS.rename;
    FS.rename = function (oldPath, newPath) {
      rename.call(FS, oldPath, newPath);
      // The program names its files relative to its folder.
      const path = FS.lookupPath(newPath).path;
      const prefix = FOLDER + '/';
      if (path.startsWith(prefix) && !path.slice(prefix.length).includes('/')) {
        storeFile(path.slice(prefix.length), FS.readFile(path));
      }
    };
  }

  // ------------------------------------------------------------- start

  async function fetchBytes(url) {
    const response = await fetch(url, { cache: 'no-cache' });
    if (!response.ok) throw new Error(url + ': ' + response.status);
    return new Uint8Array(await response.arrayBuffer());
  }

  async function prepareFiles() {
    const FS = Module.FS;
    const dat = fetchBytes('GLINTER.DAT');
    FS.mkdir(FOLDER);
    if (replayUrl) {
      let script;
      try {
        script = await fetchBytes(replayUrl);
        FS.writeFile(SCRIPT_FILE, script);
      } catch (e) {
        // The program reports the script it cannot read.
      }
    } else {
      database = await openDatabase();
      if (database) {
        for (const [name, data] of await loadStoredFiles(database)) {
          if (name !== 'GLINTER.DAT') FS.writeFile(FOLDER + '/' + name, data);
        }
        keepFilesInStorage();
        glinter.storage = 'indexeddb';
      }
    }
    try {
      FS.writeFile(FOLDER + '/GLINTER.DAT', await dat);
    } catch (e) {
      // Without it the game says what is missing, as under DOS.
    }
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
                         : 'The game has ended. Reload the page to play again.');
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

  window.Module = {
    arguments: startArguments(),
    preRun: [() => {
      Module.addRunDependency('glinter-files');
      prepareFiles().then(
          () => Module.removeRunDependency('glinter-files'),
          (error) => {
            showStatus('Could not start: ' + error.message);
            Module.removeRunDependency('glinter-files');
          });
    }],
    // Byte by byte, so that the text is exactly what the program wrote
    // (a line it leaves open stays open).
    stdout: outputTo(glinter.stdout, (line) => console.log(line)),
    stderr: outputTo(glinter.stderr, (line) => console.error(line)),
    onRuntimeInitialized() { glinter.ready = true; },
    glinterInput: input,
    glinterPage: { yieldUntil, showPicture, showCursor, programEnded },
  };

  window.addEventListener('resize', layoutScreen);
  document.addEventListener('fullscreenchange', layoutScreen);
  layoutScreen();
  if (replayUrl) showStatus('Replaying ' + replayName + '...');
})();
