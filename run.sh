#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quirell from the shipped folder.
# "./run.sh trevalo" starts the simulation Trevalo on its own; "./run.sh web" builds
# Trevalo's web page and serves it on 127.0.0.1 (PORT=8080 ./run.sh web picks the port).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = "web" ]; then
  "$root/scripts/install-deps.sh" --web
  "$root/scripts/build-web.sh"
  echo "Trevalo's page, until Ctrl+C:"
  exec node "$root/web/trevalo/serve.mjs" "$root/build/web/site" "${PORT:-0}" | sed -u 's|/$|/trevalo/|'
fi
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$root/build/dist"
if [ "${1:-}" = "trevalo" ] || [ ! -x ./Quirell ]; then
  exec ./Arxius_quirell/Trevalo
fi
exec ./Quirell
