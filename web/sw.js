// The offline copy of the site: this build's files, each checked against its
// digest, cached under a name made from them and answered from the cache
// first. The game's files are cached as the worker is installed; the level
// editor's (LATER) when the editor asks for them, so that a visit to the game
// alone costs nothing more. A new build is a new worker: it caches its own
// files, takes over, and drops every older copy, so the next visit runs the
// new build.
'use strict';

const CACHE = 'zolt-@BUILD@';
const FILES = @FILES@;
const LATER = @LATER@;

const keep = (files) => caches.open(CACHE).then((cache) =>
  cache.addAll(files.map(([name, integrity]) => new Request(name, { integrity, cache: 'no-cache' }))));

self.addEventListener('install', (event) => {
  event.waitUntil(keep(FILES).then(() => self.skipWaiting()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'keep the editor') event.waitUntil(keep(LATER));
});

self.addEventListener('activate', (event) => {
  const old = (names) => names.filter((name) => name.startsWith('zolt-') && name !== CACHE);
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(old(names).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page for every visit of the site's address, whatever its flags; each
// other file of the build by its name; anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope).pathname;
  if (request.method !== 'GET' || url.origin !== location.origin || !url.pathname.startsWith(scope)) return;
  let name = url.pathname.slice(scope.length);
  if (name === '' && request.mode === 'navigate') name = 'index.html';
  if (![...FILES, ...LATER].some(([file]) => file === name)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name)).then((kept) => kept || fetch(request)));
});
