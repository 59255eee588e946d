#!/bin/sh
# The autopilot's run from one seed, played in two processes, keeps the same record byte for
# byte (its inputs and its state hash every game second), at game speed 1 and 32; a third
# process replays it to the same hashes. The autopilot's runs leave the player's stored settings
# alone (no best time of its own in them).
#   same_run_two_processes.sh EMBERWOOD SCRATCH_DIR
set -eu
emberwood=$1
scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch"
for speed in 1 32; do
  for n in 1 2; do
    XDG_DATA_HOME="$scratch/data$n" "$emberwood" --bot --profile random --seed 8 --until 20 --speed $speed \
      --record "$scratch/run$n-$speed.record"
  done
  if ! cmp "$scratch/run1-$speed.record" "$scratch/run2-$speed.record"; then
    echo "two processes played seed 8 at speed $speed differently"; exit 1
  fi
  "$emberwood" --replay "$scratch/run1-$speed.record"
done
# A run to its end (a mage that stands still falls within a minute): a best time to keep.
XDG_DATA_HOME="$scratch/player" "$emberwood" --bot --profile still --seed 8 --speed 32
if [ -e "$scratch/player/emberwood/settings.json" ]; then
  echo "the autopilot wrote the player's stored settings:"; cat "$scratch/player/emberwood/settings.json"; exit 1
fi
