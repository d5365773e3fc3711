// Which input the player uses, for help in the right words: touch on a
// touch screen, keys and the mouse elsewhere. It starts from what the
// screen is (a coarse pointer alone) and follows the last input; it sets
// body's data-input to "touch" or "keys" and tells `changed(kind)`; and
// data-tabbing while the focus moves by Tab (till the next pointer).
export function followInputInUse(body, changed) {
  let now = null;
  const set = (kind) => {
    if (now === kind) return;
    now = kind;
    body.dataset.input = kind;
    changed(kind);
  };
  const coarseOnly = window.matchMedia('(pointer: coarse)').matches &&
      !window.matchMedia('(any-pointer: fine)').matches;
  set(coarseOnly ? 'touch' : 'keys');
  window.addEventListener('pointerdown', (event) => {
    set(event.pointerType === 'touch' ? 'touch' : 'keys');
    delete body.dataset.tabbing;
  }, { capture: true, passive: true });
  window.addEventListener('keydown', (event) => {
    // Tab moves the focus: the game's picture shows it has it.
    if (event.code === 'Tab') body.dataset.tabbing = '';
    if (event.target instanceof HTMLInputElement) return;  // the name field
    set('keys');
  }, { capture: true, passive: true });
}
