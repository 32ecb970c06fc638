// Keeps the page's files for play without the network. They are kept under a name made from their
// contents when the page was built: a new build brings a new sw.js, which the browser installs on
// the next visit and which drops the files of the build before.
const version = "gomoku-@VERSION@";
const files = ["./", "index.html", "page.js", "gomoku.js", "gomoku.wasm", "gomoku.data", "engine.js", "engine.wasm",
               "gomoku.webmanifest",
               "icon-32.png", "icon-192.png", "icon-512.png", "icon-maskable.png"];

self.addEventListener("install", event => {
  // Checked with the server, so that the files are this build's; those the page has just loaded
  // come from the browser's cache after the check.
  event.waitUntil(caches.open(version)
                    .then(cache => cache.addAll(files.map(file => new Request(file, {cache: "no-cache"}))))
                    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
                    .then(names => Promise.all(names.filter(name => name != version).map(name => caches.delete(name))))
                    .then(() => self.clients.claim()));
});

// The page's own files come from the kept ones, with or without the network; anything else (the
// records live in the page's own storage, not here) goes to the network as it would.
self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method != "GET" || new URL(request.url).origin != location.origin)
    return;
  event.respondWith(caches.open(version)
                      .then(cache => cache.match(request, {ignoreSearch: true}))
                      .then(kept => kept || fetch(request)));
});
