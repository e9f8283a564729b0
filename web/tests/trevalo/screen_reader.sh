#!/usr/bin/env bash
# The temperature bar as a screen reader reads it over AT-SPI, in Chromium and Firefox ESR
# under Xvfb with their accessibility bridges on: role, name, value, value text, focus,
# description, and the same after a PageUp.
# Usage: screen_reader.sh <site folder>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site="$(cd "$1" && pwd)"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

node "$here/../../trevalo/serve.mjs" "$site" 0 >"$work/server" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/server" ] && break; sleep 0.1; done
url="$(head -n1 "$work/server")trevalo/"

# A free display; another developer's server may take it first, so try the next one.
started=false
for n in $(seq 160 220); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  if kill -0 "$xvfb" 2>/dev/null && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
    pids+=("$xvfb")
    export DISPLAY=":$n"
    started=true
    break
  fi
done
$started || { echo "screen_reader.sh: no X display" >&2; exit 1; }

sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
for browser in chromium firefox; do
  profile="$(mktemp -d -p "$work")"
  if [ "$browser" = chromium ]; then
    command=(chromium "${sandbox[@]}" --user-data-dir="$profile" --force-renderer-accessibility
      --no-first-run --window-size=1100,800 --lang=ca --accept-lang=ca "$url")
  else
    # The page in Catalan, whatever the machine's language.
    echo 'user_pref("intl.accept_languages", "ca");' >"$profile/user.js"
    command=(env GNOME_ACCESSIBILITY=1 firefox-esr --no-remote --new-instance --profile "$profile" "$url")
  fi
  echo "-- $browser"
  # A session bus of its own with the accessibility bus and a window manager to focus the
  # browser's window; what it starts is ended with it.
  timeout 180 dbus-run-session -- bash -c '
    trap "kill \$(jobs -p) 2>/dev/null; wait" EXIT
    openbox >/dev/null 2>&1 &
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    "$@" >/dev/null 2>&1 &
    /usr/bin/python3 "'"$here"'/screen_reader.py"
  ' session "${command[@]}" 2> >(grep -v "fd limit\|dbus-daemon\|SpiRegistry" >&2)
done
