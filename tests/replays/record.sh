#!/bin/sh
# Records the replays of tests/replays/ again: the autopilot plays each on its fixed seed, with
# no stored settings, in the Release build. Run it when a change makes the game play
# differently (./test then fails on these records, or refuses them once the level's data has
# changed), and say in the commit why the game plays differently now.
set -eu
cd "$(dirname "$0")/../.."
./play --help >/dev/null  # builds build/release
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
record() {
  name=$1
  shift
  XDG_DATA_HOME=$settings build/release/emberwood --bot "$@" --record "tests/replays/$name.record"
  rm -rf "${settings:?}"/*
}
record damage-seed1-2min --profile damage --seed 1 --until 120
record companions-seed2-fast --profile companions --seed 2 --speed 32
record health-seed3-5min --profile health --seed 3 --until 300
