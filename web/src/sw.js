// Keeps the page for offline use once it has been visited: the page is
// answered from the cache first, and the cache is renewed with each build.
// SPDX-License-Identifier: MIT
const cacheName = 'dovetail-/*version*/';
const kept = ['./', 'index.html'];

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches
            .open(cacheName)
            .then((cache) => cache.addAll(kept))
            .then(() => self.skipWaiting()),
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) => Promise.all(names.filter((n) => n !== cacheName).map((n) => caches.delete(n))))
            .then(() => self.clients.claim()),
    );
});

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') {
        return;
    }
    event.respondWith(
        caches.match(event.request, { ignoreSearch: true }).then((hit) => hit ?? fetch(event.request)),
    );
});
