// The page's own controls: fullscreen (the button, F11 and Alt+Enter) and
// mute.

// Fullscreen for `stage`, or back.
export function toggleFullscreen(stage) {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (stage.requestFullscreen) {
    stage.requestFullscreen().catch(() => {});
  }
}

// Wires the buttons: `gesture()` is called on each press (sound may start
// then), `setMuted(muted)` on each mute toggle.
export function wireButtons(stage, { gesture, setMuted }) {
  const fullscreen = document.getElementById('fullscreen');
  // An iPhone's browser has no fullscreen for a page's element: no button
  // that does nothing (the home screen's app fills the screen there).
  if (!document.fullscreenEnabled) fullscreen.hidden = true;
  fullscreen.addEventListener('click', () => {
    gesture();
    toggleFullscreen(stage);
  });
  const mute = document.getElementById('mute');
  let muted = false;
  mute.addEventListener('click', () => {
    muted = !muted;
    mute.setAttribute('aria-pressed', String(muted));
    mute.textContent = muted ? 'Unmute' : 'Mute';
    setMuted(muted);
    gesture();
  });
}
