#!/bin/sh
# Files named on the command line that are not regular files: a folder or a FIFO as the stored
# settings, the window's kept run, --record, --replay or --watch is refused with one line and exit 2
# before anything is read or written; the folder and everything in it, and the FIFO, stay as
# they were. (A device is checked by the unit tests without ever being opened.)
#   file_paths.sh EMBERWOOD SCRATCH_DIR
set -eu
emberwood=$1
scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch/folder" "$scratch/window"
echo mine > "$scratch/folder/keep"
mkfifo "$scratch/fifo"
mkdir "$scratch/window/run.record"
failed=0

# refused EXPECTED_LINE ARGS...: exit 2 within 20 s and exactly that line on stderr.
refused() {
  expected=$1; shift
  status=0
  err=$(timeout 20 "$emberwood" "$@" 2>&1 >/dev/null) || status=$?
  if [ "$status" != 2 ] || [ "$err" != "emberwood: $expected" ]; then
    echo "emberwood $*: exit $status, printed \"$err\"; expected exit 2 and \"emberwood: $expected\""
    failed=1
  fi
}

refused "--settings $scratch/folder: a folder, not a file" --headless --seconds 1 --settings "$scratch/folder"
refused "--settings $scratch/fifo: not a regular file" --headless --seconds 1 --settings "$scratch/fifo"
refused "--record $scratch/fifo: not a regular file" --bot --seed 1 --until 1 --record "$scratch/fifo"
refused "--record $scratch/folder: a folder, not a file" --bot --seed 1 --until 1 --record "$scratch/folder"
refused "--replay $scratch/folder: a folder, not a file" --replay "$scratch/folder"
refused "--replay $scratch/fifo: not a regular file" --replay "$scratch/fifo"
refused "--watch $scratch/fifo: not a regular file" --watch "$scratch/fifo"
refused "--watch $scratch/folder: a folder, not a file" --watch "$scratch/folder"
refused "the kept run $scratch/window/run.record: a folder, not a file" --settings "$scratch/window/settings.json"

if [ "$(cat "$scratch/folder/keep")" != mine ] || [ "$(ls -A "$scratch/folder")" != keep ]; then
  echo "the folder changed: $(ls -A "$scratch/folder")"; failed=1
fi
if [ ! -p "$scratch/fifo" ]; then echo "the FIFO was replaced"; failed=1; fi
if [ -n "$(ls -A "$scratch/window/run.record")" ] || [ "$(ls -A "$scratch" | tr '\n' ' ')" != "fifo folder window " ]; then
  echo "files were written: $(ls -A "$scratch")"; failed=1
fi
[ "$failed" = 0 ] && echo "every folder and FIFO was refused and left as it was"
exit "$failed"
