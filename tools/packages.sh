# Sourced by ./play, ./test and ./bench: makes sure the Debian packages a command needs are
# installed. As root it installs what is missing; otherwise it prints the one apt-get line to
# run and stops.

ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Emberwood needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing Debian packages: ${missing[*]}" >&2
  if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -print -quit 2>/dev/null)" ]; then
    apt-get update -qq
  fi
  if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# What every build needs: compiler, CMake, the libraries of both the game and its tests.
# EGL and Mesa's drivers let screenshots and the render benchmark draw without a display.
BUILD_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri nlohmann-json3-dev libstb-dev fonts-dejavu-core)
# clang and its runtimes (libFuzzer, the sanitizers) build the fuzz targets.
TEST_PACKAGES=(googletest libgtest-dev clang libclang-rt-dev)
BENCH_PACKAGES=(libbenchmark-dev)

# Configures a build directory once; later runs only rebuild what changed.
configure_once() {
  local dir=$1; shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" "$@" >/dev/null
  fi
}
