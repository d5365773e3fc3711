// The page's own text field for the name the game asks for: on a touch
// screen, shown and focused while the program takes typed keys (so the
// phone brings up its keyboard), gone when it stops asking. What is typed into it reaches the
// game as PC keystrokes: letters as typed, Backspace, Enter.
//
// A phone's keyboard composes words and names no keys, so the field
// follows its text instead: each change of the text becomes the
// Backspaces and characters that make it (a word the keyboard corrects
// is erased and typed again). A real keyboard's keys are the same
// characters, so a player at a desk types into it just the same.
import { KIND, MODIFIER } from './page_codes.js';

// The key (its US place as KeyboardEvent.code, the character it typed as
// KeyboardEvent.key, and Shift) that types a character the game may take,
// or null.
function keyForCharacter(ch) {
  const plain = ch.normalize('NFD')[0];  // an accented letter as its base
  const typed = plain.codePointAt(0);
  if (/^[a-z]$/i.test(plain)) {
    return { code: 'Key' + plain.toUpperCase(), typed,
             mods: plain === plain.toUpperCase() ? MODIFIER.shift : 0 };
  }
  if (/^[0-9]$/.test(plain)) return { code: 'Digit' + plain, typed, mods: 0 };
  if (plain === ' ') return { code: 'Space', typed, mods: 0 };
  return null;
}

// `form` holds the field `input`; `queue(event)` hands a key to the
// program; `gesture()` is called on every key (sound may start then);
// `leave()` puts the focus back on the game when the field goes.
export function createNameField(form, input, { queue, gesture, leave }) {
  let sent = '';  // the text whose keys the game has had
  const key = (code, mods = 0, typed = 0) => queue({ kind: KIND.key, code, mods, typed });

  input.addEventListener('input', () => {
    const now = input.value;
    let same = 0;
    while (same < sent.length && same < now.length && sent[same] === now[same]) {
      ++same;
    }
    for (let i = sent.length; i > same; --i) key('Backspace');
    for (const ch of now.slice(same)) {
      const stroke = keyForCharacter(ch);
      if (stroke) key(stroke.code, stroke.mods, stroke.typed);
    }
    sent = now;
    gesture();
  });
  // The field's keys are its own: the page's listener for the game's keys
  // must not take them a second time.
  input.addEventListener('keydown', (event) => {
    if (event.isComposing || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      event.stopPropagation();
      gesture();
      key('Enter');
      return;
    }
    if (event.key === 'Backspace' && input.value === '') {
      // Nothing to erase here, maybe something in the game (keys typed
      // before the field came).
      event.preventDefault();
      event.stopPropagation();
      gesture();
      key('Backspace');
      return;
    }
    if (event.key.length === 1 || event.key === 'Backspace' ||
        event.key === 'Unidentified' || event.keyCode === 229) {
      event.stopPropagation();  // the text's change sends it
    }
  });
  // A phone keyboard's Go or Done key submits.
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    gesture();
    key('Enter');
  });

  let wanted = false;
  let touch = false;
  let shown = false;
  function update() {
    const show = wanted && touch;
    if (show === shown) return;
    shown = show;
    form.hidden = !show;
    sent = '';
    input.value = '';
    if (show) {
      input.focus();
    } else if (document.activeElement === input ||
               document.activeElement === document.body) {
      leave();
    }
  }
  return {
    // While the game takes typed keys (`wanted`) on a touch screen
    // (`touch`: the keyboard in use is the phone's own), the field shows,
    // focused; at a desk the player just types, as ever.
    setWanted(value) { wanted = value; update(); },
    setTouch(value) { touch = value; update(); },
    get shown() { return shown; },
    focus() { input.focus(); },
  };
}
