// The page's service worker: it keeps one whole build of the game (the
// page, its modules, the program and GLINTER.DAT) in a cache of that
// build's own, and serves the page's files from it, so that after one
// visit the game starts with no network.
//
// The build writes the list below (web/finish_site.mjs): every file of
// the site with its SHA-256, and the build's version made of them. A new
// build is a new worker (its list differs), which fetches every file
// afresh and keeps it only when its hash is the list's: a server caught
// between two builds gives a failed install (tried again at the next
// visit), never a cache of old and new files. The new cache serves only
// once the player takes the update (the page asks) or no tab of the game
// is open; then the old caches go.
const BUILD = null;  // filled in by the build

const CACHE = 'glinter-' + BUILD.version;
const SCOPE = new URL(self.registration.scope);

// The name of a file of the build that `url` asks for, or null.
function fileOf(url, navigation) {
  if (url.origin !== SCOPE.origin || !url.pathname.startsWith(SCOPE.pathname)) {
    return null;
  }
  const name = url.pathname.slice(SCOPE.pathname.length) || 'index.html';
  if (navigation && name === 'index.html') return name;
  return Object.hasOwn(BUILD.files, name) ? name : null;
}

async function hex(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// Fetches every file past the browser's cache (a validator still saves
// the download of one that did not change) and keeps them all, or none.
async function keepBuild() {
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(Object.entries(BUILD.files).map(async ([name, hash]) => {
      const response = await fetch(new Request(name, { cache: 'no-cache' }));
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      const body = await response.arrayBuffer();
      if (await hex(body) !== hash) throw new Error(`${name} is not of this build`);
      await cache.put(name, new Response(body, {
        headers: { 'Content-Type': response.headers.get('Content-Type') || '' },
      }));
    }));
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener('install', (event) => event.waitUntil(keepBuild()));

self.addEventListener('activate', (event) => event.waitUntil(
    caches.keys().then((names) => Promise.all(names
        .filter((name) => name.startsWith('glinter-') && name !== CACHE)
        .map((name) => caches.delete(name))))));

// The page asks when the player takes the update.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') return;
  const name = fileOf(new URL(request.url), request.mode === 'navigate');
  if (name === null) return;  // not the build's: the network's
  event.respondWith(caches.open(CACHE)
      .then((cache) => cache.match(name))
      .then((kept) => kept || fetch(request)));
});
