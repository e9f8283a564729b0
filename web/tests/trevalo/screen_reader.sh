#!/usr/bin/env bash
# The temperature bar as a screen reader reads it over AT-SPI, in Chromium and Firefox ESR
# under Xvfb with their accessibility bridges on: role, name, value, value text, focus,
# description, and the same after a PageUp.
# Usage: screen_reader.sh <site folder>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site="$(cd "$1" && pwd)"
source "$here/../../../tests/e2e/lib.bash"

node "$here/../../trevalo/serve.mjs" "$site" 0 >"$work/server" 2>"$work/server.log" &
pids+=($!)
server_up() { [ -s "$work/server" ]; }
wait_for 10 "answer from the page's server" server_up || { cat "$work/server.log" >&2; exit 1; }
url="$(head -n1 "$work/server")trevalo/"

x_session 1280x800

sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
for browser in chromium firefox; do
  profile="$(mktemp -d -p "$work")"
  # Neither browser puts anything on the accessibility bus unless the desktop says a screen
  # reader may be listening, and a fresh machine says nothing: each gets its own switch.
  if [ "$browser" = chromium ]; then
    command=(env ACCESSIBILITY_ENABLED=1 chromium "${sandbox[@]}" --user-data-dir="$profile"
      --force-renderer-accessibility --no-first-run --window-size=1100,800 "$url")
  else
    command=(env GNOME_ACCESSIBILITY=1 firefox-esr --no-remote --new-instance --profile "$profile" "$url")
  fi
  echo "-- $browser"
  # A session bus of its own with the accessibility bus; what it starts is ended with it.
  timeout 180 dbus-run-session -- bash -c '
    trap "kill \$(jobs -p) 2>/dev/null; wait" EXIT
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    "$@" >"'"$work"'/browser.log" 2>&1 &
    /usr/bin/python3 "'"$here"'/screen_reader.py" "'"$evidence/$browser"'.png"
  ' session "${command[@]}" 2> >(grep -v "fd limit\|dbus-daemon\|SpiRegistry" >&2) || {
    cp "$work/browser.log" "$evidence/$browser.log"
    cp "$work/server.log" "$evidence/server.log"
    echo "$browser: the last lines of its output:" >&2
    tail -n 15 "$work/browser.log" >&2
    echo "the page's server said:" >&2
    tail -n 15 "$work/server.log" >&2
    exit 1
  }
done
