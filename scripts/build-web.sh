#!/usr/bin/env bash
# Builds the WebAssembly targets with Debian's emscripten: the scalar build every browser
# runs and the SIMD build, into build/web/scalar and build/web/simd.
# Usage: build-web.sh [--tests]   (--tests adds the Qt-free test programs)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
testing=OFF
[ "${1:-}" = "--tests" ] && testing=ON
# emscripten's optimiser needs Debian's acorn, which a node from elsewhere does not find.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
for flavour in scalar simd; do
  simd=OFF
  [ "$flavour" = simd ] && simd=ON
  cmake -S "$root" -B "$root/build/web/$flavour" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/emscripten.cmake" \
    -DQUIRELL_GTEST_SOURCE_DIR=/usr/src/googletest -DQUIRELL_QT_FREE_ONLY=ON \
    -DQUIRELL_WERROR=ON -DBUILD_TESTING=$testing -DQUIRELL_WASM_SIMD=$simd >/dev/null
  cmake --build "$root/build/web/$flavour" --parallel
done
