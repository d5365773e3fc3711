// The player's pointer and keys, queued in order for the program: the
// pointer in the mouse driver's units, buttons as its button bits, keys
// by KeyboardEvent.code and the character KeyboardEvent.key typed (the
// program maps them to scan codes: by place, and in the letter rows by
// the letter the player's layout types). Each event keeps the
// performance.now() it came at. The codes are the program's own
// (page_codes.js is made from its header).
import { isBrowserKey, isPlacelessKey } from './browser_keys.js';
import { BUTTON, KIND, MODIFIER } from './page_codes.js';

// DOM button numbers to the driver's bits.
const BUTTON_BITS = { 0: BUTTON.left, 2: BUTTON.right, 1: BUTTON.middle };

// Listens on `canvas` and the window. `accepting()` says whether the
// program takes input now; `gesture()` is called on every press and key
// (the browser lets sound start only then); `toggleFullscreen()` is the
// page's own key. Fingers are touch.js's. Returns { pending, onArrival,
// queue, position }: the queue the program drains, a setter for the
// function called when an event joins it, the function that adds to it,
// and a pointer event's place in driver units ({ a, b }).
export function createInput(canvas, { accepting, gesture, toggleFullscreen }) {
  const pending = [];
  let arrival = () => {};
  let heldButtons = 0;

  function queue(event) {
    if (!accepting()) return;
    event.t = performance.now();
    pending.push(event);
    arrival();
  }

  // The pointer in the mouse driver's units: X 0..639 in steps of 2,
  // Y 0..199, whatever the mode.
  function position(event) {
    const box = canvas.getBoundingClientRect();
    const fx = (event.clientX - box.left) / Math.max(box.width, 1);
    const fy = (event.clientY - box.top) / Math.max(box.height, 1);
    const column = Math.min(319, Math.max(0, Math.floor(fx * 320)));
    const row = Math.min(199, Math.max(0, Math.floor(fy * 200)));
    return { a: column * 2, b: row };
  }
  function queueMove(event) {
    queue({ kind: KIND.move, ...position(event) });
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') return;
    gesture();
    canvas.focus();
    const bit = BUTTON_BITS[event.button];
    if (!bit) return;
    canvas.setPointerCapture(event.pointerId);
    queueMove(event);
    heldButtons |= bit;
    queue({ kind: KIND.press, a: bit });
    event.preventDefault();
  });
  canvas.addEventListener('pointerup', (event) => {
    if (event.pointerType === 'touch') return;
    const bit = BUTTON_BITS[event.button];
    if (!bit) return;
    queueMove(event);
    heldButtons &= ~bit;
    queue({ kind: KIND.release, a: bit });
    event.preventDefault();
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerType !== 'touch') queueMove(event);
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // A button held when the focus goes would stay down for good.
  window.addEventListener('blur', () => {
    for (const bit of [BUTTON.left, BUTTON.right, BUTTON.middle]) {
      if (heldButtons & bit) queue({ kind: KIND.release, a: bit });
    }
    heldButtons = 0;
  });

  window.addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLButtonElement &&
        (event.code === 'Space' || event.code === 'Enter')) {
      return;  // the button's own press
    }
    if (isBrowserKey(event) || isPlacelessKey(event)) return;
    gesture();
    // The page's own keys never reach the game.
    if (event.code === 'F11' ||
        (event.altKey && (event.code === 'Enter' ||
                          event.code === 'NumpadEnter'))) {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    event.preventDefault();
    const mods = (event.shiftKey ? MODIFIER.shift : 0) |
        (event.ctrlKey ? MODIFIER.ctrl : 0) |
        (event.altKey ? MODIFIER.alt : 0) |
        (event.getModifierState('CapsLock') ? MODIFIER.capsLock : 0) |
        (event.getModifierState('NumLock') ? MODIFIER.numLock : 0);
    // One character typed, or a named key ("Dead", "Enter", ...): 0.
    const chars = [...event.key];
    const typed = chars.length === 1 ? chars[0].codePointAt(0) : 0;
    // Held keys repeat as the BIOS typematic would.
    queue({ kind: KIND.key, code: event.code, typed, mods });
  });

  return { pending, onArrival(fn) { arrival = fn; }, queue, position };
}
