#!/bin/sh
# The floors' check on a tree of its own: fair includes pass; a game file reaching into the
# platform's rooms (also with "../"), a face header including a room, the platform including the
# game, and two game folders that include each other are each reported with file and line.
#   includes_test.sh CMAKE CHECK_SCRIPT SCRATCH_DIR
set -u
cmake=$1 check=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir/src/player" "$dir/src/ui" "$dir/src/platform/public/objects" \
  "$dir/src/platform/physics" "$dir/src/app" || exit 1
cd "$dir/src"
printf '// the world\n' > platform/physics/world.h
printf '#include <vector>\n#include "platform/physics/world.h"\n' > platform/public/objects/scene.h
printf '#include "platform/public/objects/scene.h"\n#include "platform/physics/world.h"\n#include "ui/panel.h"\n' > platform/public/objects/scene.cpp
printf '#include "platform/public/objects/scene.h"\n#include "platform/physics/world.h"\n' > player/reach.cpp
printf '// a fair neighbour\n#include "player/reach.h"\n#include "../platform/physics/world.h"\n' > ui/panel.h
printf '#include "ui/panel.h"\n' > player/reach.h
printf '#include "ui/panel.h"\n#include "platform/physics/world.h"\n' > app/main.cpp
cd - >/dev/null
if "$cmake" -DROOT="$dir/src" "-DGAME_DIRS=player|ui" -P "$check" > "$dir/out.txt" 2>&1; then
  echo "the check passed a tree with faults in it"; exit 1
fi
status=0
for want in \
  'src/platform/public/objects/scene.h:2: includes "platform/physics/world.h": the platform'"'"'s public face includes the platform'"'"'s own rooms, a floor above it' \
  'src/platform/public/objects/scene.cpp:3: includes "ui/panel.h": the platform'"'"'s public face includes game code, a floor above it' \
  'src/player/reach.cpp:2: includes "platform/physics/world.h", which the platform keeps to itself' \
  'src/ui/panel.h:3: includes "platform/physics/world.h", which the platform keeps to itself' \
  'player/ and ui/ include each other'; do
  grep -qF "$want" "$dir/out.txt" || { echo "not reported: $want"; status=1; }
done
# A face source may use the platform's rooms; the app may include anything below it.
if grep -qE 'scene.cpp:[12]:|reach.cpp:1:|panel.h:2:|app/main.cpp' "$dir/out.txt"; then
  echo "a fair include was reported"; status=1
fi
[ $status -eq 0 ] || cat "$dir/out.txt"
exit $status
