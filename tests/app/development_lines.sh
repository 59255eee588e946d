#!/bin/sh
# A player's run of the level prints none of the game's development lines ("c" at the start,
# "a" and "b" after 2 and 3 seconds) on stderr; the same run with --dev prints them in order.
#   development_lines.sh EMBERWOOD SCRATCH_DIR
set -eu
emberwood=$1
scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch"
run() { "$emberwood" "$@" --headless --scene level --seconds 4 --settings "$scratch/settings.json" 2>&1 >/dev/null; }

player=$(run)
if [ -n "$player" ]; then
  echo "a player's run printed on stderr:"; echo "$player"; exit 1
fi
developer=$(run --dev | tr '\n' ' ')
if [ "$developer" != "c a b " ]; then
  echo "a developer's run printed \"$developer\", expected \"c a b \""; exit 1
fi
echo "a player's run is quiet; --dev prints: $developer"
