// Keeps the site's files, so that a page visited once converts with no network. The build
// writes in the version, each file of the site with the SHA-256 of its contents, and the
// page's policy; the cache is named after the version and those hashes.
const cacheName = 'tavolin-@VERSION@-@CONTENTS@';
const siteFiles = @FILES@;
const policy = "@POLICY@";

// A version is kept whole or not at all: every file is fetched past the HTTP cache and checked
// against its hash before any is kept, so a deploy met half-way fails this install and leaves
// the version kept before in place.
self.addEventListener('install', (event) => {
  event.waitUntil(Promise.all(Object.entries(siteFiles).map(fetchChecked)).then(keep));
});

async function fetchChecked([file, hash]) {
  const response = await fetch(file, {cache: 'no-cache'});
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  const hex = Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
  if (!response.ok || hex !== hash) throw new Error(file + ' is not the file of ' + cacheName);
  return [file, response];
}

async function keep(fetched) {
  const cache = await caches.open(cacheName);
  try {
    await Promise.all(fetched.map(([file, response]) => cache.put(file, response)));
  } catch (e) {
    await caches.delete(cacheName);
    throw e;
  }
}

// This version takes over only once no page of the one before is open (no skipWaiting, no
// claim), so an open page keeps loading its worker and module from its own version's cache.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('tavolin-') && name !== cacheName).map((name) => caches.delete(name)))));
});

// Every response served carries the page's policy, so that it also binds the worker's script
// on a host that sends no header of its own.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((kept) => kept || fetch(event.request))
    .then(withPolicy));
});

function withPolicy(response) {
  if (response.type.startsWith('opaque')) return response;  // another host's, unreadable and unchangeable
  const headers = new Headers(response.headers);
  headers.set('Content-Security-Policy', policy);
  return new Response(response.body, {status: response.status, statusText: response.statusText, headers});
}
