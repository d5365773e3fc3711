// The game's files in IndexedDB, one record a file. The program replaces
// a file by writing a temporary one and renaming it over the old; each
// rename into the game's folder stores the whole new file in one
// transaction, so a stored file is the old one or the new, never torn.

// The database. Rejects with the browser's reason when it keeps none (a
// private window may refuse it): the game then runs with files that last
// the visit.
export function openDatabase() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('glinter', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('files');
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error || new Error('refused'));
    request.onblocked = () => reject(new Error('another tab holds it'));
  });
}

// The record that names the tab whose game owns the stored files now (a
// key no file can have: file names are strings).
const OWNER_KEY = ['owner'];

// Claims the stored files for this tab's game (`token`, a string of its
// own) and reads them. Resolves to { files, ignored, claimed }: `files`
// the game's own files as [name, bytes] (only names in `gameFiles`, only
// values that are bytes), `ignored` a line for each record left out,
// `claimed` whether the claim was stored (from then on an earlier tab's
// stores are refused, see keepFilesInStorage). Rejects when the files
// cannot be read at all.
//
// The claim is one transaction and the read the next: the database runs
// them in that order after every store begun before, so the files read
// are the latest that any earlier tab stored.
export function loadStoredFiles(database, { gameFiles, token }) {
  const claim = new Promise((resolve) => {
    try {
      const transaction = database.transaction('files', 'readwrite');
      transaction.objectStore('files').put(token, OWNER_KEY);
      transaction.oncomplete = () => resolve(true);
      transaction.onabort = () => resolve(false);
    } catch (error) {
      resolve(false);  // a full store, say: the files can still be read
    }
  });
  const read = new Promise((resolve, reject) => {
    const files = [];
    const strangers = [];
    const unreadable = [];
    const request = database.transaction('files').objectStore('files').openCursor();
    request.onsuccess = () => {
      try {
        const at = request.result;
        if (!at) {
          resolve({ files, ignored: describeIgnored(strangers, unreadable) });
          return;
        }
        const bytes = bytesOf(at.value);
        if (indexedDB.cmp(at.key, OWNER_KEY) === 0) {
          // The owner's record, this module's own.
        } else if (typeof at.key !== 'string' || !gameFiles.includes(at.key)) {
          strangers.push(describeKey(at.key));
        } else if (!bytes) {
          unreadable.push(at.key);
        } else {
          files.push([at.key, bytes]);
        }
        at.continue();
      } catch (error) {
        reject(error);
      }
    };
    request.onerror = () => reject(request.error || new Error('unreadable'));
  });
  return Promise.all([read, claim]).then(
      ([{ files, ignored }, claimed]) => ({ files, ignored, claimed }));
}

// A stored value as a file's bytes (a copy), or null when it is none.
function bytesOf(value) {
  if (value instanceof Uint8Array) return new Uint8Array(value);
  if (value instanceof ArrayBuffer) return new Uint8Array(value.slice(0));
  return null;
}

// A stored key as a message shows it: quoted, its control characters
// escaped, cut short.
function describeKey(key) {
  if (typeof key !== 'string') return `a key of type ${typeof key}`;
  const text = JSON.stringify(key).slice(1, -1);
  return `'${text.length > 38 ? text.slice(0, 34) + '...' : text}'`;
}

// The lines that say what the read left out, one for the keys that are
// no file of the game and one for the files whose values were not bytes.
function describeIgnored(strangers, unreadable) {
  const lines = [];
  if (strangers.length > 0) {
    const named = strangers.slice(0, 3).join(', ') +
        (strangers.length > 3 ? ` and ${strangers.length - 3} more` : '');
    lines.push(`The browser's storage holds what is no file of the game ` +
               `(${named}): it is left alone.`);
  }
  if (unreadable.length > 0) {
    lines.push(`The browser's storage holds ${unreadable.map((n) => `'${n}'`).join(' and ')} ` +
               `unreadable: the game makes ${unreadable.length > 1 ? 'them' : 'it'} afresh.`);
  }
  return lines;
}

// Stores every file renamed into `folder` of the file system `FS` from
// now on. `progress.pendingWrites` counts the stores not yet complete;
// `saveFailed(name, error)` is told of each store that fails. A store the
// browser refuses at once fails the rename (EIO, the file system's errno
// `eio`), as a failed write does on a disk: the game's file stays the old
// one. One that fails later leaves the program's copy new and the stored
// one old.
//
// When `token` is given (the claim of loadStoredFiles was stored), every
// store checks in its own transaction that the files are still this
// tab's; when another tab has claimed them since, the store is undone
// and `takenOver()` is called: no store of this tab then reaches the
// files another game has read.
export function keepFilesInStorage(database, FS, folder,
                                   { progress, saveFailed, eio, token = null,
                                     takenOver = () => {} }) {
  // The name a file at `path` has in `folder`, or null when it is not
  // there.
  function nameInFolder(path) {
    const slash = path.lastIndexOf('/');
    const name = path.slice(slash + 1);
    const parent = slash < 0 ? FS.cwd() : path.slice(0, slash) || '/';
    let resolved;
    try {
      resolved = FS.lookupPath(parent, { follow: true }).path;
    } catch (e) {
      return null;
    }
    return resolved === folder && name !== '' && name !== '.' && name !== '..'
        ? name : null;
  }

  // Begins storing `data` as `name`; throws when the browser refuses at
  // once. The returned transaction completes on its own; cancel() drops
  // it unsaid.
  function store(name, data) {
    let cancelled = false;
    let settled = false;
    let ownerLost = false;
    const transaction = database.transaction('files', 'readwrite');
    const settle = (error) => {
      if (settled) return;
      settled = true;
      progress.pendingWrites -= 1;
      if (ownerLost) {
        saveFailed(name, new Error('the game is open in another tab'));
        takenOver();
      } else if (error !== undefined && !cancelled) {
        saveFailed(name, error);
      }
    };
    try {
      const files = transaction.objectStore('files');
      files.put(data, name);
      if (token !== null) {
        const owner = files.get(OWNER_KEY);
        owner.onsuccess = () => {
          if (owner.result === token) return;
          ownerLost = true;
          transaction.abort();
        };
      }
    } catch (error) {
      try { transaction.abort(); } catch (e) { /* it ends unused either way */ }
      throw error;
    }
    progress.pendingWrites += 1;
    transaction.oncomplete = () => settle();
    // An error aborts the transaction: whichever comes first says why.
    transaction.onerror = () => settle(transaction.error || new Error('not stored'));
    transaction.onabort = () => settle(transaction.error || new Error('not stored'));
    return {
      cancel() {
        cancelled = true;
        try { transaction.abort(); } catch (e) { /* already over */ }
      },
    };
  }

  const rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    const name = nameInFolder(newPath);
    let data = null;
    if (name !== null) {
      try {
        data = FS.readFile(oldPath);
      } catch (e) {
        // Nothing to store: the rename itself says what is wrong.
      }
    }
    if (data === null) {
      rename.call(FS, oldPath, newPath);
      return;
    }
    let stored;
    try {
      stored = store(name, data);
    } catch (error) {
      saveFailed(name, error);
      throw new FS.ErrnoError(eio);
    }
    try {
      rename.call(FS, oldPath, newPath);
    } catch (error) {
      stored.cancel();
      throw error;
    }
  };
}
