#!/usr/bin/env bash
# The classroom journey on the installed package (installed with apt), under a Catalan
# locale, at 1024x768, 1366x768 and 1920x1080. At every size:
#  1. Quirell from its desktop entry: the calibration writes its count file with a point
#     (" .07") and more than 64 particles; the menu, then "Trevalo";
#  2. the well, the captions and the last line of the explanation are on the screen;
#     the help window is on the screen too, and the bar has the keys again after it;
# and at 1024x768, all of it:
#  3. the solid heated with the keyboard through every state to the hottest gas, and
#     cooled back to the solid; both panels of the menu;
#  4. the count and the diameter changed, the picture frozen and unfrozen, the solid out
#     of the well and back, a particle marked;
#  5. every document; then "Sortir" in Trevalo and "Fi " in Quirell;
# at 1366x768 both report actions with the real word processor: the title in the new
# document, the form file unchanged byte for byte.
# The programs report where their parts are on the screen (TREVALO_RATES, QUIRELL_GEOMETRY);
# the checks crop and click there and look at what the screenshots show. Each step checks
# what it sees; a failed check names the step and stops the run.
# Usage: journey.sh <build dir>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if [ "${1:-}" != --at ]; then
  source "$here/../packaging/package.bash"
  build="$(cd "$1" && pwd)"
  deb="$(quirell_build_deb "$build")"
  echo "installing $deb"
  apt_get=(apt-get -o DPkg::Lock::Timeout=900 -y -q)
  [ "$(id -u)" -eq 0 ] || apt_get=(sudo -n "${apt_get[@]}")
  DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install --reinstall "$deb" >"$build/journey-apt.log" 2>&1 ||
    { tail -n 20 "$build/journey-apt.log"; exit 1; }
  for size in 1024x768:all 1366x768:reports 1920x1080:screen; do
    echo "== journey at ${size%%:*}"
    bash "$0" --at "${size%%:*}" "${size#*:}" "$deb"
  done
  exit 0
fi
size="$2" mode="$3" deb="$4"
source "$here/lib.bash"
x_session "$size"
began=$SECONDS
current="start"
step() {
  current="$*"
  echo "[$((SECONDS - began)) s] $current"
}
fail() {
  echo "FAILED at $size in step '$current': $*" >&2
  if [ -n "${E2E_SHOTS:-}" ] && [ -f "${shot:-}" ]; then cp "$shot" "$E2E_SHOTS/journey-$size-failed.png"; fi
  exit 1
}
note() { echo "    $*"; }
# wait_until <seconds> <what> <command...>: as wait_for, failing the step.
wait_until() { wait_for "$@" || fail "see above"; }

# The installed programs are this build's (someone may have installed another meanwhile).
installed=/usr/lib/quirell
for f in Quirell Arxius_quirell/Trevalo; do
  cmp -s <(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/lib/quirell/$f") "$installed/$f" ||
    fail "$installed/$f is not the one in $deb"
done

# A desktop of our own (a recording opener for the documents), and a classroom's locale
# for the programs; the checks themselves read numbers in the C locale.
use_recording_opener
catalan=(env LANG=ca_ES.UTF-8 LC_ALL=ca_ES.UTF-8 LANGUAGE=ca)
folder="$XDG_DATA_HOME/quirell"
count_file="$XDG_RUNTIME_DIR/Optim_boles.txt"
log="$work/programs.log"
screen="$(screen_box)"

# ---- looking
exited() { ! kill -0 "$1" 2>/dev/null; }
no_window() { ! window_named "$@" >/dev/null; }
shot="$work/shot.png"
n_shots=0
# A screenshot of the whole screen into $shot (the programs report screen positions);
# a copy is kept under that name when E2E_SHOTS is set.
capture() {
  screenshot "$shot" 2>/dev/null || return 1
  n_shots=$((n_shots + 1))
  if [ -n "${E2E_SHOTS:-}" ] && [ -n "${1:-}" ]; then cp "$shot" "$E2E_SHOTS/journey-$size-$1.png"; fi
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
# The bounding box WxH+X+Y of one colour's pixels inside a crop, on the screen (a trimmed
# crop keeps its place on the page).
box_of() { # box_of <crop> <r,g,b>
  convert "$shot" -crop "$1" -alpha off -fuzz 12% -fill black +opaque "rgb($2)" \
    -fill white -opaque "rgb($2)" -trim -format '%wx%h%X%Y' info:
}
# The middle of that box, across.
centre_x_of() { box_point "$(box_of "$1" "$2")" 0.5 0 | cut -d' ' -f1; }
# How far a crop of $shot differs from the same crop of a reference shot (share of pixels).
differs_from() { # differs_from <reference png> <crop>
  convert "$1" -crop "$2" +repage "$work/crop-a.png"
  convert "$shot" -crop "$2" +repage "$work/crop-b.png"
  compare -metric AE -fuzz 5% "$work/crop-a.png" "$work/crop-b.png" null: 2>&1 |
    awk -v c="$2" '{ split(c, d, /[x+]/); printf "%.4f\n", $1 / (d[1] * d[2]) }'
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
icon_of() { # icon_of <window>: its icons' numbers into $work/icon.txt; fails without one
  xprop -id "$1" -f _NET_WM_ICON 32c _NET_WM_ICON >"$work/icon.txt"
  grep -qE '^_NET_WM_ICON\(CARDINAL\) = [0-9]+, [0-9]+, ' "$work/icon.txt" || fail "window $1 has no icon"
}
click_in() { # click_in <box>: a click in the middle of it
  local x y
  read -r x y < <(box_point "$1" 0.5 0.5)
  xdotool mousemove "$x" "$y" click 1
}

# ---- what the programs report
# The box of a part from the last report of its program ("geometry:" Trevalo's, "quirell:"
# Quirell's).
geo() { report_field "$log" geometry "$1"; }
menu_geo() { report_field "$log" quirell "$1"; }
# A field of Trevalo's last rate report (value, state, ...).
rate() { report_field "$log" rates "$1" || true; }
rates_after() { [ "$(grep -c '^rates: ' "$log")" -gt "$1" ]; }
# Waits for two more reports, so that the last one comes after what was just done.
fresh_reports() {
  local seen
  seen="$(grep -c '^rates: ' "$log" || true)"
  wait_until 10 "a rate report" rates_after $((seen + 1))
}

# ---- Quirell
caption="Quirell d'ordinador per entendre la química"
menu_keys() {
  xdotool windowactivate --sync "$menu" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers --delay 100 "$@"
}

step "1. Quirell from its desktop entry, in Catalan"
entry="$(find /usr/share/applications -name '*.Quirell.desktop' | head -n1)"
exec_line="$(sed -n 's/^Exec=//p' "$entry" | head -n1)"
case "$exec_line" in *%*) fail "field codes in the Exec line: $exec_line" ;; esac
read -r -a argv <<<"$exec_line"
note "Exec=$exec_line"
"${catalan[@]}" TREVALO_RATES=1 QUIRELL_GEOMETRY=1 "${argv[@]}" </dev/null >"$log" 2>&1 &
quirell=$!
pids+=("$quirell")
calibration="$(wait_until 30 "calibration window" window_named "$caption")"
capture calibration
# The calibration's pale turquoise.
at_least "$(pixels_of "$screen" 192,255,255)" 100000 || fail "the calibration window looks wrong"
wait_until 60 "count file" test -s "$count_file"
[ "$(head -c 6 "$count_file" | od -An -c | tr -s ' ')" = ' . 0 7 \r \n' ] ||
  fail "the count file's first line is not ' .07': $(od -An -c "$count_file" | head -n1)"
count="$(sed -n 2p "$count_file" | tr -d ' \r')"
[ "$count" -gt 64 ] || fail "the calibration chose $count particles"
if [ -n "${E2E_SHOTS:-}" ]; then cp "$count_file" "$E2E_SHOTS/Optim_boles-$size.txt"; fi
note "count file written under ca_ES.UTF-8: $(od -An -c "$count_file" | tr -s ' ' | tr -d '\n')"
menu="$(wait_until 30 "menu window" window_named "$caption" "$calibration")"
[ "$(readlink "/proc/$quirell/cwd")" = "$folder" ] || fail "Quirell runs in $(readlink "/proc/$quirell/cwd")"
[ "$(readlink "/proc/$quirell/exe")" = "$installed/Quirell" ] || fail "Quirell is not the installed one"
[ "$(xprop -id "$menu" WM_CLASS)" = 'WM_CLASS(STRING) = "Quirell", "Quirell"' ] || fail "Quirell's window class: $(xprop -id "$menu" WM_CLASS)"
icon_of "$menu"
grep -qx 'StartupWMClass=Quirell' "$entry" || fail "no StartupWMClass=Quirell in $entry"
grep -qx "quirell: desktop-file $(basename "$entry" .desktop)" "$log" || fail "Quirell's desktop file name is not $(basename "$entry" .desktop)"
wait_until 10 "Quirell's report of its parts" menu_geo title >/dev/null
capture menu
cp "$shot" "$work/menu-bare.png"
colours="$(convert "$shot" -format %k info:)"
[ "$colours" -ge 100 ] || fail "the menu window looks blank ($colours colours)"
title="$(menu_geo title)"
box_inside "$title" "$screen" || fail "the title 'Trevalo' ($title) is off the screen"
at_least "$(pixels_of "$title" 0,0,255)" 300 || fail "no blue title 'Trevalo' at $title"
note "menu window: $colours colours, the title at $title"

panel_shows() { # panel_shows <box>: most of it differs from the bare menu window
  capture && at_least "$(differs_from "$work/menu-bare.png" "$1")" 0.5
}
panel_gone() { capture && ! at_least "$(differs_from "$work/menu-bare.png" "$1")" 0.02; }
if [ "$mode" = all ]; then
  step "1. the recommendations panel opens and closes"
  # "&Opcions", then along the menu bar to "Recomanacions d'ús".
  menu_keys alt+o Right Right Return
  wait_until 10 "recommendations panel" panel_shows "$(menu_geo recommendations)"
  click_in "$(menu_geo recommendations-close)"
  wait_until 10 "recommendations panel closed" panel_gone "$(menu_geo recommendations)"

  step "1. the about panel opens and closes"
  menu_keys alt+o Right Right Right Return
  wait_until 10 "about panel" panel_shows "$(menu_geo about)"
  click_in "$(menu_geo about-close)"
  wait_until 10 "about panel closed" panel_gone "$(menu_geo about)"
fi

step "1. the title 'Trevalo' starts the simulation"
click_in "$title"
win="$(wait_until 30 "window 'Trevalo'" window_named Trevalo)"
trevalo="$(xdotool getwindowpid "$win")"
pids+=("$trevalo")
[ "$(readlink "/proc/$trevalo/exe")" = "$installed/Arxius_quirell/Trevalo" ] ||
  fail "the window is not the installed Trevalo's"
kill -0 "$quirell" || fail "Quirell ended when it started Trevalo"
[ "$(xprop -id "$win" WM_CLASS)" = 'WM_CLASS(STRING) = "Trevalo", "Trevalo"' ] || fail "Trevalo's window class: $(xprop -id "$win" WM_CLASS)"
# Trevalo's own picture, at 256 pixels too (each icon's width and height lead its pixels).
icon_of "$win"
grep -q ' 256, 256, ' "$work/icon.txt" || fail "Trevalo's window icon has no 256-pixel picture"
trevalo_entry="$(find /usr/share/applications -name '*.Trevalo.desktop' | head -n1)"
grep -qx 'StartupWMClass=Trevalo' "$trevalo_entry" || fail "no StartupWMClass=Trevalo in $trevalo_entry"
grep -qx "identity: desktop-file $(basename "$trevalo_entry" .desktop)" "$log" || fail "Trevalo's desktop file name"

# ---- Trevalo
keys() { # keys to Trevalo; menus get the time to open before the next key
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
dark=64,64,64 green=0,128,0 blue=0,0,255 change=0,0,192 fill=0,160,255 red=255,0,0
well_edges=230,170,120 text=0,0,192 help_back=250,235,255
wait_until 10 "Trevalo's report of its parts" geo last-line >/dev/null
fresh_reports
caja="$(geo caja)"
well="$(geo well)"

caption_is() { # caption_is <r,g,b> <value>: the bar at the value, the caption in the colour
  local box
  [ "$(rate value)" = "$2" ] && box="$(geo state)" && capture && [ "$(pixels_of "$box" "$1")" -ge 20 ]
}
expect_caption() { # expect_caption <r,g,b> <value> <what>
  wait_until 120 "$3 caption at value $2 (value $(rate value))" caption_is "$1" "$2"
  box_inside "$(geo state)" "$screen" || fail "the $3 caption ($(geo state)) is off the screen"
  note "$3: caption in its colour at $(geo state), value $2"
}
change_shows() {
  local box
  box="$(geo change)" && capture && [ "$(pixels_of "$box" "$change")" -ge 20 ]
}
gas_count() { blobs_of "$caja" "$fill"; }
in_well() {
  local x
  x="$(centre_x_of "$caja" "$fill")"
  box_spans_x "$well" "$x"
}
left_of_well() { # the whole solid left of the well's left edge
  local right
  right="$(box_point "$(box_of "$caja" "$fill")" 1 0 | cut -d' ' -f1)"
  [ "$right" -lt "$(box_point "$well" 0 0 | cut -d' ' -f1)" ]
}

step "2. the picture on the screen: the well, the captions, the explanation's last line"
note "count file $count: $particles particles (edge $edge), $(geo caja) for Caja"
expect_caption "$dark" 300 "solid"
capture screen
for part in caja well bar heading hottest coldest state explanation last-line; do
  box_inside "$(geo "$part")" "$screen" || fail "$part ($(geo "$part")) is off the screen $screen"
done
at_least "$(pixels_of "$well" "$well_edges")" 20 || fail "the well is not drawn at $well"
at_least "$(pixels_of "$(geo last-line)" "$text")" 20 || fail "the explanation's last line is not drawn at $(geo last-line)"
at_least "$(pixels_of "$(geo hottest)" 255,0,0)" 20 || fail "no red 'Temperatura màxima'"
at_least "$(pixels_of "$(geo coldest)" 0,0,255)" 20 || fail "no blue 'Temperatura mínima'"
left_of_well || fail "the solid is not left of the well"
note "on the screen $screen: Caja $caja, well $well, last line $(geo last-line)"

step "2. the help window"
keys alt+j
help="$(wait_until 10 "window 'Ajuda'" window_named Ajuda)"
wait_until 10 "the help window's place" geo help >/dev/null
capture help
help_box="$(geo help)"
box_inside "$help_box" "$screen" || fail "the help window ($help_box) is off the screen $screen"
at_least "$(pixels_of "$(geo help)" "$help_back")" 20000 || fail "the help text box is not shown"
if [ "$mode" = all ]; then
  activate "$help"; xdotool key alt+F4
else
  activate "$help"; xdotool key Escape
fi
wait_until 10 "help window closed" no_window Ajuda
# The bar has the keys again (not the menu bar, where the arrows would walk a menu).
xdotool key --clearmodifiers Up
wait_until 10 "the bar at 299 after the help" eval '[ "$(rate value)" = 299 ]'
xdotool key --clearmodifiers Down
wait_until 10 "the bar at 300 again" eval '[ "$(rate value)" = 300 ]'
no_window Ajuda || fail "the help window is back"
note "help window at $help_box, closed; the arrows move the bar again"

step "2. heat with the keyboard: melting into the liquid"
keys $(repeat 10 Prior) # 300 -> 200: the solid on the floor melts
wait_until 10 "fusion caption" change_shows
expect_caption "$green" 200 "liquid"
wait_until 10 "the liquid in the well" eval 'capture && in_well'
box_inside "$(geo change)" "$screen" || fail "the change caption is off the screen"

if [ "$mode" = all ]; then
  step "3. heat on: boiling into the gas, to the hottest"
  keys $(repeat 10 Prior) # 200 -> 100: boiling
  wait_until 10 "boiling caption" change_shows
  keys Up # 99: the gas
  expect_caption "$blue" 99 "gas"
  keys Home # the hottest gas
  expect_caption "$blue" 1 "hottest gas"
  gas_seen() { capture && [ "$(gas_count)" -ge $((particles * 75 / 100)) ]; }
  wait_until 30 "gas spread over the vessel" gas_seen
  seen="$(gas_count)"
  [ "$seen" -le "$particles" ] || fail "$seen blobs for $particles particles"
  [ "$seen" -gt 64 ] || fail "only $seen particles in the gas"
  note "hottest gas: $seen separate particles of $particles"

  step "3. cool to the coldest: solidification back into the solid"
  keys End # 1 -> 300: the gas condenses and solidifies in the well
  expect_caption "$dark" 300 "solid again"
  in_well || fail "the solid is not in the well"

  step "4. change the count"
  capture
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
    capture || return 1
    ratio=$((100 * $(pixels_of "$caja" "$fill") / before))
    [ "$ratio" -gt $((expected - 12)) ] && [ "$ratio" -lt $((expected + 12)) ]
  }
  expected=$(((new_edge * new_edge * 100) / (edge * edge)))
  ratio=0
  wait_until 10 "a cube of edge $new_edge (its face at $expected % of before)" resized
  note "edge $edge -> $new_edge: $particles particles, the cube's face at $ratio % of before"
  keys Home # count them in the gas
  gas_seen() { capture && [ "$(gas_count)" -ge $((particles * 75 / 100)) ]; }
  wait_until 30 "the new count in the gas" gas_seen
  seen="$(gas_count)"
  [ "$seen" -le "$particles" ] || fail "$seen blobs for $particles particles"
  note "gas: $seen separate particles of $particles"

  step "4. freeze and unfreeze the picture"
  keys alt+c Return # "Congelar imatge"
  capture
  cp "$shot" "$work/frozen.png"
  still() { capture && [ "$(differs_from "$work/frozen.png" "$caja")" = 0.0000 ]; }
  # A frozen picture has stopped: the next change comes from the action, not the timer.
  wait_until 5 "a still picture" still
  cp "$shot" "$work/frozen.png"
  holds_still() {
    local deadline=$((SECONDS + 2))
    while [ "$SECONDS" -lt "$deadline" ]; do still || return 1; done
  }
  holds_still || fail "the frozen picture moved"
  keys alt+c Return # unfreeze
  wait_until 5 "a moving picture again" eval '! still'
  note "frozen for 2 s, moving again"
  keys End
  expect_caption "$dark" 300 "solid again"

  step "4. change the diameter"
  capture
  before="$(pixels_of "$caja" "$fill")"
  keys alt+e Down Right Down Down Down Return # "Diàmetre" > "2:1"
  bigger() { capture && [ "$(pixels_of "$caja" "$fill")" -gt $((before * 3 / 2)) ]; }
  wait_until 10 "bigger particles" bigger
  note "particle pixels $before -> $(pixels_of "$caja" "$fill")"
  keys alt+e Down Right Return # back to "Predeerminat"
  smaller() { capture && [ "$(pixels_of "$caja" "$fill")" -lt $((before * 3 / 2)) ]; }
  wait_until 10 "the default diameter" smaller

  step "4. the solid out of the well and back"
  fresh_reports
  well="$(geo well)"
  keys alt+c Down Return # "Treure el sòlid del pou"
  wait_until 10 "the solid on the floor" eval 'capture && left_of_well'
  keys alt+c Down Return # "Posar el sòlid dins del pou"
  wait_until 10 "the solid in the well" eval 'capture && in_well'

  step "4. mark a particle"
  keys alt+c Down Down Return # "Marcar/Desmarcar partícules"
  capture
  # The left column of the front face: the first particle drawn there.
  read -r x y < <(box_point "$(box_of "$caja" "$fill")" 0.02 0.98)
  xdotool mousemove "$x" "$y" click 1
  marked() { capture marked && [ "$(pixels_of "$caja" "$red")" -ge 15 ]; }
  wait_until 10 "a red particle" marked
  note "red particle: $(pixels_of "$caja" "$red") pixels"
  keys alt+c Down Down Return # marking off

  step "5. every document through the desktop's opener"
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
fi

if [ "$mode" = reports ]; then
  step "2. both report actions with the word processor"
  form="$folder/Arxius_quirell/InformFitxa.doc"
  example="$folder/Arxius_quirell/InformExemTrevalo.doc"
  cp "$form" "$work/form-before.doc"
  cp "$example" "$work/example-before.doc"
  end_office() {
    for proc in /proc/[0-9]*; do
      case "$(cat "$proc/comm" 2>/dev/null)" in soffice*) ;; *) continue ;; esac
      if tr '\0' '\n' 2>/dev/null <"$proc/environ" | grep -qx "HOME=$HOME"; then
        kill -9 "${proc#/proc/}" 2>/dev/null || true
      fi
    done
  }
  trap 'end_office; cleanup' EXIT
  writer_windows() { xdotool search --onlyvisible --name '.* - LibreOffice Writer$' 2>/dev/null | wc -l; }
  writer_windows_are() { [ "$(writer_windows)" -ge "$1" ]; }
  keys alt+a Down Right Down Return # "Elaboració d'informe (Word)" > "Fitxa per emplenar"
  wait_until 120 "the form in the word processor" writer_windows_are 1
  titled() {
    timeout 60 /usr/bin/python3 "$here/writer_documents.py" first-paragraphs >"$work/paragraphs.txt" 2>/dev/null || return 1
    grep -q '^Trevalo' "$work/paragraphs.txt"
  }
  wait_until 90 "'Trevalo' at the start of the new document" titled
  capture report-form
  note "first paragraphs: $(tr '\n' '|' <"$work/paragraphs.txt")"
  keys alt+a Down Right Return # "Exemple"
  wait_until 90 "the example in the word processor" writer_windows_are 2
  # The call ends a little after the document's window shows: until then Trevalo's title
  # carries the wait note.
  trevalo_titled() { [ "$(xdotool search --onlyvisible --name '^Trevalo$' 2>/dev/null | wc -l)" -ge 1 ]; }
  wait_until 60 "Trevalo's title without the wait note" trevalo_titled
  [ "$(xdotool search --onlyvisible --name '^Trevalo$' | wc -l)" -eq 1 ] || fail "a failure message appeared"
  capture report-example
  cmp -s "$form" "$work/form-before.doc" || fail "the form file changed"
  cmp -s "$example" "$work/example-before.doc" || fail "the example file changed"
  cmp -s "$form" /usr/share/quirell/Arxius_quirell/InformFitxa.doc || fail "the form is not the installed one"
  note "$(writer_windows) word processor windows; the form and the example unchanged, byte for byte"
  end_office
fi

step "5. leave Trevalo through 'Sortir'"
keys alt+a Down Down Return
wait_until 10 "the end of Trevalo" exited "$trevalo"
no_window Trevalo || fail "a Trevalo window is still there"

step "5. leave Quirell through 'Fi '"
xdotool windowactivate --sync "$menu" >/dev/null 2>&1 || true
click_in "$(menu_geo end)"
wait_until 10 "the end of Quirell" exited "$quirell"
status=0
wait "$quirell" || status=$?
[ "$status" -eq 0 ] || fail "Quirell ended with status $status"
[ ! -e "$count_file" ] || fail "the count file is still there"

step "done at $size: $n_shots screenshots checked in $((SECONDS - began)) s"
echo "ok"
