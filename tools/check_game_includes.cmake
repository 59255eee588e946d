# Game code compiles against the platform's public headers only: physics, render, audio and
# device internals, the loader and the other parts the platform keeps to itself are never
# included from a game folder. The build runs this before it compiles the game:
#
#   cmake -DROOT=src -DGAME_DIRS="player|enemies|..." -DPUBLIC="platform/component.h|..."
#         [-DSTAMP=file] -P tools/check_game_includes.cmake
#
# Every include of the platform that is not public fails the build, each named with its file
# and line. A path that climbs out of the game folder (#include "../platform/render/atlas.h")
# counts as what it reaches.
cmake_minimum_required(VERSION 3.20)

string(REPLACE "|" ";" game_dirs "${GAME_DIRS}")
string(REPLACE "|" ";" public "${PUBLIC}")
get_filename_component(root "${ROOT}" ABSOLUTE)

set(problems "")
foreach(dir IN LISTS game_dirs)
  file(GLOB_RECURSE files "${root}/${dir}/*.h" "${root}/${dir}/*.cpp")
  foreach(file IN LISTS files)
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
      endif()
      if(included MATCHES "^platform/" AND NOT included IN_LIST public)
        string(APPEND problems "${shown}:${number}: includes \"${included}\", which the platform keeps to itself\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  # Unformatted, one problem a line, as compilers write theirs.
  message(NOTICE "${problems}")
  message(FATAL_ERROR "game code reaches into the platform; game folders include only the platform's "
    "public headers (EMBER_PUBLIC_HEADERS in CMakeLists.txt)")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
