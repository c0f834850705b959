// Keeps the site's files, so that a page visited once converts with no network. The
// build names the cache after the version and a hash of the files' contents, and lists them.
const cacheName = 'tavolin-@VERSION@-@CONTENTS@';
const siteFiles = [@FILES@];

// A new version fills its own cache; bypassing the HTTP cache keeps files of two versions apart.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then(
    (cache) => cache.addAll(siteFiles.map((file) => new Request(file, {cache: 'reload'})))));
});

// This version takes over only once no page of the one before is open (no skipWaiting, no
// claim), so an open page keeps loading its worker and module from its own version's cache.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('tavolin-') && name !== cacheName).map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((kept) => kept || fetch(event.request)));
});
