# The browser build, after the shared libraries (ember_platform, ember_game): the renderer on
# WebGL 1, the browser device, and the page's program. Everything lands in ${CMAKE_BINARY_DIR}/site,
# which is the whole web site: index.html, emberwood.js, emberwood.wasm, emberwood.data, and what
# installs it on a phone's home screen and keeps it offline: the manifest, the icons and the
# service worker.
#
#   emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release && cmake --build build/web
#
# Emscripten's HTML shell step does not work offline with Debian's package, so the program is
# linked to emberwood.js and web/index.html loads it.

set(EMBER_SITE_DIR ${CMAKE_BINARY_DIR}/site)

file(GLOB EMBER_RENDER_GL_SOURCES CONFIGURE_DEPENDS src/platform/render/gl/*.cpp)
add_library(ember_render_gl OBJECT ${EMBER_RENDER_GL_SOURCES})
target_link_libraries(ember_render_gl PUBLIC ember_platform)

file(GLOB EMBER_DEVICE_SOURCES CONFIGURE_DEPENDS src/platform/device/web/*.cpp)
add_library(ember_device_web OBJECT ${EMBER_DEVICE_SOURCES})
target_link_libraries(ember_device_web PUBLIC ember_platform)

# The app as the native build has it (frame loop, device events, art, sound, scenario runner),
# with the browser's entry in place of main.cpp's command line.
file(GLOB EMBER_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp src/app/autopilot/*.cpp src/app/replay/*.cpp src/app/web/*.cpp)
list(REMOVE_ITEM EMBER_APP_SOURCES ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
add_executable(emberwood ${EMBER_APP_SOURCES})
target_link_libraries(emberwood PRIVATE ember_game ember_platform ember_render_gl ember_device_web)
# The packaged data's place in the browser's file system (below), font included.
target_compile_definitions(emberwood PRIVATE EMBER_DATA_DIR="/data" EMBER_BUILD_DATA_DIR="/data")
set_target_properties(emberwood PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${EMBER_SITE_DIR})

# The data the game reads, packaged into emberwood.data and fetched by the page before main():
# data/ as it is, and the interface font from Debian's fonts-dejavu-core, where the native
# build's data folder has it.
set(EMBER_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS ${EMBER_FONT_FILE})
  message(FATAL_ERROR "${EMBER_FONT_FILE} is missing: apt-get install fonts-dejavu-core")
endif()
file(GLOB_RECURSE EMBER_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(EMBER_HOOKS ${CMAKE_SOURCE_DIR}/web/module_hooks.js)
set(EMBER_EXPORTS _main,_ember_scenario,_ember_start_headless,_ember_rect,_ember_frames_drawn,_ember_replay,_ember_watch_file,_ember_watch_state)
target_link_options(emberwood PRIVATE
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -lopenal
  -sENVIRONMENT=web
  # The atlas (16 MB at 2048 x 2048) and the sounds rendered at start-up need room; more is
  # taken as the level fills, up to 512 MB, which a phone's browser (iOS's among them) grants.
  -sINITIAL_MEMORY=67108864 -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=536870912
  "-sEXPORTED_FUNCTIONS=${EMBER_EXPORTS}" -sEXPORTED_RUNTIME_METHODS=ccall,FS
  # SHELL: keeps each flag with its value (CMake merges repeated flags otherwise).
  "SHELL:--post-js ${EMBER_HOOKS}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${EMBER_FONT_FILE}@/data/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET emberwood APPEND PROPERTY LINK_DEPENDS ${EMBER_HOOKS} ${EMBER_DATA_FILES})

configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${EMBER_SITE_DIR}/index.html COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${EMBER_SITE_DIR}/manifest.webmanifest COPYONLY)

# The icons, drawn from the mage's sprite, and the service worker stamped with this build's
# version: after every change to any file it keeps.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(EMBER_FINISH_SITE ${CMAKE_SOURCE_DIR}/web/finish_site.py)
add_custom_command(OUTPUT ${EMBER_SITE_DIR}/service_worker.js
  COMMAND Python3::Interpreter ${EMBER_FINISH_SITE} --site ${EMBER_SITE_DIR} --sprites ${CMAKE_SOURCE_DIR}/data/sprites
    --worker ${CMAKE_SOURCE_DIR}/web/service_worker.js
  DEPENDS emberwood ${EMBER_FINISH_SITE} ${CMAKE_SOURCE_DIR}/web/service_worker.js ${CMAKE_SOURCE_DIR}/data/sprites/mage.sprites
    ${EMBER_SITE_DIR}/index.html ${EMBER_SITE_DIR}/manifest.webmanifest
  COMMENT "Icons and the service worker of this build" VERBATIM)
add_custom_target(ember_site ALL DEPENDS ${EMBER_SITE_DIR}/service_worker.js)
