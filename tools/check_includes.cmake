# The floors of the source tree, and that every include keeps to them. From the ground up:
#
#   1. platform/public/   the platform's public face: all that game code may include
#   2. platform/*/        the platform's own rooms (physics, render, audio, device, loading, ...)
#   3. the game folders   (GAME_DIRS: player, enemies, ...)
#   4. app/               the program: command line, window, autopilot, replays
#
# A header of the face includes only the face, so that whatever a game file includes, however
# deep, is public; a source of the face is the platform's own code and may include its rooms.
# Nothing includes a floor above its own, game code reaches the platform only through its face,
# and no two top folders (two game folders, say) include each other. The build runs this before
# it compiles the game, and ./test runs it on a tree of its own with each fault in it:
#
#   cmake -DROOT=src -DGAME_DIRS="player|enemies|..." [-DSTAMP=file] -P tools/check_includes.cmake
#
# Each fault is one line, as compilers write theirs, and the check fails. A path that climbs out
# of its folder (#include "../platform/render/atlas.h") counts as what it reaches; an include
# that names no file of the tree (<vector>, a system header) is not the tree's concern.
cmake_minimum_required(VERSION 3.20)

string(REPLACE "|" ";" game_dirs "${GAME_DIRS}")
get_filename_component(root "${ROOT}" ABSOLUTE)

# The floor of a path under the root and its top folder (the "room" that pairs are told by).
function(place path floor_var top_var)
  string(REGEX MATCH "^[^/]+" top "${path}")
  if(path MATCHES "^platform/public/")
    set(floor 1)
  elseif(top STREQUAL "platform")
    set(floor 2)
  elseif(top IN_LIST game_dirs)
    set(floor 3)
  elseif(top STREQUAL "app")
    set(floor 4)
  else()
    set(floor 0)
  endif()
  set(${floor_var} ${floor} PARENT_SCOPE)
  set(${top_var} "${top}" PARENT_SCOPE)
endfunction()

set(floor_names "" "the platform's public face" "the platform's own rooms" "game code" "the app")
set(problems "")
set(pairs "")
file(GLOB_RECURSE files "${root}/*.h" "${root}/*.cpp")
foreach(file IN LISTS files)
  file(RELATIVE_PATH path "${root}" "${file}")
  place("${path}" from_floor from_top)
  if(from_floor EQUAL 0)
    continue()
  endif()
  file(STRINGS "${file}" lines)
  file(RELATIVE_PATH shown "${root}/.." "${file}")
  get_filename_component(here "${file}" DIRECTORY)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    if(included MATCHES "^\\.\\.?/")
      get_filename_component(reached "${here}/${included}" ABSOLUTE)
      string(FIND "${reached}" "${root}/" at)
      if(NOT at EQUAL 0)
        continue()
      endif()
      file(RELATIVE_PATH included "${root}" "${reached}")
    elseif(NOT EXISTS "${root}/${included}")
      continue()
    endif()
    place("${included}" to_floor to_top)
    if(to_floor EQUAL 0)
      continue()
    endif()
    set(where "${shown}:${number}: includes \"${included}\"")
    list(GET floor_names ${from_floor} from_name)
    list(GET floor_names ${to_floor} to_name)
    if(from_floor EQUAL 1 AND to_floor EQUAL 2 AND path MATCHES "\\.cpp$")
      # The face's own sources are the platform's code.
    elseif(from_floor LESS to_floor)
      string(APPEND problems "${where}: ${from_name} includes ${to_name}, a floor above it\n")
    elseif(from_floor EQUAL 3 AND to_floor EQUAL 2)
      string(APPEND problems "${where}, which the platform keeps to itself: game code includes only platform/public/\n")
    endif()
    if(NOT from_top STREQUAL to_top AND NOT DEFINED first_${from_top}_${to_top})
      set(first_${from_top}_${to_top} "${shown}:${number}")
      list(APPEND pairs "${from_top}|${to_top}")
    endif()
  endforeach()
endforeach()

foreach(pair IN LISTS pairs)
  string(REPLACE "|" ";" ends "${pair}")
  list(GET ends 0 a)
  list(GET ends 1 b)
  if(a STRLESS b AND DEFINED first_${b}_${a})
    string(APPEND problems "${first_${a}_${b}}: ${a}/ and ${b}/ include each other (${b}/ back at ${first_${b}_${a}})\n")
  endif()
endforeach()

if(problems)
  # Unformatted, one problem a line, as compilers write theirs.
  message(NOTICE "${problems}")
  message(FATAL_ERROR "the includes leave the tree's floors (tools/check_includes.cmake says what they are)")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
