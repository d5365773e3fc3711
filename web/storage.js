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

// Every stored file as [name, bytes]. Rejects when they cannot all be
// read.
export function loadStoredFiles(database) {
  return new Promise((resolve, reject) => {
    const files = [];
    const request = database.transaction('files').objectStore('files').openCursor();
    request.onsuccess = () => {
      try {
        const at = request.result;
        if (!at) { resolve(files); return; }
        files.push([String(at.key), new Uint8Array(at.value)]);
        at.continue();
      } catch (error) {
        reject(error);
      }
    };
    request.onerror = () => reject(request.error || new Error('unreadable'));
  });
}

// Stores every file renamed into `folder` of the file system `FS` from
// now on. `progress.pendingWrites` counts the stores not yet complete;
// `saveFailed(name, error)` is told of each store that fails. A store the
// browser refuses at once fails the rename (EIO, the file system's errno
// `eio`), as a failed write does on a disk: the game's file stays the old
// one. One that fails later leaves the program's copy new and the stored
// one old.
export function keepFilesInStorage(database, FS, folder, { progress, saveFailed, eio }) {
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
    const transaction = database.transaction('files', 'readwrite');
    const settle = (error) => {
      if (settled) return;
      settled = true;
      progress.pendingWrites -= 1;
      if (error !== undefined && !cancelled) saveFailed(name, error);
    };
    try {
      transaction.objectStore('files').put(data, name);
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
