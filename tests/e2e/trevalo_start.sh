#!/usr/bin/env bash
# Trevalo starts maximised in a real X window, and a second copy hands over to it.
source "$(dirname "$0")/xsession.bash" "$1"
cd "$work/dist"
printf ' .07\r\n 230\r\n' >"$XDG_RUNTIME_DIR/Optim_boles.txt"

./Arxius_quirell/Trevalo >"$work/first.log" 2>&1 &
first=$!
pids+=("$first")
win="$(wait_window Trevalo)"
sleep 1
read -r width height < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, g, "x"); print g[1], g[2]}')
[ "$width" -ge 1000 ] || { echo "window not maximised: ${width}x${height}"; exit 1; }
screenshot "${E2E_SHOTS:-$work}/trevalo-start.png"

# Minimise it, start a second copy: it ends by itself and the first comes back.
xdotool windowminimize "$win"
sleep 0.5
timeout 10 ./Arxius_quirell/Trevalo >"$work/second.log" 2>&1
kill -0 "$first" || { echo "the first copy died"; exit 1; }
sleep 0.5
count="$(xdotool search --onlyvisible --name '^Trevalo$' | wc -l)"
[ "$count" -eq 1 ] || { echo "expected one Trevalo window, found $count"; exit 1; }
state="$(xprop -id "$win" _NET_WM_STATE)"
case "$state" in *HIDDEN*) echo "the first copy stayed minimised: $state"; exit 1 ;; esac
active="$(xdotool getactivewindow)"
[ "$active" = "$win" ] || { echo "the first copy was not activated"; exit 1; }
echo "ok"
