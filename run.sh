#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quirell from the shipped folder.
# "./run.sh trevalo" starts the simulation Trevalo on its own.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$root/build/dist"
if [ "${1:-}" = "trevalo" ] || [ ! -x ./Quirell ]; then
  exec ./Arxius_quirell/Trevalo
fi
exec ./Quirell
