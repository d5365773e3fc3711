// Keys that belong to the browser and the system around it: they do what
// they do there (move the focus, go back, open the address bar, reload,
// close) and never reach the game, which takes none of them.
export function isBrowserKey(event) {
  if (event.ctrlKey || event.metaKey) return true;  // its shortcuts
  if (event.code === 'Tab') return true;            // the focus, on and back
  // Alt+Left (back), Alt+D (the address), Alt+F4 (close); Alt+Enter is
  // the page's own fullscreen.
  if (event.altKey && event.code !== 'Enter' && event.code !== 'NumpadEnter') {
    return true;
  }
  // F5 (reload), F6 (the address bar), F12 (its tools) and the rest; F11
  // is the page's own fullscreen.
  return /^F([1-9]|1[0-2])$/.test(event.code) && event.code !== 'F11';
}

// A key of a phone's keyboard that names no key place (its text arrives
// through the page's text field instead).
export function isPlacelessKey(event) {
  return event.code === '' || event.key === 'Unidentified' || event.keyCode === 229;
}
