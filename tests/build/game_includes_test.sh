#!/bin/sh
# The build's boundary check on a game folder of its own: a public include passes, an internal
# one fails the check with its file, line and include, also when it climbs out with "../".
#   game_includes_test.sh CMAKE CHECK_SCRIPT PUBLIC_HEADERS SCRATCH_DIR
set -u
cmake=$1 check=$2 public=$3 dir=$4
rm -rf "$dir" && mkdir -p "$dir/src/player" "$dir/src/ui" || exit 1
printf '#include "platform/component.h"\n#include "platform/physics/world.h"\n' > "$dir/src/player/reach.cpp"
printf '// a fair neighbour\n#include "player/reach.h"\n#include "../platform/render/atlas.h"\n' > "$dir/src/ui/climb.h"
if "$cmake" -DROOT="$dir/src" "-DGAME_DIRS=player|ui" "-DPUBLIC=$public" -P "$check" > "$dir/out.txt" 2>&1; then
  echo "the check passed a game file that includes platform internals"; exit 1
fi
status=0
for want in 'src/player/reach.cpp:2: includes "platform/physics/world.h"' 'src/ui/climb.h:3: includes "platform/render/atlas.h"'; do
  grep -qF "$want" "$dir/out.txt" || { echo "not reported: $want"; status=1; }
done
if grep -qE 'reach.cpp:1:|climb.h:2:' "$dir/out.txt"; then echo "a public or game include was reported"; status=1; fi
[ $status -eq 0 ] || cat "$dir/out.txt"
exit $status
