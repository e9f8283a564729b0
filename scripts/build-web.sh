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

# The site: Trevalo's page with both engine builds and its font.
site="$root/build/web/site"
page="$site/trevalo"
rm -rf "$page"
mkdir -p "$page/engine/scalar" "$page/engine/simd" "$page/fonts"
cp "$root"/web/trevalo/page/* "$page/"
# Its words, from the programs' texts.
python3 "$root/web/texts.py" --js "$page/texts.js" --fill "$page/index.html"
for flavour in scalar simd; do
  cp "$root/build/web/$flavour/web/trevalo.js" "$root/build/web/$flavour/web/trevalo.wasm" \
    "$page/engine/$flavour/"
done
# Liberation Sans has Arial's metrics, so the texts wrap as on the desktop on every device.
fonts=/usr/share/fonts/truetype/liberation
for face in Regular Bold Italic BoldItalic; do
  cp "$fonts/LiberationSans-$face.ttf" "$page/fonts/"
done
cp /usr/share/doc/fonts-liberation/copyright "$page/fonts/LICENSE.txt"
if [ "$testing" = ON ]; then
  # The determinism test in a browser: the engine's test program, loaded by a page.
  mkdir -p "$site/tests"
  cp "$root/web/tests/trevalo/determinism.html" "$site/tests/"
  for flavour in scalar simd; do
    cp "$root/build/web/$flavour/tests/engine_tests.js" "$site/tests/engine_tests_$flavour.js"
    cp "$root/build/web/$flavour/tests/engine_tests.wasm" "$site/tests/engine_tests_$flavour.wasm"
  done
fi

# The whole suite: the launcher's page, Trevalo's page and the documents in one folder,
# build/web/suite.
cmake --build "$root/build/web/scalar" --target web_suite
