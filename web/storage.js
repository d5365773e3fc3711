// The game's files in IndexedDB, one record a file. The program replaces
// a file by writing a temporary one and renaming it over the old; each
// rename into the game's folder stores the whole new file in one
// transaction, so a stored file is the old one or the new, never torn.

// The database, or null when the browser keeps none (a private window
// may refuse it): the game then runs with files that last the visit.
export function openDatabase() {
  return new Promise((resolve) => {
    let request;
    try {
      request = indexedDB.open('glinter', 1);
    } catch (e) {
      resolve(null);
      return;
    }
    request.onupgradeneeded = () => request.result.createObjectStore('files');
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => resolve(null);
    request.onblocked = () => resolve(null);
  });
}

// Every stored file as [name, bytes].
export function loadStoredFiles(database) {
  return new Promise((resolve) => {
    const files = [];
    const request = database.transaction('files').objectStore('files').openCursor();
    request.onsuccess = () => {
      const at = request.result;
      if (!at) { resolve(files); return; }
      files.push([String(at.key), new Uint8Array(at.value)]);
      at.continue();
    };
    request.onerror = () => resolve(files);
  });
}

// Stores every file renamed into `folder` of the file system `FS` from
// now on. `progress.pendingWrites` counts the stores not yet complete.
export function keepFilesInStorage(database, FS, folder, progress) {
  function store(name, data) {
    const transaction = database.transaction('files', 'readwrite');
    transaction.objectStore('files').put(data, name);
    progress.pendingWrites += 1;
    const settle = () => { progress.pendingWrites -= 1; };
    transaction.oncomplete = settle;
    transaction.onabort = settle;
    transaction.onerror = settle;
  }
  const rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    rename.call(FS, oldPath, newPath);
    // The program names its files relative to its folder.
    const path = FS.lookupPath(newPath).path;
    const prefix = folder + '/';
    if (path.startsWith(prefix) && !path.slice(prefix.length).includes('/')) {
      store(path.slice(prefix.length), FS.readFile(path));
    }
  };
}
