// Keeps the page's files so that the installed table opens offline. The cache is named after
// the build (scripts/web fills in the version), so a new build replaces the old files whole.
const CACHE = 'dice-table-@VERSION@';
const FILES = ['./', 'index.html', 'dice-table.js', 'dice-table.wasm', 'dice-table.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
// The scenario scene's package: kept once it was fetched, not before (it is most of the page).
const LATER_FILES = ['story.js', 'story.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files come from the cache, the story's once they were fetched; anything
// else (scripts of the test, downloads) goes to the network as usual.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  const path = url.pathname.endsWith('/') ? './' : url.pathname.split('/').pop();
  if (!FILES.includes(path) && !LATER_FILES.includes(path)) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request).then((response) => {
      if (response.ok && LATER_FILES.includes(path)) cache.put(url.pathname, response.clone());
      return response;
    }))));
});
