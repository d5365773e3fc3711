// Fingers on the canvas. Each touch is queued as it happens, with its
// place in the mouse driver's units; the program decides what it stands
// for (a pad's key while the game waits for a colour, else the mouse with
// its left button: see the program's touch_input.h). The first finger
// down is marked, as only it can be the mouse.
import { KIND, TOUCH } from './page_codes.js';

// `queue(event)` hands an event to the program, `position(event)` gives
// a pointer's { a, b } in driver units, `gesture()` is called at every
// touch (the browser lets sound start only then), `tapped()` after it
// (the page may move the focus).
export function listenForTouch(canvas, { queue, position, gesture, tapped }) {
  let first = null;  // the pointerId of the first finger down

  function send(kind, event) {
    const { a, b } = position(event);
    queue({ kind, a, b, mods: event.pointerId === first ? TOUCH.first : 0 });
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch') return;
    event.preventDefault();
    gesture();
    if (first === null) first = event.pointerId;
    send(KIND.touchStart, event);
    tapped();
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerType !== 'touch' || event.pointerId !== first) return;
    send(KIND.touchMove, event);
  });
  const lift = (event) => {
    if (event.pointerType !== 'touch' || event.pointerId !== first) return;
    send(KIND.touchEnd, event);
    first = null;
  };
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);
}
