#!/usr/bin/env bash
# Quirell in a real X window: the calibration writes the count file, the menu opens,
# its title starts Trevalo, and "Fi " ends the launcher and takes the count file away.
# Usage: launcher_start.sh <dist folder> [WIDTHxHEIGHT]
source "$(dirname "$0")/lib.bash"
x_session "${2:-1024x768}"
copy_shipped "$1"
shots="${E2E_SHOTS:-$work}"
count_file="$XDG_RUNTIME_DIR/Optim_boles.txt"
cd "$work/dist"

# The Trevalo it starts reports too, into the same log.
QUIRELL_GEOMETRY=1 TREVALO_RATES=1 ./Quirell >"$work/quirell.log" 2>&1 </dev/null &
quirell=$!
pids+=("$quirell")
calibration="$(wait_for 10 "calibration window" window_of "$quirell")"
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

# The menu is a window of its own; the calibration window hides.
menu="$(wait_for 10 "menu window" window_of "$quirell" "$calibration")"
calibration_gone() { ! xdotool search --onlyvisible --pid "$quirell" 2>/dev/null | grep -qx "$calibration"; }
wait_for 10 "calibration window hidden" calibration_gone
# Painted: the water picture and the particles give it many colours.
colourful() {
  import -window "$menu" "$shots/launcher-menu.png" &&
    [ "$(convert "$shots/launcher-menu.png" -format %k info:)" -ge 100 ]
}
wait_for 10 "menu window painted" colourful

# Where Quirell says its parts are on the screen, from its last report.
part() { report_field "$work/quirell.log" quirell "$1"; }
click_part() { # in the middle of it
  local x y
  read -r x y < <(box_point "$(wait_for 10 "the place of '$1'" part "$1")" 0.5 0.5)
  xdotool mousemove "$x" "$y" click 1
}

# A second start brings this menu to the front and ends, without measuring again.
xdotool windowminimize --sync "$menu"
./Quirell >"$work/second.log" 2>&1 &
second=$!
pids+=("$second")
second_ended() { ! kill -0 "$second" 2>/dev/null; }
wait_for 10 "the second launcher's end" second_ended
wait "$second" || { echo "the second launcher failed"; cat "$work/second.log"; exit 1; }
menu_shown() { xdotool search --onlyvisible --pid "$quirell" 2>/dev/null | grep -qx "$menu"; }
wait_for 10 "the menu back on the screen" menu_shown
[ "$(xdotool search --onlyvisible --pid "$quirell" | wc -l)" -eq 1 ] \
  || { echo "the launcher shows a second window"; exit 1; }

click_part title # "Trevalo"
trevalo="$(wait_for 10 "window 'Trevalo'" window_named Trevalo)"
pids+=("$(xdotool getwindowpid "$trevalo")")
# Trevalo's pale background covers much of its window.
back="rgb($(wait_for 10 "Trevalo's colours" report_field "$work/quirell.log" colours caja))"
trevalo_painted() {
  import -window "$trevalo" "$shots/launcher-trevalo.png" &&
    convert "$shots/launcher-trevalo.png" -alpha off -fill black +opaque "$back" \
      -fill white -opaque "$back" -format '%[fx:mean]' info: |
    awk '{ exit !($1 > 0.2) }'
}
wait_for 10 "Trevalo's window painted" trevalo_painted
kill -0 "$quirell" || { echo "the launcher ended when it started Trevalo"; exit 1; }
[ -e "$count_file" ] || { echo "the count file went before the launcher ended"; exit 1; }

activate "$menu"
menu_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$menu" ]; }
wait_for 10 "the menu window active" menu_active
click_part end # "Fi "
ended() { ! kill -0 "$quirell" 2>/dev/null; }
wait_for 5 "end of the launcher" ended
status=0
wait "$quirell" || status=$?
[ "$status" -eq 0 ] || { echo "the launcher ended with status $status"; cat "$work/quirell.log"; exit 1; }
[ ! -e "$count_file" ] || { echo "the count file is still there"; exit 1; }
echo "ok"
