#!/usr/bin/env bash
# One classroom journey on the installed package, under Xvfb with a window manager:
#  1. Quirell from its desktop entry: calibration, menu, both panels, then "Trevalo";
#  2. the solid heated with the keyboard through every state to the hottest gas, and
#     cooled back to the solid;
#  3. the count and the diameter changed, the picture frozen and unfrozen, the solid out
#     of the well and back, a particle marked;
#  4. every document and the help, then "Sortir" in Trevalo and "Fi " in Quirell.
# Each step checks what it sees; a failed check names the step and stops the run.
# Usage: journey.sh <build dir>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../packaging/package.bash"
build="$(cd "$1" && pwd)"
deb="$(quirell_build_deb "$build")"
source "$here/xsession.bash" "$here"
began=$SECONDS

current="start"
step() {
  current="$*"
  echo "[$((SECONDS - began)) s] $current"
}
fail() {
  echo "FAILED in step '$current': $*" >&2
  if [ -n "${E2E_SHOTS:-}" ] && [ -f "${shot:-}" ]; then cp "$shot" "$E2E_SHOTS/journey-failed.png"; fi
  exit 1
}
note() { echo "    $*"; }

root="$work/root"
quirell_unpack_deb "$deb" "$root"
export PATH="$root/usr/bin:$PATH"

# A desktop of our own: a recording opener is the default for the documents' types.
use_recording_opener
folder="$XDG_DATA_HOME/quirell"
count_file="$XDG_RUNTIME_DIR/Optim_boles.txt"

# ---- waiting and looking

# wait_until <seconds> <what> <command...>: polls the condition, fails after the timeout.
# A condition may leave what it last saw in `why`, for the failure message.
wait_until() {
  local seconds="$1" what="$2" deadline
  shift 2
  deadline=$((SECONDS + seconds))
  why=""
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no $what after $seconds s${why:+ ($why)}"
    sleep 0.1
  done
}
# holds <seconds> <command...>: the condition stays true for that long (polled).
holds() {
  local deadline=$((SECONDS + $1))
  shift
  while [ "$SECONDS" -lt "$deadline" ]; do
    "$@" || return 1
    sleep 0.1
  done
}
window_named() { # window_named <name> [id to skip]: prints the id of such a visible window
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}" | head -n1 | grep .
}
no_window() { ! window_named "$@" >/dev/null; }
exited() { ! kill -0 "$1" 2>/dev/null; }

shot="$work/shot.png"
n_shots=0
# Takes a screenshot of a window into $shot and keeps a copy when E2E_SHOTS is set.
capture() {
  import -window "$1" "$shot" 2>/dev/null || return 1
  n_shots=$((n_shots + 1))
  if [ -n "${E2E_SHOTS:-}" ] && [ -n "${2:-}" ]; then cp "$shot" "$E2E_SHOTS/journey-$2.png"; fi
}
# Pixels of one colour (with a small tolerance) inside a crop WxH+X+Y of $shot.
pixels_of() { # pixels_of <crop> <r,g,b>
  convert "$shot" -crop "$1" +repage -alpha off -fuzz 8% -fill black +opaque "rgb($2)" \
    -fill white -opaque "rgb($2)" -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Blobs of one colour, at least 6 pixels each, inside a crop.
blobs_of() { # blobs_of <crop> <r,g,b>
  convert "$shot" -crop "$1" +repage -alpha off -fuzz 12% -fill black +opaque "rgb($2)" \
    -fill white -opaque "rgb($2)" -define connected-components:verbose=true \
    -define connected-components:area-threshold=6 -connected-components 8 null: |
    awk 'NR > 1 && $NF ~ /255,255,255/ { n++ } END { print n + 0 }'
}
# The bounding box "W H X Y" of one colour's pixels inside a crop (relative to $shot).
box_of() { # box_of <crop> <r,g,b>
  local x0 y0
  IFS='x+' read -r _ _ x0 y0 <<<"$1"
  convert "$shot" -crop "$1" +repage -alpha off -fuzz 8% -fill black +opaque "rgb($2)" \
    -fill white -opaque "rgb($2)" -format '%@' info: |
    awk -F'[x+]' -v x0="$x0" -v y0="$y0" '{ print $1, $2, $3 + x0, $4 + y0 }'
}
# The mean x of one colour's pixels inside a crop (relative to $shot); -1 when none.
centre_x_of() { # centre_x_of <crop> <r,g,b>
  local x0
  IFS='x+' read -r _ _ x0 _ <<<"$1"
  convert "$shot" -crop "$1" +repage -alpha off -fuzz 12% -fill black +opaque "rgb($2)" \
    -fill white -opaque "rgb($2)" txt:- |
    awk -F'[,: ]+' -v x0="$x0" '/#FFFFFF/ { s += $1; n++ } END { print (n ? int(s / n) + x0 : -1) }'
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

# ---- Quirell
caption="Quirell d'ordinador per entendre la química"
width="$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1]}')"
scale="$(awk -v w="$width" 'BEGIN { t = w * 15; s = 1; if (t > 16000) s = 1.125; if (t < 14000) s = 0.78125; print s }')"
# Window coordinates of a point given in twips of Quirell's client area, below its menu bar.
menu_bar=22
at() { awk -v x="$1" -v y="$2" -v s="$scale" -v m="$menu_bar" 'BEGIN { printf "%d %d\n", x * s / 15, y * s / 15 + m }'; }
# A crop of Quirell's client area, in twips: left top width height.
crop_twips() {
  awk -v l="$1" -v t="$2" -v w="$3" -v h="$4" -v s="$scale" -v m="$menu_bar" \
    'BEGIN { printf "%dx%d+%d+%d\n", w * s / 15, h * s / 15, l * s / 15, t * s / 15 + m }'
}
# How far a crop of $shot differs from the same crop of a reference shot (share of pixels).
differs_from() { # differs_from <reference png> <crop>
  convert "$1" -crop "$2" +repage "$work/crop-a.png"
  convert "$shot" -crop "$2" +repage "$work/crop-b.png"
  compare -metric AE -fuzz 5% "$work/crop-a.png" "$work/crop-b.png" null: 2>&1 |
    awk -v c="$2" '{ split(c, d, /[x+]/); printf "%.4f\n", $1 / (d[1] * d[2]) }'
}
panel_shows() { # panel_shows <crop>: most of the crop differs from the bare menu window
  capture "$menu" && at_least "$(differs_from "$work/menu-bare.png" "$1")" 0.5
}
panel_gone() { # panel_gone <crop>
  capture "$menu" && ! at_least "$(differs_from "$work/menu-bare.png" "$1")" 0.02
}
quirell_keys() {
  xdotool windowactivate --sync "$menu" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers --delay 100 "$@"
}
click_twips() { # click_twips <window> <x> <y>
  local x y
  read -r x y < <(at "$2" "$3")
  xdotool mousemove --window "$1" "$x" "$y" click 1
}

step "1. Quirell from its desktop entry"
exec_line="$(quirell_desktop_exec "$root" Quirell)"
case "$exec_line" in *%*) fail "field codes in the Exec line: $exec_line" ;; esac
read -r -a argv <<<"$exec_line"
note "Exec=$exec_line"
"${argv[@]}" >"$work/quirell.log" 2>&1 &
quirell=$!
pids+=("$quirell")
wait_until 30 "calibration window" window_named "$caption" >/dev/null
calibration="$(window_named "$caption")"
capture "$calibration" calibration
# The calibration's pale turquoise and its blue caption.
at_least "$(pixels_of 1024x768+0+0 192,255,255)" 100000 || fail "the calibration window looks wrong"
wait_until 60 "count file" test -s "$count_file"
count="$(sed -n 2p "$count_file" | tr -d ' \r')"
note "calibrated count: $count"
wait_until 30 "menu window" window_named "$caption" "$calibration" >/dev/null
menu="$(window_named "$caption" "$calibration")"
[ "$(readlink "/proc/$quirell/cwd")" = "$folder" ] || fail "Quirell runs in $(readlink "/proc/$quirell/cwd")"
capture "$menu" menu
cp "$shot" "$work/menu-bare.png"
colours="$(convert "$shot" -format %k info:)"
[ "$colours" -ge 100 ] || fail "the menu window looks blank ($colours colours)"
# The blue title "Trevalo" where the layout puts it.
at_least "$(pixels_of "$(crop_twips 2000 2000 2200 800)" 0,0,255)" 300 || fail "no blue title 'Trevalo'"
note "menu window: $colours colours, title in place"

step "1. the recommendations panel opens and closes"
recom="$(crop_twips 3600 100 3000 8000)"
# "&Opcions", then along the menu bar to "Recomanacions d'ús".
quirell_keys alt+o Right Right Return
wait_until 10 "recommendations panel" panel_shows "$recom"
cp "$shot" "$work/shot-recom.png"
click_twips "$menu" 7400 8920 # "Tancar", inside the panel's lower right corner
wait_until 10 "recommendations panel closed" panel_gone "$recom"

step "1. the about panel opens and closes"
about="$(crop_twips 5600 100 5500 8000)"
quirell_keys alt+o Right Right Right Return
wait_until 10 "about panel" panel_shows "$about"
click_twips "$menu" 10850 8700 # its "Tancar"
wait_until 10 "about panel closed" panel_gone "$about"

step "1. the title 'Trevalo' starts the simulation"
click_twips "$menu" 2900 2380
wait_until 30 "window 'Trevalo'" window_named Trevalo >/dev/null
win="$(window_named Trevalo)"
trevalo="$(xdotool getwindowpid "$win")"
pids+=("$trevalo")
[ "$(readlink "/proc/$trevalo/exe")" = "$(readlink -f "$root/usr/lib/quirell/Arxius_quirell/Trevalo")" ] ||
  fail "the window is not the installed Trevalo's"
kill -0 "$quirell" || fail "Quirell ended when it started Trevalo"

# ---- Trevalo
# Keys to Trevalo; menus get the time to open before the next key.
keys() {
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers --delay 150 "$@"
}
repeat() { # repeat <n> <key>: the key n times
  local i out=()
  for ((i = 0; i < $1; i++)); do out+=("$2"); done
  echo "${out[@]}"
}
edge="$(awk -v c="$count" 'BEGIN { e = int(exp(log(c) / 3) + 0.5); if (e < 4) e = 4; if (e > 7) e = 7; print e }')"
particles=$((edge * edge * edge))
capture "$win" trevalo
# The client area starts below the menu bar, where the pale background begins.
top="$(convert "$shot" -crop 1x200+2+0 +repage txt:- | awk -F'[,: ]+' '/#DCFFFF/ && !found { print $2; found = 1 }')"
[ -n "$top" ] || fail "no window background found"
px() { awk -v t="$1" 'BEGIN { printf "%d", t / 15 }'; } # twips to pixels at scale 1
caja="610x650+13+$((top + 13))"
column="280x$(px 4100)+$(px 11180)+$((top + $(px 2660)))"
dark=64,64,64 green=0,128,0 blue=0,0,255 change=0,0,192 fill=0,160,255 red=255,0,0
# The state caption's colour, and the value its place stands for: lblSLG's top is
# (value x 10.8 + 130) + 2610 twips at scale 1.
caption_is() { # caption_is <r,g,b>: the state caption shows in that colour
  capture "$win" && [ "$(pixels_of "$column" "$1")" -ge 20 ]
}
caption_value() { # the scroll value the caption's place stands for, from $shot
  local h y
  read -r _ h _ y < <(box_of "$column" "$1")
  # The text's middle stands about 12 pixels below the label's top.
  awk -v y="$y" -v h="$h" -v t="$top" 'BEGIN { printf "%d", ((y + h / 2 - t - 12) * 15 - 2740) / 10.8 }'
}
expect_caption() { # expect_caption <r,g,b> <value> <what>
  wait_until 120 "$3 caption" caption_is "$1"
  local v
  v="$(caption_value "$1")"
  [ $((v - $2)) -le 12 ] && [ $(($2 - v)) -le 12 ] || fail "the $3 caption stands at value $v, not $2"
  note "$3: caption in its colour at value $v (expected $2)"
}
gas_count() { # the particles seen in Caja, as separate blobs
  blobs_of "$caja" "$fill"
}

step "2. the solid on the floor at the coldest"
note "count file $count: $particles particles (edge $edge)"
expect_caption "$dark" 300 "solid"
solid_x="$(centre_x_of "$caja" "$fill")"
well_x=$(px 4950) # the well's mouth, in the middle of the floor
[ "$solid_x" -lt $((well_x - 40)) ] || fail "the solid is not left of the well (x $solid_x)"

step "2. heat with the keyboard: melting into the liquid"
keys $(repeat 10 Prior) # 300 -> 200: the solid on the floor melts
wait_until 10 "fusion caption" eval 'capture "$win" && [ "$(pixels_of "$column" "$change")" -ge 20 ]'
expect_caption "$green" 200 "liquid"
liquid_x="$(centre_x_of "$caja" "$fill")"
[ $((liquid_x - well_x)) -le 40 ] && [ $((well_x - liquid_x)) -le 40 ] || fail "the liquid is not in the well (x $liquid_x)"

step "2. heat on: boiling into the gas, to the hottest"
keys $(repeat 10 Prior) # 200 -> 100: boiling
wait_until 10 "boiling caption" eval 'capture "$win" && [ "$(pixels_of "$column" "$change")" -ge 20 ]'
keys Up # 99: the gas
expect_caption "$blue" 99 "gas"
keys Home # the hottest gas
expect_caption "$blue" 1 "hottest gas"
gas_seen() { capture "$win" && [ "$(gas_count)" -ge $((particles * 75 / 100)) ]; }
wait_until 30 "gas spread over the vessel" gas_seen
seen="$(gas_count)"
[ "$seen" -le "$particles" ] || fail "$seen blobs for $particles particles"
note "hottest gas: $seen separate particles of $particles"

step "2. cool to the coldest: solidification back into the solid"
keys End # 1 -> 300: the gas condenses and solidifies in the well
expect_caption "$dark" 300 "solid again"
solid_x="$(centre_x_of "$caja" "$fill")"
[ $((solid_x - well_x)) -le 40 ] && [ $((well_x - solid_x)) -le 40 ] || fail "the solid is not in the well (x $solid_x)"

step "3. change the count"
capture "$win"
before="$(pixels_of "$caja" "$fill")"
if [ "$edge" -gt 4 ]; then
  new_edge=$((edge - 1))
  # "Disminuir", after "Predeterminat" and "Augmentar" (both entries are enabled until
  # one of them is used).
  keys alt+e Right Down Down Return
else
  new_edge=5
  keys alt+e Right Down Return # "Augmentar"
fi
particles=$((new_edge * new_edge * new_edge))
# The cube's face grows or shrinks with the square of its edge; the trembling moves it
# by far less.
resized() {
  capture "$win" || return 1
  ratio=$((100 * $(pixels_of "$caja" "$fill") / before))
  why="its face at $ratio % of before, not $expected %"
  [ "$ratio" -gt $((expected - 12)) ] && [ "$ratio" -lt $((expected + 12)) ]
}
expected=$(((new_edge * new_edge * 100) / (edge * edge)))
ratio=0
wait_until 10 "a cube of edge $new_edge" resized
note "edge $edge -> $new_edge: $particles particles, the cube's face at $ratio % of before"
keys Home # count them in the gas
gas_seen() { capture "$win" && [ "$(gas_count)" -ge $((particles * 75 / 100)) ]; }
wait_until 30 "the new count in the gas" gas_seen
seen="$(gas_count)"
[ "$seen" -le "$particles" ] || fail "$seen blobs for $particles particles"
note "gas: $seen separate particles of $particles"

step "3. freeze and unfreeze the picture"
keys alt+c Return # "Congelar imatge"
capture "$win"
cp "$shot" "$work/frozen.png"
still() { capture "$win" && [ "$(differs_from "$work/frozen.png" "$caja")" = 0.0000 ]; }
# A frozen picture has stopped: the next change comes from the action, not the timer.
wait_until 5 "a still picture" still
cp "$shot" "$work/frozen.png"
holds 2 still || fail "the frozen picture moved"
keys alt+c Return # unfreeze
wait_until 5 "a moving picture again" eval '! still'
note "frozen for 2 s, moving again"
keys End
expect_caption "$dark" 300 "solid again"

step "3. change the diameter"
before="$(pixels_of "$caja" "$fill")"
keys alt+e Down Right Down Down Down Return # "Diàmetre" > "2:1"
bigger() { capture "$win" && [ "$(pixels_of "$caja" "$fill")" -gt $((before * 3 / 2)) ]; }
wait_until 10 "bigger particles" bigger
note "particle pixels $before -> $(pixels_of "$caja" "$fill")"
keys alt+e Down Right Return # back to "Predeerminat"
smaller() { capture "$win" && [ "$(pixels_of "$caja" "$fill")" -lt $((before * 3 / 2)) ]; }
wait_until 10 "the default diameter" smaller

step "3. the solid out of the well and back"
keys alt+c Down Return # "Treure el sòlid del pou"
out_of_well() { capture "$win" && [ "$(centre_x_of "$caja" "$fill")" -lt $((well_x - 40)) ]; }
wait_until 10 "the solid on the floor" out_of_well
keys alt+c Down Return # "Posar el sòlid dins del pou"
in_well() {
  local x
  capture "$win" && x="$(centre_x_of "$caja" "$fill")" && [ $((x - well_x)) -le 40 ] && [ $((well_x - x)) -le 40 ]
}
wait_until 10 "the solid in the well" in_well

step "3. mark a particle"
keys alt+c Down Down Return # "Marcar/Desmarcar partícules"
capture "$win"
read -r w h x y < <(box_of "$caja" "$fill")
# The left column of the front face: the first particle drawn there.
xdotool mousemove --window "$win" $((x + 4)) $((y + h - 4)) click 1
marked() { capture "$win" marked && [ "$(pixels_of "$caja" "$red")" -ge 15 ]; }
wait_until 10 "a red particle" marked
note "red particle: $(pixels_of "$caja" "$red") pixels"
keys alt+c Down Down Return # marking off

step "4. every document through the desktop's opener"
declare -A path=(
  [Dades.txt]="alt+a Return"
  [T_Trevalo.pps]="alt+f Return"
  [T_Trevalo.pdf]="alt+f Down Return"
  [P_Trevalo.pdf]="alt+f Down Down Return"
  [P_Trevalo.odt]="alt+f Down Down Down Return"
  [G_Trevalo.pdf]="alt+f Down Down Down Down Return"
)
lines_are() { [ "$(wc -l <"$record")" -eq "$1" ]; }
n=0
for f in Dades.txt T_Trevalo.pps T_Trevalo.pdf P_Trevalo.pdf P_Trevalo.odt G_Trevalo.pdf; do
  keys ${path[$f]}
  n=$((n + 1))
  wait_until 20 "$f at the opener" lines_are "$n"
  got="$(sed -n "${n}p" "$record")"
  [ "$(readlink -f "$got")" = "$(readlink -f "$folder/Arxius_quirell/$f")" ] || fail "the opener got '$got' for $f"
  note "$f -> $got"
done
[ "$(xdotool search --onlyvisible --name '^Trevalo$' | wc -l)" -eq 1 ] || fail "a message box appeared"

step "4. the help window"
keys alt+j
wait_until 10 "window 'Ajuda'" window_named Ajuda >/dev/null
help="$(window_named Ajuda)"
capture "$help" help
at_least "$(pixels_of 1024x768+0+0 250,235,255)" 20000 || fail "the help text box is not shown"
xdotool windowactivate --sync "$help" key alt+F4
wait_until 10 "help window closed" no_window Ajuda

step "4. leave Trevalo through 'Sortir'"
keys alt+a Down Down Return
wait_until 10 "the end of Trevalo" exited "$trevalo"
no_window Trevalo || fail "a Trevalo window is still there"

step "4. leave Quirell through 'Fi '"
xdotool windowactivate --sync "$menu" >/dev/null 2>&1 || true
click_twips "$menu" 2250 8680
wait_until 10 "the end of Quirell" exited "$quirell"
status=0
wait "$quirell" || status=$?
[ "$status" -eq 0 ] || fail "Quirell ended with status $status"
[ ! -e "$count_file" ] || fail "the count file is still there"

step "done: $n_shots screenshots checked in $((SECONDS - began)) s"
echo "ok"
