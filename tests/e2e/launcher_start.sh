#!/usr/bin/env bash
# Quirell in a real X window: the calibration writes the count file, the menu opens,
# its title starts Trevalo, and "Fi " ends the launcher and takes the count file away.
# Usage: launcher_start.sh <dist folder> [WIDTHxHEIGHT]
source "$(dirname "$0")/xsession.bash" "$1" "${2:-1024x768}"
shots="${E2E_SHOTS:-$work}"
count_file="$XDG_RUNTIME_DIR/Optim_boles.txt"
caption="Quirell d'ordinador per entendre la química"
cd "$work/dist"

./Quirell >"$work/quirell.log" 2>&1 &
quirell=$!
pids+=("$quirell")
sleep 1
screenshot "$shots/launcher-calibration.png"

# At least 0.55 s per count tried, 36 counts at most.
for _ in $(seq 300); do [ -s "$count_file" ] && break; sleep 0.1; done
[ -s "$count_file" ] || { echo "no count file after 30 s"; cat "$work/quirell.log"; exit 1; }
count="$(sed -n 2p "$count_file" | tr -d ' \r')"
echo "calibrated count: $count"
case "$count" in 50 | [1-3][0-9]0 | 400 | [6-9]0) ;; *) echo "unexpected count '$count'"; exit 1 ;; esac
[ "$(stat -c %s "$count_file")" -eq $((9 + ${#count})) ] || { echo "count file of the wrong size"; exit 1; }

sleep 1 # the calibration window hides as the menu opens
menu="$(wait_window "$caption")"
screenshot "$shots/launcher-menu.png"

# The layout's scale, as the start-up probe finds it from the screen width.
width="$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1]}')"
scale="$(awk -v w="$width" 'BEGIN { t = w * 15; s = 1; if (t > 16000) s = 1.125; if (t < 14000) s = 0.78125; print s }')"
# Window coordinates of a point given in twips of the client area, below a menu bar of
# about 22 pixels.
at() { awk -v x="$1" -v y="$2" -v s="$scale" 'BEGIN { printf "%d %d\n", x * s / 15, y * s / 15 + 22 }'; }

read -r x y < <(at 2900 2380) # inside the title "Trevalo"
xdotool mousemove --window "$menu" "$x" "$y" click 1
trevalo="$(wait_window Trevalo)"
pids+=("$(xdotool getwindowpid "$trevalo")")
sleep 1
screenshot "$shots/launcher-trevalo.png"
kill -0 "$quirell" || { echo "the launcher ended when it started Trevalo"; exit 1; }
[ -e "$count_file" ] || { echo "the count file went before the launcher ended"; exit 1; }

xdotool windowactivate --sync "$menu"
sleep 0.5
read -r x y < <(at 2250 8680) # inside "Fi "
xdotool mousemove --window "$menu" "$x" "$y" click 1
for _ in $(seq 50); do kill -0 "$quirell" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$quirell" 2>/dev/null; then echo "the launcher did not end"; exit 1; fi
status=0
wait "$quirell" || status=$?
[ "$status" -eq 0 ] || { echo "the launcher ended with status $status"; cat "$work/quirell.log"; exit 1; }
[ ! -e "$count_file" ] || { echo "the count file is still there"; exit 1; }
echo "ok"
