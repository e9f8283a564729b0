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
source "$root/tests/e2e/lib.bash"
x_session 1024x768
copy_shipped "$dist"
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

# shot_wait <description> <seconds> <command...>: polls until the command succeeds.
# (lib.bash's wait_for takes its arguments the other way round.)
shot_wait() {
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
  shot_wait "the menu" 5 has "$highlight" "$popups" 50 # its first entry is highlighted
  for _ in $(seq "$2"); do xdotool key Down; done
  xdotool key Return
  shot_wait "the menu to close" 5 no_popup
}
no_popup() { ! has "$highlight" "$popups" 1; }

# The client area (below the menu bar) and the window (with it) as crops of the screen.
client_shot() { convert "$1" -crop "1024x$((768 - cy))+0+$cy" +repage "$2"; }
window_shot() { convert "$1" -crop "1024x$((768 - wy))+0+$wy" +repage "$2"; }

# burst <name> <file>: while a change of state runs, keeps frames; writes the middle one,
# and the first, middle and last to $work/<name>-1.png, -2.png, -3.png for the sequences.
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
  client_shot "${frames[0]}" "$work/$1-1.png"
  client_shot "${frames[$((n / 2))]}" "$work/$1-2.png"
  client_shot "${frames[$((n - 1))]}" "$work/$1-3.png"
  echo "$1: $n frames, kept the middle one"
}

# --- Trevalo, 343 particles (a 7 x 7 x 7 cube): what the calibration gives a pupil ---
printf ' .07\r\n 343\r\n' >"$XDG_RUNTIME_DIR/Optim_boles.txt"
./Arxius_quirell/Trevalo >"$work/trevalo.log" 2>&1 &
pids+=($!)
win="$(wait_for 10 "window 'Trevalo'" window_named Trevalo)"
eval "$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print "wy=" $4}')"
park_mouse
cx=0 cy=0
# The client area starts at the first row of the window's background colour.
shot_wait "the window's background" 10 has "$back" "1x200+3+$wy" 10
cy="$(convert "$work/now.png" -crop "1x200+3+$wy" +repage txt:- |
  awk -v y0="$wy" -F'[,:]' '/#DCFFFF/ && !f {print $2 + y0; f = 1}')"
echo "client area at y = $cy, window at y = $wy"
shot_wait "the solid" 10 state_is "$solid_ink"
shot_wait "the particles" 10 has "$particle" "600x650+0+0" 200
client_shot "$work/now.png" "$screens/solid.png"

xdotool key alt+e
shot_wait "the Eines menu" 5 has "$highlight" "$popups" 50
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
shot_wait "the solid in the well" 10 has "$particle" "120x120+260+560" 100
client_shot "$work/now.png" "$screens/pou.png"
menu c 1
shot_wait "the solid on the floor" 10 has "$particle" "200x200+60+440" 200

# Heating: the solid melts from 190 (the thumb jumps to 200).
page_up 11
park_mouse
shot_wait "the melting" 10 in_change
burst fusio "$screens/fusio.png"
shot_wait "the liquid" 20 state_is "$liquid_ink"

page_up 5 # 150
park_mouse
sleep 1 # let the liquid settle at its new pace for a few ticks
shot_wait "the liquid at 150" 5 state_is "$liquid_ink"
client_shot "$work/now.png" "$screens/liquid.png"

# Boiling: from 150 in steps of 10, the value 100 comes after 110.
page_up 5
park_mouse
shot_wait "the boiling caption" 10 in_change
shot_wait "the gas" 10 has "$particle" "500x400+30+100" 20
client_shot "$work/now.png" "$screens/ebullicio.png"

page_up 9 # 10, the hottest end
park_mouse
shot_wait "the hot gas" 10 state_is "$gas_ink"
shot_wait "the gas filling the vessel" 20 has "$particle" "500x250+30+80" 150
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
shot_wait "the Accions menu" 5 has "$highlight" "$popups" 50
window_shot "$work/now.png" "$screens/congelada.png"
xdotool key Escape Escape
shot_wait "the menu to close" 5 no_popup
menu c 0
# The marked particles fly with the others; a picture of the vessel alone.
sleep 1 # a second of flight after the thaw
shot_wait "a marked particle in the gas" 10 has "$marked" "600x480+0+60" 40
convert "$work/now.png" -crop "640x700+0+$cy" +repage "$screens/marcada.png"

# Cooling out of the gas: the tenth step reaches 110 and condensation starts.
page_down 10
park_mouse
shot_wait "the condensation" 10 in_change
burst condensacio "$screens/condensacio.png"
shot_wait "the liquid after condensation" 30 state_is "$liquid_ink"

# --- Quirell's menu window ---
kill "${pids[-1]}" 2>/dev/null || true
rm -f "$XDG_RUNTIME_DIR/Optim_boles.txt"
./Quirell >"$work/quirell.log" 2>&1 &
pids+=($!)
# The calibration window carries the same caption; the menu comes after the count file.
shot_wait "the calibration" 60 test -s "$XDG_RUNTIME_DIR/Optim_boles.txt"
quirell="$(wait_for 10 "the menu window" window_named "Quirell d'ordinador per entendre la química")"
eval "$(xwininfo -id "$quirell" | awk '/Absolute upper-left Y/ {print "wy=" $4}')"
park_mouse
shot_wait "the particle box" 20 has 'rgb(175,255,210)' "200x200+800+60" 100
window_shot "$work/now.png" "$screens/quirell_menu.png"

# The well and the floor around it, enlarged.
convert "$screens/pou.png" -crop 420x250+110+460 +repage -scale 150% "$screens/pou.png"

# --- Crops, enlargements and call-outs, for print (also in black and white) and projection ---
bold=Liberation-Sans-Bold
# callout <image> <ring x> <ring y> <ring radius> <label x> <label y> <text>: a black ring,
# a line from the label to it, and the label in black on white, at <size> pixels (26 unless
# given). Edits the image in place.
callout() {
  local img="$1" x="$2" y="$3" r="$4" lx="$5" ly="$6" text="$7" size="${8:-26}" ex ey
  read -r ex ey < <(awk -v x="$x" -v y="$y" -v r="$r" -v lx="$lx" -v ly="$ly" 'BEGIN {
    dx = lx - x; dy = ly - y; l = sqrt(dx * dx + dy * dy); printf "%d %d\n", x + r * dx / l, y + r * dy / l }')
  convert "$img" -fill none -stroke white -strokewidth 9 -draw "circle $x,$y $((x + r)),$y" \
    -draw "line $lx,$ly $ex,$ey" -stroke black -strokewidth 4 -draw "circle $x,$y $((x + r)),$y" \
    -draw "line $lx,$ly $ex,$ey" -stroke none -font "$bold" -pointsize "$size" -fill black \
    -undercolor white -gravity northwest -annotate "+$((lx - 6))+$((ly - size * 16 / 26))" " $text " "$img"
}
# number <image> <n>: the frame's number in the top left corner, large enough to read on a
# projected slide.
number() {
  convert "$1" -fill black -stroke none -draw "circle 44,44 44,4" -fill white -font "$bold" \
    -pointsize 60 -gravity northwest -annotate +27+10 "$2" "$1"
}

# The marked particles, enlarged three times around the first one, each in a ring.
mapfile -t reds < <(convert "$screens/marcada.png" txt:- | awk -F'[,: ]+' '/#FF0000/ {print $1, $2}' |
  awk '{ for (i = 0; i < n; i++) if ((X[i] - $1) ^ 2 + (Y[i] - $2) ^ 2 < 100) { C[i]++; next }
         X[n] = $1; Y[n] = $2; C[n] = 1; n++ }
       END { for (i = 0; i < n; i++) if (C[i] >= 6) print C[i], X[i] + 2, Y[i] + 2 }' |
  sort -rn | cut -d' ' -f2-)
# (the largest first; a stray pixel or two is no particle)
((${#reds[@]} > 0)) || { echo "take-screenshots.sh: no marked particle to enlarge" >&2; exit 1; }
read -r mx my <<<"${reds[0]}"
zx=$((mx - 110)) zy=$((my - 80))
zx=$((zx < 0 ? 0 : zx > 640 - 220 ? 640 - 220 : zx))
zy=$((zy < 0 ? 0 : zy > 700 - 160 ? 700 - 160 : zy))
convert "$screens/marcada.png" -crop "220x160+$zx+$zy" +repage -scale 300% "$screens/marcada.png"
for p in "${reds[@]}"; do
  read -r px py <<<"$p"
  ((px >= zx && px < zx + 220 && py >= zy && py < zy + 160)) || continue
  convert "$screens/marcada.png" -fill none -stroke black -strokewidth 4 \
    -draw "circle $(((px - zx) * 3)),$(((py - zy) * 3)) $(((px - zx) * 3 + 30)),$(((py - zy) * 3))" \
    "$screens/marcada.png"
done
lx=40 ly=$(((my - zy) * 3 < 200 ? 420 : 40))
# The slide has the rings without the words: its bullets say them.
cp "$screens/marcada.png" "$screens/marcada_diapo.png"
callout "$screens/marcada.png" $(((mx - zx) * 3)) $(((my - zy) * 3)) 30 "$lx" "$ly" "partícula marcada (vermella)"

# The melting and the condensation in three stills each.
for i in 1 2 3; do
  convert "$work/fusio-$i.png" -crop 320x230+120+460 +repage -scale 150% "$work/fusio-crop-$i.png"
  number "$work/fusio-crop-$i.png" "$i"
  convert "$work/condensacio-$i.png" -crop 620x680+0+0 +repage -resize 60% "$work/condensacio-crop-$i.png"
  number "$work/condensacio-crop-$i.png" "$i"
done
convert "$work"/fusio-crop-{1,2,3}.png -bordercolor white -border 8 +append "$screens/fusio_seq.png"
convert "$work"/condensacio-crop-{1,2,3}.png -bordercolor white -border 8 +append "$screens/condensacio_seq.png"

# The temperature bar during the melting, with its parts named.
convert "$screens/fusio.png" -crop 340x370+680+120 +repage -scale 200% "$screens/barra.png"
callout "$screens/barra.png" 86 120 22 250 60 "fletxa: 1 posició"
callout "$screens/barra.png" 86 250 30 250 250 "carril: 10 posicions"
callout "$screens/barra.png" 86 446 34 200 600 "botó"
callout "$screens/barra.png" 500 446 60 330 640 "rètol del canvi d'estat"

# For the slides: the solid on the floor beside the well, the liquid in the well and the gas
# in the whole vessel, enlarged where the particles are small.
convert "$screens/solid.png" -crop 260x200+90+480 +repage -scale 300% "$screens/solid_zoom.png"
# Labels for projection: a picture in a half-slide column is shown about 290 pt wide, so
# this 780 px one needs 78 px for 24 pt.
callout "$screens/solid_zoom.png" 250 155 115 440 70 "xarxa" 92
callout "$screens/solid_zoom.png" 665 430 80 180 520 "pou" 92
convert "$screens/liquid.png" -crop 200x180+215+520 +repage -scale 300% "$screens/liquid_zoom.png"
callout "$screens/liquid_zoom.png" 300 345 105 30 60 "líquid" 80
convert "$screens/gas.png" -crop 630x700+0+0 +repage "$screens/gas_vessel.png"
convert "$screens/ebullicio.png" -crop 630x700+0+0 +repage "$screens/ebullicio_diapo.png"
# The bar for a slide: the bar alone (the program's small captions left out) and its parts
# in short words, in large type.
convert "$screens/fusio.png" -crop 44x276+705+170 +repage -scale 250% -gravity west \
  -background "$back" -extent 700x690 "$screens/barra_diapo.png"
callout "$screens/barra_diapo.png" 55 25 25 260 70 "fletxa" 100
callout "$screens/barra_diapo.png" 55 200 30 260 300 "carril" 100
callout "$screens/barra_diapo.png" 55 440 36 260 560 "botó" 100
ls -l "$screens"
