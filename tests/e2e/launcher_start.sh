#!/usr/bin/env bash
# Quirell in a real X window: the calibration writes the count file, the menu opens,
# its title starts Trevalo, and "Fi " ends the launcher and takes the count file away.
# Usage: launcher_start.sh <dist folder> [WIDTHxHEIGHT]
source "$(dirname "$0")/lib.bash"
x_session "${2:-1024x768}"
copy_shipped "$1"
shots="${E2E_SHOTS:-$work}"
count_file="$XDG_RUNTIME_DIR/Optim_boles.txt"
caption="Quirell d'ordinador per entendre la química"
cd "$work/dist"

./Quirell >"$work/quirell.log" 2>&1 &
quirell=$!
pids+=("$quirell")
calibration="$(wait_for 10 "calibration window" window_named "$caption")"
# The calibration window's pale turquoise fills most of its picture.
turquoise() {
  import -window "$calibration" "$shots/launcher-calibration.png" &&
    convert "$shots/launcher-calibration.png" -alpha off -fill black +opaque 'rgb(192,255,255)' \
      -fill white -opaque 'rgb(192,255,255)' -format '%[fx:mean]' info: |
    awk '{ exit !($1 > 0.5) }'
}
wait_for 10 "calibration window painted" turquoise

# At least 0.55 s per count tried, 36 counts at most.
wait_for 30 "count file" test -s "$count_file" || { cat "$work/quirell.log"; exit 1; }
count="$(sed -n 2p "$count_file" | tr -d ' \r')"
echo "calibrated count: $count"
case "$count" in 50 | [1-3][0-9]0 | 400 | [6-9]0) ;; *) echo "unexpected count '$count'"; exit 1 ;; esac
[ "$(stat -c %s "$count_file")" -eq $((9 + ${#count})) ] || { echo "count file of the wrong size"; exit 1; }

# The menu is a window of its own with the same caption; the calibration window hides.
menu_window() { xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | grep -vx "$calibration" | head -n1 | grep .; }
wait_for 10 "menu window" menu_window >/dev/null
menu="$(menu_window)"
calibration_gone() { ! xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | grep -qx "$calibration"; }
wait_for 10 "calibration window hidden" calibration_gone
# Painted: the water picture and the particles give it many colours.
colourful() {
  import -window "$menu" "$shots/launcher-menu.png" &&
    [ "$(convert "$shots/launcher-menu.png" -format %k info:)" -ge 100 ]
}
wait_for 10 "menu window painted" colourful

# The layout's scale, as the start-up probe finds it from the screen width.
width="$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1]}')"
scale="$(awk -v w="$width" 'BEGIN { t = w * 15; s = 1; if (t > 16000) s = 1.125; if (t < 14000) s = 0.78125; print s }')"
# Window coordinates of a point given in twips of the client area, below a menu bar of
# about 22 pixels.
at() { awk -v x="$1" -v y="$2" -v s="$scale" 'BEGIN { printf "%d %d\n", x * s / 15, y * s / 15 + 22 }'; }

read -r x y < <(at 2900 2380) # inside the title "Trevalo"
xdotool mousemove --window "$menu" "$x" "$y" click 1
trevalo="$(wait_for 10 "window 'Trevalo'" window_named Trevalo)"
pids+=("$(xdotool getwindowpid "$trevalo")")
# Trevalo's pale background covers much of its window.
trevalo_painted() {
  import -window "$trevalo" "$shots/launcher-trevalo.png" &&
    convert "$shots/launcher-trevalo.png" -alpha off -fill black +opaque 'rgb(220,255,255)' \
      -fill white -opaque 'rgb(220,255,255)' -format '%[fx:mean]' info: |
    awk '{ exit !($1 > 0.2) }'
}
wait_for 10 "Trevalo's window painted" trevalo_painted
kill -0 "$quirell" || { echo "the launcher ended when it started Trevalo"; exit 1; }
[ -e "$count_file" ] || { echo "the count file went before the launcher ended"; exit 1; }

xdotool windowactivate --sync "$menu"
menu_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$menu" ]; }
wait_for 10 "the menu window active" menu_active
read -r x y < <(at 2250 8680) # inside "Fi "
xdotool mousemove --window "$menu" "$x" "$y" click 1
ended() { ! kill -0 "$quirell" 2>/dev/null; }
wait_for 5 "end of the launcher" ended
status=0
wait "$quirell" || status=$?
[ "$status" -eq 0 ] || { echo "the launcher ended with status $status"; cat "$work/quirell.log"; exit 1; }
[ ! -e "$count_file" ] || { echo "the count file is still there"; exit 1; }
echo "ok"
