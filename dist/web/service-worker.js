// Keeps the game's files so that it plays offline after its first visit.
//
// The cache is named after the build (stamped in when the page is built), so a new build is a
// new worker: it fetches its own files whole, then takes over and deletes the older caches, and
// a page never mixes one build's script with another's data. The page itself is asked of the
// network first, so a new build is noticed; every other file comes from the cache.
const VERSION = '@YUME_WEB_VERSION@';
const CACHE = 'yume-math-' + VERSION;
const FILES = ['./', 'index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
               'yume-math.js', 'yume-math.wasm', 'yume-math.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('yume-math-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(() => caches.match('./', {cacheName: CACHE})));
    return;
  }
  event.respondWith(caches.match(request, {cacheName: CACHE, ignoreSearch: true})
    .then((kept) => kept || fetch(request)));
});
