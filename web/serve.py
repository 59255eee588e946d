#!/usr/bin/env python3
"""Serves the browser build (build/web/site) for ./play --web: on 127.0.0.1 unless the player
asks for another address with --host, at the port it prints. A small static server: the page,
the game's script, its WebAssembly and its data package, the manifest, the icons and the service
worker, each with its own type. None of them is kept by the browser's cache without asking again
(their names stay the same from build to build): the service worker keeps the game for offline
play, and a rebuilt game is the one it fetches next."""

import argparse
import errno
import functools
import http.server
import sys

# A fixed port when it is free, so that a phone's bookmark keeps working; any free one otherwise.
PREFERRED_PORT = 8080


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html",
                      ".webmanifest": "application/manifest+json", ".png": "image/png",
                      ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, format, *args):
        pass  # a page load is a dozen requests: the terminal stays quiet


def open_server(host, port, handler):
    if port:
        return http.server.ThreadingHTTPServer((host, port), handler)
    try:
        return http.server.ThreadingHTTPServer((host, PREFERRED_PORT), handler)
    except OSError as e:
        if e.errno != errno.EADDRINUSE:
            raise
        return http.server.ThreadingHTTPServer((host, 0), handler)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the folder to serve (build/web/site)")
    parser.add_argument("--host", default="127.0.0.1",
                        help="the address to listen on: this machine's address on the network "
                             "(or 0.0.0.0 for all of them) lets a phone on the same network play")
    parser.add_argument("--port", type=int, default=0, help=f"default: {PREFERRED_PORT}, or any free port")
    options = parser.parse_args()

    handler = functools.partial(SiteHandler, directory=options.site)
    try:
        server = open_server(options.host, options.port, handler)
    except OSError as e:
        sys.exit(f"emberwood: cannot listen on {options.host}:{options.port or PREFERRED_PORT}: {e.strerror}")
    port = server.server_address[1]
    shown = "THIS-MACHINE'S-ADDRESS" if options.host in ("0.0.0.0", "::") else options.host
    print(f"Emberwood is at http://{shown}:{port}/  (Ctrl+C stops it)", flush=True)
    if options.host != "127.0.0.1":
        print("Open that address in the phone's browser; the phone must be on the same network.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
