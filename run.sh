#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quirell from the shipped folder.
# "./run.sh trevalo" starts the simulation Trevalo on its own; "./run.sh web" builds the
# whole suite for the web (the launcher's page, Trevalo's page, the documents) and serves it
# on 127.0.0.1 (PORT=8080 ./run.sh web picks the port).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = "web" ]; then
  "$root/scripts/install-deps.sh" --web
  "$root/scripts/build-web.sh"
  echo "The suite (build/web/suite), until Ctrl+C; Trevalo's page alone is at trevalo/:"
  exec node "$root/web/trevalo/serve.mjs" "$root/build/web/suite" "${PORT:-0}" --policy
fi
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$root/build/dist"
if [ "${1:-}" = "trevalo" ] || [ ! -x ./Quirell ]; then
  exec ./Arxius_quirell/Trevalo
fi
exec ./Quirell
