// Runs on the browser's audio thread: plays the chunks of samples the
// program rendered, in order and whole, and tells the page after every
// render quantum how many it has played (and the context's frame then),
// so that the page keeps a few chunks queued ahead.
//
// It also notes each sound's onset (a loud sample after 10 ms of quiet)
// by its index in the stream and its context time, so that a test can see
// that the samples the mixer made are the ones played, and a measure when
// they reach the device.

const QUIET_LEVEL = 0.01;    // of full scale
const QUIET_SAMPLES = 480;   // 10 ms at 48 kHz

class ChunkPlayer extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0;         // into chunks[0]
    this.played = 0;         // samples of the stream played so far
    this.underruns = 0;      // quanta that ran out of samples
    this.quietRun = QUIET_SAMPLES;
    this.port.onmessage = (event) => this.chunks.push(event.data);
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let onset = -1;
    let onsetTime = -1;      // its context time, in seconds
    let filled = 0;
    while (filled < out.length && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const n = Math.min(out.length - filled, chunk.length - this.offset);
      for (let k = 0; k < n; ++k) {
        const v = chunk[this.offset + k];
        out[filled + k] = v;
        if (Math.abs(v) < QUIET_LEVEL) {
          this.quietRun += 1;
        } else {
          if (this.quietRun >= QUIET_SAMPLES && onset < 0) {
            onset = this.played + k;
            onsetTime = currentTime + (filled + k) / sampleRate;
          }
          this.quietRun = 0;
        }
      }
      filled += n;
      this.played += n;
      this.offset += n;
      if (this.offset === chunk.length) {
        this.chunks.shift();
        this.offset = 0;
      }
    }
    if (filled < out.length) {
      out.fill(0, filled);
      // Before the first chunk the page has not started yet.
      if (this.played > 0) this.underruns += 1;
    }
    // `frame`: the context's frame at the end of this quantum, by which
    // the page tells how far the worklet has played since this report.
    this.port.postMessage({ played: this.played, underruns: this.underruns,
                            onset, onsetTime, frame: currentFrame + out.length });
    return true;
  }
}

registerProcessor('glinter-chunk-player', ChunkPlayer);
