#!/bin/sh
# The autopilot's run from one seed, played in two processes, keeps the same record byte for
# byte (its inputs and its state hash every game second), at game speed 1 and 32; a third
# process replays it to the same hashes. The daily of one date is one run in two processes too,
# and another date's is another run. The autopilot's runs leave the player's stored settings
# and run history alone (no best time of its own in them).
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
for n in 1 2; do
  "$emberwood" --bot --daily 2027-01-05 --until 20 --record "$scratch/daily$n.record"
done
"$emberwood" --bot --daily 2027-01-06 --until 20 --record "$scratch/daily-next.record"
if ! cmp "$scratch/daily1.record" "$scratch/daily2.record"; then
  echo "two processes played the daily of 2027-01-05 differently"; exit 1
fi
if [ "$(grep -o '#[0-9]*:[0-9a-f]*' "$scratch/daily1.record")" = "$(grep -o '#[0-9]*:[0-9a-f]*' "$scratch/daily-next.record")" ]; then
  echo "the dailies of 2027-01-05 and 2027-01-06 are one run"; exit 1
fi
# A run to its end (a mage that stands still falls within a minute): a best time to keep.
XDG_DATA_HOME="$scratch/player" "$emberwood" --bot --profile still --seed 8 --speed 32
for kept in settings.json runs.json; do
  if [ -e "$scratch/player/emberwood/$kept" ]; then
    echo "the autopilot wrote the player's $kept:"; cat "$scratch/player/emberwood/$kept"; exit 1
  fi
done
