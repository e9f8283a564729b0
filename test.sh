#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Each stage can run on its own:
#   ./test.sh                 every stage, in this order
#   ./test.sh tests package   only those stages (after the build they need)
# Stages:
#   tests     the whole suite (Qt windows on the offscreen platform, end-to-end checks
#             under Xvfb);
#   sanitize  the Qt-free tests again under AddressSanitizer + UndefinedBehaviorSanitizer;
#   fuzz      a bounded libFuzzer run of the count-file reader;
#   windows   the Qt-free libraries and their tests cross-compiled for Windows, under Wine;
#   web       the Qt-free libraries and their tests built to WebAssembly (scalar and SIMD)
#             and run under node, then Trevalo's page in headless Chromium and Firefox;
#   websuite  the whole suite for the web (launcher, Trevalo, documents, offline cache): its
#             generated documents, then one journey online and from the cache, and the
#             reactions to blocked storage, a damaged count and a missing document, in
#             headless Chromium and Firefox ESR; the folder for file:// in Chromium; the
#             README's server configuration in Debian's nginx and Apache; the first
#             visit's bytes and time (a benchmark);
#   package   the Debian package: lintian, the desktop entries, the metainfo, and the
#             installed programs started from an unpacked copy under Xvfb;
#   journey   one classroom journey through both programs on that package;
#   a11y      both programs under the AT-SPI registry through pyatspi, and a lesson by
#             keyboard under Orca on the desktop and on the web page in both browsers,
#             whose speech (espeak-ng through speech-dispatcher, no sound) is checked.
# Every build treats warnings as errors.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"
all_stages=(tests sanitize fuzz windows web websuite package journey a11y)

# Inside: one stage, in the environment the run gives it (below).
if [ "${1:-}" = --inside ]; then
  inside=true
  shift
else
  inside=false
fi
stages=("$@")
[ ${#stages[@]} -eq 0 ] && stages=("${all_stages[@]}")
for s in "${stages[@]}"; do
  case " ${all_stages[*]} " in *" $s "*) ;; *)
    echo "unknown stage '$s'; stages: ${all_stages[*]}" >&2
    exit 2
    ;;
  esac
done

if ! $inside; then
  "$root/scripts/install-deps.sh" --test
  # Each stage runs as on a fresh machine: an empty HOME and XDG folders of its own, and
  # of the caller's environment only the build's parallelism and the terminal. No desktop
  # setting, dconf database, browser profile, earlier run or shell variable of whoever runs
  # this can change a result; a check that needs a setting sets it itself.
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  for s in "${stages[@]}"; do
    home="$scratch/$s"
    mkdir -p "$home/home" "$home/config" "$home/data" "$home/cache" "$home/state"
    mkdir -m 700 "$home/runtime"
    started=$SECONDS
    env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
      TERM="${TERM:-dumb}" CMAKE_BUILD_PARALLEL_LEVEL="$jobs" HOME="$home/home" \
      XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
      XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime" \
      bash "$root/test.sh" --inside "$s"
    echo "== $s: $((SECONDS - started)) s"
    rm -rf "$home"
  done
  echo "== all tests passed"
  exit 0
fi

runtime="$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen

main_build_done=false
main_build() {
  $main_build_done && return
  echo "== build"
  "$root/scripts/build.sh" -DBUILD_TESTING=ON -DQUIRELL_BENCHMARKS=ON -DQUIRELL_WERROR=ON
  main_build_done=true
}

stage_tests() {
  main_build
  echo "== tests"
  ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
}

stage_sanitize() {
  echo "== sanitizer build (Qt-free code)"
  cmake -S "$root" -B "$root/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DBUILD_TESTING=ON -DQUIRELL_WERROR=ON -DQUIRELL_QT_FREE_ONLY=ON -DQUIRELL_SANITIZE=ON >/dev/null
  cmake --build "$root/build/sanitize" --parallel
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$root/build/sanitize" --output-on-failure -j "$jobs"
}

stage_fuzz() {
  echo "== fuzz the count-file reader"
  cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    -DBUILD_TESTING=ON -DQUIRELL_WERROR=ON -DQUIRELL_QT_FREE_ONLY=ON -DQUIRELL_FUZZ=ON >/dev/null
  cmake --build "$root/build/fuzz" --parallel --target count_file_fuzz
  mkdir -p "$root/build/fuzz/corpus"
  cp "$root"/tests/fuzz/corpus/* "$root/build/fuzz/corpus/"
  "$root/build/fuzz/tests/fuzz/count_file_fuzz" -runs=200000 -max_len=64 \
    "$root/build/fuzz/corpus" >"$root/build/fuzz/fuzz.log" 2>&1 \
    || { tail -n 40 "$root/build/fuzz/fuzz.log"; return 1; }
  echo "fuzz: $(grep -c . "$root/build/fuzz/fuzz.log") log lines, no crash"
}

stage_windows() {
  echo "== Qt-free code for Windows (MinGW-w64), tests under Wine"
  local started=$SECONDS
  cmake -S "$root" -B "$root/build/windows" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DQUIRELL_GTEST_SOURCE_DIR=/usr/src/googletest \
    -DBUILD_TESTING=ON -DQUIRELL_WERROR=ON -DQUIRELL_QT_FREE_ONLY=ON >/dev/null
  cmake --build "$root/build/windows" --parallel
  # A fresh Wine prefix of our own, made once before the suites run side by side.
  export WINEPREFIX="$runtime/wine" WINEDEBUG=-all
  /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
  ctest --test-dir "$root/build/windows" --output-on-failure -j "$jobs"
  # Let this prefix's server end before the prefix is removed.
  /usr/lib/wine/wineserver64 -w
  echo "windows: $((SECONDS - started)) s"
}

stage_web() {
  echo "== Qt-free code for WebAssembly, tests under node"
  local started=$SECONDS
  "$root/scripts/build-web.sh" --tests
  for flavour in scalar simd; do
    ctest --test-dir "$root/build/web/$flavour" --output-on-failure -j "$jobs"
  done
  echo "== Trevalo's page in headless Chromium and Firefox ESR"
  # puppeteer-core drives the Debian browsers; it never downloads one of its own.
  (cd "$root/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  node "$root/web/tests/trevalo/page.test.mjs" "$root/build/web/site" "$root/build/web/shots"
  node "$root/web/tests/suite/axe.mjs" "$root/build/web/suite"
  # A benchmark: its figures, not a check.
  node "$root/web/tests/trevalo/paint_bench.mjs" "$root/build/web/site"
  echo "== the temperature bar as a screen reader reads it (AT-SPI)"
  bash "$root/web/tests/trevalo/screen_reader.sh" "$root/build/web/site"
  echo "web: $((SECONDS - started)) s"
}

stage_websuite() {
  echo "== the suite for the web: build, documents, journey in Chromium and Firefox ESR"
  local started=$SECONDS
  "$root/scripts/build-web.sh"
  python3 "$root/web/tests/suite/check_documents.py" "$root/build/web/suite" "$root/assets/Arxius_quirell"
  (cd "$root/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  local shots="$root/build/web/shots/suite"
  mkdir -p "$shots"
  # One browser at a time: the calibration measures this machine.
  node "$root/web/tests/suite/journey.mjs" --browser chromium --suite "$root/build/web/suite" \
    --usb "$root/build/web/suite-usb" --shots "$shots"
  node "$root/web/tests/suite/journey.mjs" --browser firefox --suite "$root/build/web/suite" --shots "$shots"
  echo "== the README's configuration in Debian's nginx and Apache"
  bash "$root/web/tests/suite/school_servers.sh" "$root/build/web/suite" "$root/README.md"
  echo "== benchmark: the first visit's bytes and time, on Slow 3G too"
  node "$root/web/tests/suite/first_visit.mjs" "$root/build/web/suite"
  for browser in chromium firefox; do
    node "$root/web/tests/suite/languages.mjs" --browser "$browser" --suite "$root/build/web/suite" --shots "$shots"
  done
  echo "websuite: $((SECONDS - started)) s"
}

stage_package() {
  main_build
  echo "== Debian package"
  bash "$root/tests/packaging/package_test.sh" "$root/build"
}

stage_journey() {
  main_build
  echo "== the classroom journey on the installed package"
  local started=$SECONDS
  bash "$root/tests/e2e/journey.sh" "$root/build"
  echo "journey: $((SECONDS - started)) s"
}

stage_a11y() {
  main_build
  echo "== the screen reader"
  local started=$SECONDS
  # The web page's lesson under Orca too, in both browsers.
  "$root/scripts/build-web.sh"
  QUIRELL_WEB_SITE="$root/build/web/site" bash "$root/tests/e2e/screen_reader.sh" "$root/build/dist"
  echo "a11y: $((SECONDS - started)) s"
}

for s in "${stages[@]}"; do "stage_$s"; done
