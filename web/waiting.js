// The program's waits: each hands the tab to the browser until
// performance.now() reaches the time asked, or sooner when it waits for
// the player and an input event comes.
//
// A wait for the player (the program idles until the next tick edge or
// input) is one timer, which may end a millisecond or so late: cheap,
// since a waiting game wakes 18 times a second. A short exact wait ends
// its timer a millisecond early (chained timers are never shorter than
// 4 ms) and goes the rest by messages, which come back at once.

// `pending` is the input queue; the returned `wake` is called when an
// event joins it.
export function createWaiting(pending) {
  const channel = new MessageChannel();
  let onMessage = null;
  let wakeIdle = null;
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
        if (pending.length > 0) { finish(); return; }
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

  function wake() {
    if (wakeIdle) wakeIdle();
  }

  return { yieldUntil, wake };
}
