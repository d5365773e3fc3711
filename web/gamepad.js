// The player's gamepads, read through the browser's Gamepad API: every pad
// with the "standard" layout (the browser knows the common pads' layouts;
// a pad it does not know is left alone), looked at once a display frame.
// A change of a button or a stick is queued for the program, which turns
// the pad into the mouse and keyboard the game reads (gamepad_input.h), as
// the window does.
import { KIND, PAD_AXIS, PAD_BUTTON } from './page_codes.js';

// The standard layout's buttons, in its order, by the program's numbers.
const STANDARD_BUTTONS = [
  PAD_BUTTON.south, PAD_BUTTON.east, PAD_BUTTON.west, PAD_BUTTON.north,
  PAD_BUTTON.leftShoulder, PAD_BUTTON.rightShoulder,
  PAD_BUTTON.leftTrigger, PAD_BUTTON.rightTrigger,
  PAD_BUTTON.back, PAD_BUTTON.start,
  PAD_BUTTON.leftStick, PAD_BUTTON.rightStick,
  PAD_BUTTON.up, PAD_BUTTON.down, PAD_BUTTON.left, PAD_BUTTON.right,
  PAD_BUTTON.guide,
];
const STANDARD_AXES = [
  PAD_AXIS.leftX, PAD_AXIS.leftY, PAD_AXIS.rightX, PAD_AXIS.rightY,
];

// Looks at the pads every animation frame and hands each change to
// `queue`; `pressed()` is called at every button press. A pad that goes
// away lets go of what it held.
export function watchGamepads(queue, pressed = () => {}) {
  if (!navigator.getGamepads) return;
  const seen = new Map();  // pad index -> { buttons: [bool], axes: [int] }

  function letGo(last) {
    last.buttons.forEach((down, i) => {
      if (down) queue({ kind: KIND.padButton, a: STANDARD_BUTTONS[i], b: 0 });
    });
    last.axes.forEach((value, i) => {
      if (value) queue({ kind: KIND.padAxis, a: STANDARD_AXES[i], b: 0 });
    });
  }

  function look() {
    const present = new Set();
    for (const pad of navigator.getGamepads()) {
      if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
      present.add(pad.index);
      if (!seen.has(pad.index)) seen.set(pad.index, { buttons: [], axes: [] });
      const last = seen.get(pad.index);
      pad.buttons.slice(0, STANDARD_BUTTONS.length).forEach((button, i) => {
        const down = Boolean(button.pressed);
        if (Boolean(last.buttons[i]) === down) return;
        last.buttons[i] = down;
        if (down) pressed();
        queue({ kind: KIND.padButton, a: STANDARD_BUTTONS[i], b: down ? 1 : 0 });
      });
      pad.axes.slice(0, STANDARD_AXES.length).forEach((axis, i) => {
        const value = Math.round(Math.max(-1, Math.min(1, axis)) * 32767);
        if ((last.axes[i] || 0) === value) return;
        last.axes[i] = value;
        queue({ kind: KIND.padAxis, a: STANDARD_AXES[i], b: value });
      });
    }
    for (const [index, last] of seen) {
      if (present.has(index)) continue;
      letGo(last);
      seen.delete(index);
    }
    requestAnimationFrame(look);
  }
  requestAnimationFrame(look);
}
