# WebAssembly build with Debian's emscripten; test programs run under node, as the
# Windows build runs its tests under Wine.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

find_program(QUIRELL_NODE node REQUIRED)
# This emscripten's loader would fetch the .wasm by its file path when node has fetch.
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUIRELL_NODE};--no-experimental-fetch)
