# Sourced by ./play --web and ./test after tools/packages.sh: the browser build and what its
# test drives it with. Same habits as the native build: Debian's packages (installed as root,
# otherwise the apt-get line is printed), one build directory configured once.

WEB_BUILD_DIR=build/web
# Emscripten compiles to WebAssembly; python3 runs it and serves the page for ./play --web.
WEB_PACKAGES=(emscripten cmake make python3 nlohmann-json3-dev fonts-dejavu-core)
WEB_TEST_PACKAGES=(chromium)

# Debian's Emscripten finds its JavaScript packages there.
export NODE_PATH=/usr/share/nodejs

# Builds the site into build/web/site (index.html, emberwood.js, .wasm, .data).
build_web() {
  if [ ! -f "$WEB_BUILD_DIR/CMakeCache.txt" ]; then
    emcmake cmake -S . -B "$WEB_BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  mkdir -p "$WEB_BUILD_DIR"
  if ! cmake --build "$WEB_BUILD_DIR" -j "$(nproc)" >"$WEB_BUILD_DIR/build.log" 2>&1; then
    cat "$WEB_BUILD_DIR/build.log" >&2
    return 1
  fi
}

# Node.js with npm (the machine's own if it has one: the emscripten package needs Node.js too),
# and playwright-core from the committed lock file into tests/web/node_modules. It drives the
# chromium package; it never downloads a browser of its own.
ensure_browser_driver() {
  if ! command -v npm >/dev/null 2>&1; then ensure_packages nodejs npm; fi
  if [ ! -d tests/web/node_modules/playwright-core ] ||
     [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error >/dev/null
  fi
}
