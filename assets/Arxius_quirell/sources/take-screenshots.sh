#!/usr/bin/env bash
# Takes the pictures of the programs that the classroom documents show, under a private
# Xvfb (1024x768) with openbox, and writes them to screens/ next to this script.
# Builds nothing: give it the shipped folder (default: build/dist of this worktree).
#
# Needs: xvfb, openbox, xdotool, imagemagick, x11-utils.
# Usage: take-screenshots.sh [dist folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
screens="$here/screens"
mkdir -p "$screens"
dist="${1:-$root/build/dist}"
[ -x "$dist/Arxius_quirell/Trevalo" ] || { echo "take-screenshots.sh: no Trevalo in $dist" >&2; exit 1; }
source "$root/tests/e2e/xsession.bash" "$dist" 1024x768
cd "$work/dist"

# The window's layout, in pixels of the client area at scale 1 (twips / 15).
back='rgb(220,255,255)'
particle='rgb(0,160,255)'
marked='rgb(255,0,0)'
sb_x=707 sb_y=174 sb_w=32 sb_h=268
# Beside the scroll bar: the state's name and the change-of-state caption.
side="275x265+745+180"
# Colours of those captions: solid, liquid, gas, change of state.
highlight='rgb(48,140,198)' popups="600x30+0+0"
solid_ink='rgb(64,64,64)' liquid_ink='rgb(0,128,0)' gas_ink='rgb(0,0,255)' change_ink='rgb(0,0,192)'

grab() { import -window root "$1"; }

# count <image> <colour> <WxH+X+Y in client pixels>: pixels of exactly that colour.
count() {
  local g="$3" w h x y
  IFS='x+' read -r w h x y <<<"$g"
  convert "$1" -crop "${w}x${h}+$((x + cx))+$((y + cy))" +repage -alpha off \
    -fill black +opaque "$2" -fill white -opaque "$2" -colorspace gray \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# wait_for <description> <seconds> <command...>: polls until the command succeeds.
wait_for() {
  local what="$1" limit="$2" start=$SECONDS
  shift 2
  until "$@"; do
    if ((SECONDS - start > limit)); then
      echo "take-screenshots.sh: timed out waiting for $what" >&2
      grab "${TMPDIR:-/tmp}/take-screenshots-timeout.png" || true
      exit 1
    fi
    sleep 0.1
  done
}

# has <colour> <region> [minimum]: a fresh picture shows at least that many such pixels.
has() {
  grab "$work/now.png"
  (($(count "$work/now.png" "$1" "$2") >= ${3:-15}))
}
state_is() { has "$1" "$side"; }
in_change() { has "$change_ink" "$side"; }
not_in_change() { ! in_change; }

click_at() { xdotool mousemove $(($1 + cx)) $(($2 + cy)) click 1; }
page_up() { for _ in $(seq "$1"); do click_at $((sb_x + sb_w / 2)) $((sb_y + 18)); sleep 0.05; done; }
page_down() { for _ in $(seq "$1"); do click_at $((sb_x + sb_w / 2)) $((sb_y + sb_h - 18)); sleep 0.05; done; }
park_mouse() { xdotool mousemove 1020 760; }
# menu <access letter> <entry index from 0, disabled entries not counted>: chooses an
# entry with the keyboard.
menu() {
  xdotool key "alt+$1"
  wait_for "the menu" 5 has "$highlight" "$popups" 50 # its first entry is highlighted
  for _ in $(seq "$2"); do xdotool key Down; done
  xdotool key Return
  wait_for "the menu to close" 5 no_popup
}
no_popup() { ! has "$highlight" "$popups" 1; }

# The client area (below the menu bar) and the window (with it) as crops of the screen.
client_shot() { convert "$1" -crop "1024x$((768 - cy))+0+$cy" +repage "$2"; }
window_shot() { convert "$1" -crop "1024x$((768 - wy))+0+$wy" +repage "$2"; }

# burst <file>: while a change of state runs, keeps frames; writes the middle one.
burst() {
  local frames=() n=0
  while in_change; do
    cp "$work/now.png" "$work/frame$n.png"
    frames+=("$work/frame$n.png")
    n=$((n + 1))
    ((n < 400)) || { echo "take-screenshots.sh: the change of state never ends" >&2; exit 1; }
    sleep 0.2
  done
  ((n > 0)) || { echo "take-screenshots.sh: no frame of the change of state" >&2; exit 1; }
  client_shot "${frames[$((n / 2))]}" "$2"
  echo "$1: $n frames, kept the middle one"
}

# --- Trevalo, 125 particles (a 5 x 5 x 5 cube) ---
printf ' .07\r\n 125\r\n' >"$XDG_RUNTIME_DIR/Optim_boles.txt"
./Arxius_quirell/Trevalo >"$work/trevalo.log" 2>&1 &
pids+=($!)
win="$(wait_window Trevalo)"
eval "$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print "wy=" $4}')"
park_mouse
cx=0 cy=0
# The client area starts at the first row of the window's background colour.
wait_for "the window's background" 10 has "$back" "1x200+3+$wy" 10
cy="$(convert "$work/now.png" -crop "1x200+3+$wy" +repage txt:- |
  awk -v y0="$wy" -F'[,:]' '/#DCFFFF/ && !f {print $2 + y0; f = 1}')"
echo "client area at y = $cy, window at y = $wy"
wait_for "the solid" 10 state_is "$solid_ink"
wait_for "the particles" 10 has "$particle" "600x650+0+0" 200
client_shot "$work/now.png" "$screens/solid.png"

xdotool key alt+e
wait_for "the Eines menu" 5 has "$highlight" "$popups" 50
xdotool key Right
sleep 0.3 # the submenu slides in; nothing to wait for that the first picture lacks
grab "$work/now.png"
window_shot "$work/now.png" "$screens/menu_eines.png"
xdotool key Escape Escape Escape

xdotool key alt+a
sleep 0.3
grab "$work/now.png"
window_shot "$work/now.png" "$screens/menu_arxiu.png"
xdotool key Escape Escape

# The solid in the well and back on the floor.
menu c 1
wait_for "the solid in the well" 10 has "$particle" "120x120+260+560" 100
client_shot "$work/now.png" "$screens/pou.png"
menu c 1
wait_for "the solid on the floor" 10 has "$particle" "200x200+60+440" 200

# Heating: the solid melts from 190 (the thumb jumps to 200).
page_up 11
park_mouse
wait_for "the melting" 10 in_change
burst fusio "$screens/fusio.png"
wait_for "the liquid" 20 state_is "$liquid_ink"

page_up 5 # 150
park_mouse
sleep 1 # let the liquid settle at its new pace for a few ticks
wait_for "the liquid at 150" 5 state_is "$liquid_ink"
client_shot "$work/now.png" "$screens/liquid.png"

# Boiling: from 150 in steps of 10, the value 100 comes after 110.
page_up 5
park_mouse
wait_for "the boiling caption" 10 in_change
wait_for "the gas" 10 has "$particle" "500x400+30+100" 20
client_shot "$work/now.png" "$screens/ebullicio.png"

page_up 9 # 10, the hottest end
park_mouse
wait_for "the hot gas" 10 state_is "$gas_ink"
wait_for "the gas filling the vessel" 20 has "$particle" "500x250+30+80" 150
client_shot "$work/now.png" "$screens/gas.png"
# Freeze the gas and mark three particles: there they lie apart, and a click finds the
# one that is seen.
menu c 0
menu c 1 # the well entry is disabled in the gas, and the keys pass over it
marks=0
for attempt in $(seq 12); do
  grab "$work/now.png"
  before="$(count "$work/now.png" "$marked" "600x480+0+60")"
  read -r px py < <(convert "$work/now.png" -crop "600x480+0+$((cy + 60))" +repage txt:- |
    awk -F'[,: ]+' -v k="$attempt" '/#00A0FF/ { if (++n == k * 53) print $1, $2 + 60 }')
  [ -n "${px:-}" ] || break
  click_at "$px" "$py"
  park_mouse
  grab "$work/now.png"
  (($(count "$work/now.png" "$marked" "600x480+0+60") > before + 10)) && marks=$((marks + 1))
  ((marks < 3)) || break
done
((marks > 0)) || { echo "take-screenshots.sh: no particle could be marked" >&2; exit 1; }
# The frozen gas, with the Accions menu open on "Descongelar Imatge".
xdotool key alt+c
wait_for "the Accions menu" 5 has "$highlight" "$popups" 50
window_shot "$work/now.png" "$screens/congelada.png"
xdotool key Escape Escape
wait_for "the menu to close" 5 no_popup
menu c 0
# The marked particles fly with the others; a picture of the vessel alone.
sleep 1 # a second of flight after the thaw
wait_for "a marked particle in the gas" 10 has "$marked" "600x480+0+60" 40
convert "$work/now.png" -crop "640x700+0+$cy" +repage "$screens/marcada.png"

# Cooling out of the gas: the tenth step reaches 110 and condensation starts.
page_down 10
park_mouse
wait_for "the condensation" 10 in_change
burst condensacio "$screens/condensacio.png"
wait_for "the liquid after condensation" 30 state_is "$liquid_ink"

# --- Quirell's menu window ---
kill "${pids[-1]}" 2>/dev/null || true
rm -f "$XDG_RUNTIME_DIR/Optim_boles.txt"
./Quirell >"$work/quirell.log" 2>&1 &
pids+=($!)
# The calibration window carries the same caption; the menu comes after the count file.
wait_for "the calibration" 60 test -s "$XDG_RUNTIME_DIR/Optim_boles.txt"
quirell="$(wait_window "Quirell d'ordinador per entendre la química")"
eval "$(xwininfo -id "$quirell" | awk '/Absolute upper-left Y/ {print "wy=" $4}')"
park_mouse
wait_for "the particle box" 20 has 'rgb(175,255,210)' "200x200+800+60" 100
window_shot "$work/now.png" "$screens/quirell_menu.png"

# The well and the floor around it, enlarged.
convert "$screens/pou.png" -crop 420x250+110+460 +repage -scale 150% "$screens/pou.png"
ls -l "$screens"
