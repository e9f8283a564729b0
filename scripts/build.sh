#!/usr/bin/env bash
# Configures and builds the suite into build/ (the shipped folder is build/dist/).
# Extra arguments go to CMake, e.g. -DBUILD_TESTING=ON; a plain build needs no test library.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$root/build" --parallel
