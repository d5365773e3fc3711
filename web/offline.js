// Keeps the game for visits without a network: once the page shows its
// first picture it registers the service worker (service_worker.js),
// which keeps the whole build; and it says when a new build is ready.
// A new build waits until the player takes it (the game in progress is
// not cut off); tabs that run no game take it at once.
import { showNotice } from './notice.js';

// `running()` says whether this tab's game is being played.
export function startOffline({ running }) {
  if (!('serviceWorker' in navigator)) return;
  const workers = navigator.serviceWorker;
  const hadController = Boolean(workers.controller);
  let asked = false;

  const offerReload = () => showNotice('A new version of the game is ready.', [
    { label: 'Update', action: () => location.reload() }]);

  // A new build became the one that serves this page's files: the page
  // in memory is the old one, so it reloads now or when the player says.
  workers.addEventListener('controllerchange', () => {
    if (!hadController) return;
    if (asked || !running()) {
      location.reload();
    } else {
      offerReload();
    }
  });

  // A new build is kept and waits: the player may take it.
  const offer = (worker) => showNotice('A new version of the game is ready.', [
    { label: 'Update', action: () => {
      asked = true;
      worker.postMessage('take-over');
    } }]);

  workers.register('service_worker.js').then((registration) => {
    if (registration.waiting && workers.controller) offer(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      if (!worker) return;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' && workers.controller) offer(worker);
      });
    });
  }, () => {
    // No worker (a private window may refuse one): the game still plays
    // online.
  });
}
