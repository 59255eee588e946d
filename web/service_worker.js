// The game for a phone without a network: after one visit every file of this build is kept in
// one cache named after the build's version, and the page is served from there first. The build
// fills in the version and the files (web/finish_site.py), so a new build is a new worker: it
// fetches the new files into a cache of its own while the old build plays on, and takes over
// only when the page lets it (web/index.html), deleting the old cache then. A page is therefore
// served whole by one build, never a mix of two.
const kVersion = "@VERSION@";
const kFiles = ["@FILES@"];
const kCache = "emberwood-" + kVersion;

self.addEventListener("install", (event) => {
  // Past the browser's own cache: the files of exactly this build.
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles.map((f) => new Request(f, { cache: "reload" })))));
});

self.addEventListener("message", (event) => {
  if (event.data === "take over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("emberwood-") && name !== kCache) await caches.delete(name);
    // The first visit's page, loaded from the network, is this same build: keep it offline too.
    await self.clients.claim();
  })());
});

// The page whatever its query (?dev), and every file of the build, from this build's cache;
// anything else from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  const page = event.request.mode === "navigate";
  // caches.match, not caches.open: a request still on its way to this worker once a newer one
  // has deleted this cache must not make it anew.
  event.respondWith((async () => {
    const kept = await caches.match(page ? "./" : event.request, { cacheName: kCache, ignoreSearch: page });
    return kept || fetch(event.request);
  })());
});
