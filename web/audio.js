// The sound: the program's mixer renders on the page's thread, one chunk
// of 128 samples at a time, each chunk when it is needed; an AudioWorklet
// (audio_worklet.js) plays the chunks on the browser's audio thread.
//
// From a game event to the ear: the mixer's fixed delay (two chunks, the
// program's own figure), the chunks queued ahead of the worklet (at most
// QUEUE_FRAMES, in case the page's thread is busy for a moment), the
// browser's buffer (baseLatency) and the device (outputLatency). Where the
// page may not use a worklet (an address that is neither https nor this
// machine), a ScriptProcessorNode pulls the chunks instead.
//
// The mixer stays on the page's thread because it lives in the program's
// memory: on the audio thread it would need a second instance of the
// program there (Debian's Emscripten builds none for an AudioWorklet) and
// every sound event passed across. The price: when the page's thread is
// kept from running longer than the queue lasts, the worklet runs dry
// (stats.underruns counts it).
//
// The queue is topped up from two sides: at each of the worklet's
// reports, and whenever the program passes through its waits and polls
// (feed). The program holds the page's thread while it computes, and the
// worklet's reports wait behind it then; the context's clock does not, so
// the page tells from it how far the worklet has played since its last
// report, and keeps the queue full through work that hands the tab to the
// browser only now and then.

const SAMPLE_RATE = 48000;   // the mixer's rate; the browser resamples
const CHUNK_FRAMES = 128;    // DeferredAudio::kChunkFrames
// Ten chunks (27 ms). With three, a quiet machine still ran dry two or
// three times a minute (a 2.7 ms click each), when the page's thread was
// held by painting or the collector. With six, a busy one ran dry about
// once a second even with the page's thread free and the queue topped up
// at once: the chunks posted reach the audio thread now and then 15 to
// 20 ms late, while it plays on. Ten cost 11 ms more delay (the sound
// delay stays under 50 ms) and left no gap in a minute's play at load 6.
const QUEUE_FRAMES = 10 * CHUNK_FRAMES;
const PROCESSOR_FRAMES = 256;  // the fallback's buffer, its smallest
const QUIET_LEVEL = 0.01;    // as the worklet tells onsets
const QUIET_SAMPLES = 480;
const ONSETS_KEPT = 64;

// Sound for `Module` (the running program): start() begins it and
// resolves to the figures the page shows as window.glinter.audio, or
// rejects when it cannot; `failed(error)` hears of a failure after that
// (the browser refusing to run the sound).
export function createAudio(Module, failed) {
  // The worklet's code, fetched now with the rest of the page, so that it
  // is of the same build as the page even when a new build reaches the
  // server or the offline cache before the player's first click; the
  // audio thread takes it from memory.
  const workletUrl = fetch('audio_worklet.js')
      .then((response) => (response.ok ? response.blob() : Promise.reject()))
      .then((blob) => URL.createObjectURL(blob), () => 'audio_worklet.js');
  let context = null;
  let gain = null;
  let muted = false;
  let samples = 0;           // the program's buffer for one chunk
  let rendered = 0;          // samples of the stream rendered
  let played = 0;            // as the worklet last told
  let playedFrame = 0;       // the context's frame when it told
  let topUp = () => {};      // keeps the queue full (the worklet's path)
  let quietRun = QUIET_SAMPLES;
  const stats = {
    path: '',
    quanta: 0,               // worklet reports (or processor callbacks)
    played: 0,               // samples of the stream the worklet played
    underruns: 0,
    peak: 0,                 // the loudest sample so far, full scale 1
    // Onsets as rendered: [stream index, machine ms the engine gave it];
    // and as the worklet played them: stream indices.
    renderedOnsets: [],
    playedOnsets: [],
    // When each played onset reaches the device, in performance.now()
    // milliseconds (the context's output timestamp maps its time).
    playedOnsetMs: [],
    maxQueuedFrames: 0,      // the most queued behind a chunk just added
    latency() {
      return {
        engineMs: Module._glinter_audio_latency_ms(),
        // The longest a chunk can wait in the queue (behind the rest of
        // QUEUE_FRAMES), or the processor's one buffer.
        bufferMs: (stats.path === 'worklet' ? QUEUE_FRAMES - CHUNK_FRAMES
                                            : PROCESSOR_FRAMES) /
                  SAMPLE_RATE * 1000,
        browserMs: (context.baseLatency || 0) * 1000,
        deviceMs: (context.outputLatency || 0) * 1000,
      };
    },
    state() { return context.state; },
  };

  function keep(list, item) {
    list.push(item);
    if (list.length > ONSETS_KEPT) list.shift();
  }

  // The next chunk of the stream, as floats.
  function renderChunk() {
    Module._glinter_render_audio(samples, CHUNK_FRAMES);
    const ints = Module.HEAP16.subarray(samples >> 1,
                                        (samples >> 1) + CHUNK_FRAMES);
    const chunk = new Float32Array(CHUNK_FRAMES);
    for (let i = 0; i < CHUNK_FRAMES; ++i) {
      const v = ints[i] / 32768;
      chunk[i] = v;
      const level = Math.abs(v);
      if (level > stats.peak) stats.peak = level;
      if (level < QUIET_LEVEL) {
        quietRun += 1;
      } else {
        if (quietRun >= QUIET_SAMPLES) {
          keep(stats.renderedOnsets,
               [rendered + i, Module._glinter_audio_sample_ms(rendered + i)]);
        }
        quietRun = 0;
      }
    }
    rendered += CHUNK_FRAMES;
    return chunk;
  }

  function startWorklet(node) {
    // Keeps QUEUE_FRAMES queued: a chunk joins when the queue has room for
    // a whole one, as the worklet last reported it less what it has
    // played since by the context's clock (never more than it was given).
    const feed = () => {
      const since = Math.round(context.currentTime * SAMPLE_RATE) - playedFrame;
      const playing = Math.min(rendered, played + Math.max(0, since));
      while (rendered + CHUNK_FRAMES - playing <= QUEUE_FRAMES) {
        const chunk = renderChunk();
        node.port.postMessage(chunk, [chunk.buffer]);
        stats.maxQueuedFrames = Math.max(stats.maxQueuedFrames,
                                         rendered - playing - CHUNK_FRAMES);
      }
    };
    node.port.onmessage = (event) => {
      const report = event.data;
      played = report.played;
      playedFrame = report.frame;
      stats.played = played;
      stats.quanta += 1;
      stats.underruns = report.underruns;
      if (report.onset >= 0) {
        keep(stats.playedOnsets, report.onset);
        const stamp = context.getOutputTimestamp();
        keep(stats.playedOnsetMs, stamp.performanceTime +
             (report.onsetTime - stamp.contextTime) * 1000);
      }
      feed();
    };
    feed();
    topUp = feed;
    stats.path = 'worklet';
  }

  function startProcessor() {
    const node = context.createScriptProcessor(PROCESSOR_FRAMES, 0, 1);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      for (let at = 0; at < out.length; at += CHUNK_FRAMES) {
        out.set(renderChunk(), at);
      }
      stats.quanta += 1;
    };
    stats.path = 'processor';
    return node;
  }

  // Browsers start sound only from a player's gesture: the first click or
  // key. Returns the stats, or null when the browser has no Web Audio.
  async function start() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return null;
    // The smallest buffer the device allows: what the worklet does per
    // quantum is a copy.
    context = new Context({ sampleRate: SAMPLE_RATE, latencyHint: 0 });
    Promise.resolve(context.resume()).catch(failed);
    gain = context.createGain();
    gain.gain.value = muted ? 0 : 1;
    gain.connect(context.destination);
    samples = Module._malloc(CHUNK_FRAMES * 2);
    let source = null;
    if (context.audioWorklet) {
      try {
        await context.audioWorklet.addModule(await workletUrl);
        source = new AudioWorkletNode(context, 'glinter-chunk-player', {
          numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1] });
        startWorklet(source);
      } catch (e) {
        source = null;
      }
    }
    if (!source) source = startProcessor();
    source.connect(gain);
    return stats;
  }

  function setMuted(value) {
    muted = value;
    if (gain) gain.gain.value = muted ? 0 : 1;
  }

  // The program's call, at its waits and polls: tops the queue up.
  function feed() {
    if (context && context.state === 'running') topUp();
  }

  return { start, setMuted, feed };
}
