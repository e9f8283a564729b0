#!/usr/bin/env bash
# Trevalo starts maximised in a real X window, and a second copy hands over to it.
source "$(dirname "$0")/lib.bash"
x_session
copy_shipped "$1"
cd "$work/dist"
printf ' .07\r\n 230\r\n' >"$XDG_RUNTIME_DIR/Optim_boles.txt"

./Arxius_quirell/Trevalo >"$work/first.log" 2>&1 &
first=$!
pids+=("$first")
win="$(wait_for 10 "window 'Trevalo'" window_named Trevalo)"
window_width() { xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, g, "x"); print g[1]}'; }
maximised() { [ "$(window_width)" -ge 1000 ]; }
wait_for 10 "maximised window" maximised
# The pale background and the solid's blue particles are painted.
share() { # share <png> <r,g,b>: the share of the picture's pixels of that colour
  convert "$1" -alpha off -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" -format '%[fx:mean]' info:
}
shot="${E2E_SHOTS:-$work}/trevalo-start.png"
painted() {
  import -window "$win" "$shot" &&
    awk -v b="$(share "$shot" 220,255,255)" -v p="$(share "$shot" 0,160,255)" 'BEGIN { exit !(b > 0.2 && p > 0.0003) }'
}
wait_for 10 "painted window in $shot" painted
echo "window $(window_width) wide, background and particles painted"

# Minimise it, start a second copy: it ends by itself and the first comes back.
hidden() { xprop -id "$win" _NET_WM_STATE | grep -q HIDDEN; }
xdotool windowminimize "$win"
wait_for 10 "minimised window" hidden
timeout 10 ./Arxius_quirell/Trevalo >"$work/second.log" 2>&1
kill -0 "$first" || { echo "the first copy died"; exit 1; }
back() { ! hidden && [ "$(xdotool getactivewindow 2>/dev/null)" = "$win" ]; }
wait_for 10 "the first copy restored and active" back
count="$(xdotool search --onlyvisible --name '^Trevalo$' | wc -l)"
[ "$count" -eq 1 ] || { echo "expected one Trevalo window, found $count"; exit 1; }

# Un-maximised (a double click on the title bar), its frame and title bar stay on the
# screen, so it can be dragged back.
frame_top() { xwininfo -id "$win" | awk '/Absolute upper-left Y/ { y = $4 } END { print y }'; }
frame_extents() { xprop -id "$win" _NET_FRAME_EXTENTS | awk -F' = ' '{ print $2 }' | tr -d ' '; }
xdotool mousemove 500 8 sleep 0.3 click --repeat 2 --delay 80 1
normal() { ! xprop -id "$win" _NET_WM_STATE | grep -q MAXIMIZED; }
wait_for 10 "the window un-maximised" normal
IFS=, read -r _ _ title_bar _ < <(frame_extents)
settled_top() { [ "$(frame_top)" -ge "$title_bar" ]; }
wait_for 5 "the title bar on the screen (client top $(frame_top), title bar $title_bar)" settled_top
echo "ok"
