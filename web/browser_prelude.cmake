# The browser build, before the shared libraries: what Emscripten's toolchain needs that the
# native build gets from find_package. Included by the top CMakeLists.txt under emcmake.

# nlohmann-json is header-only, but it lies in /usr/include beside glibc's headers, which must
# never shadow the browser's own C library: the build sees its folder alone, through a link.
set(EMBER_WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${EMBER_WEB_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${EMBER_WEB_INCLUDE}/nlohmann SYMBOLIC)
if(NOT EXISTS ${EMBER_WEB_INCLUDE}/nlohmann/json.hpp)
  message(FATAL_ERROR "/usr/include/nlohmann/json.hpp is missing: apt-get install nlohmann-json3-dev")
endif()
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${EMBER_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# Broken scene references are reported by throwing and catching around each step, so the game
# needs C++ exceptions. "wasm": WebAssembly's own exception instructions (Chrome 95, Firefox
# 100, Safari 15.2 and later); "js": Emscripten's older emulation through JavaScript, for older
# browsers. Measured in headless Chromium, 120 s of the level in frames of 0.02 s: the emulation
# runs the frames 1.30 times slower, its .wasm is 18 % larger (1.22 MB against 1.03 MB), and
# the page is ready 0.1 s later; so "wasm".
set(EMBER_WEB_EXCEPTIONS wasm CACHE STRING "C++ exceptions in the browser build: wasm or js")
set_property(CACHE EMBER_WEB_EXCEPTIONS PROPERTY STRINGS wasm js)
if(EMBER_WEB_EXCEPTIONS STREQUAL "wasm")
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
elseif(EMBER_WEB_EXCEPTIONS STREQUAL "js")
  add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
  add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)
else()
  message(FATAL_ERROR "EMBER_WEB_EXCEPTIONS must be wasm or js, not ${EMBER_WEB_EXCEPTIONS}")
endif()

# The pieces of C++20 this toolchain's library lacks (see the header).
add_compile_options(-include ${CMAKE_SOURCE_DIR}/web/compat/std_gaps.h)

# This toolchain's library has coroutines only under <experimental/coroutine>
# (src/platform/public/time/coroutine.h), which its compiler already calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The house warnings are g++'s, and the native build holds every file to them. The browser's
# compiler (clang) also reports private fields nothing reads, which g++ cannot see: they still
# show in this build's log, but do not stop the browser build over a file g++ accepts.
add_compile_options(-Wno-error=unused-private-field)
