// One game owns the stored files at a time: the tab that holds the Web
// Lock below. A second tab of the game does not start its game while the
// first holds it: it says so and offers to take the game over (the lock
// is stolen from the first tab, whose game then stops), and starts on its
// own once the first tab closes. The lock only decides who plays; the
// storage's own claim (storage.js) makes sure a tab that lost it stores
// nothing more.

const LOCK = 'glinter-files';
// Set by playHereAfterReload(): the reloaded page takes the game over at
// once, without asking again.
const TAKE_OVER_FLAG = 'glinter-take-over';

// Resolves once this tab's game may own the files. `elsewhere(takeOver)`
// is called when another tab's game holds them; calling `takeOver()`
// takes them over. `lost()` is called when another tab has taken them
// from this one. Where the browser has no Web Locks it resolves at once.
export function ownTables({ elsewhere, lost }) {
  return new Promise((resolve) => {
    if (!navigator.locks) {
      resolve();
      return;
    }
    let owned = false;
    let takingOver = false;
    const waiting = new AbortController();

    // Asks for the lock; resolves to 'busy' when `options` asked only if
    // it is free and it was not. A lock once granted is held until the
    // page goes.
    function ask(options) {
      let mine = false;
      return navigator.locks.request(LOCK, options, (lock) => {
        if (!lock) return 'busy';
        if (owned) return undefined;  // granted twice: the second goes back
        owned = true;
        mine = true;
        waiting.abort();
        resolve();
        return new Promise(() => {});
      }).catch((error) => {
        if (mine) {
          lost();
        } else if (!owned && !(error && error.name === 'AbortError')) {
          resolve();  // the browser refuses locks here: play unlocked
        }
      });
    }
    function takeOver() {
      if (takingOver || owned) return;
      takingOver = true;
      ask({ steal: true });
    }

    if (takeOverAsked()) {
      takeOver();
      return;
    }
    ask({ ifAvailable: true }).then((result) => {
      if (result !== 'busy') return;
      elsewhere(takeOver);
      ask({ signal: waiting.signal });
    });
  });
}

// Reloads the page, which then takes the game over from whichever tab
// has it.
export function playHereAfterReload() {
  try {
    sessionStorage.setItem(TAKE_OVER_FLAG, '1');
  } catch (e) {
    // Without it the reloaded page asks first.
  }
  location.reload();
}

function takeOverAsked() {
  try {
    const asked = sessionStorage.getItem(TAKE_OVER_FLAG) !== null;
    sessionStorage.removeItem(TAKE_OVER_FLAG);
    return asked;
  } catch (e) {
    return false;
  }
}
