#!/usr/bin/env bash
# The document entries of "&Arxiu" and "&Finestra" reach the desktop's opener with the
# documents' absolute paths; the help window opens; "Sortir" ends the program; with the data
# folder missing, each document and report entry shows the failure message exactly once.
source "$(dirname "$0")/lib.bash"
x_session
copy_shipped "$1"
shots="${E2E_SHOTS:-$work}"

# A desktop of our own, without any desktop environment: the freedesktop tools' generic
# lookup, and one recording application as the default for the documents' types.
use_recording_opener

cd "$work/dist"
documents=(Dades.txt T_Trevalo.pps T_Trevalo.pdf P_Trevalo.pdf P_Trevalo.odt G_Trevalo.pdf)
for f in "${documents[@]}"; do
  [ -e "Arxius_quirell/$f" ] || printf 'placeholder\n' >"Arxius_quirell/$f"
done

lines_are() { [ "$(wc -l <"$record")" -eq "$1" ]; }
trevalo_windows() { xdotool search --onlyvisible --name '^Trevalo$' 2>/dev/null | wc -l; }
windows_are() { [ "$(trevalo_windows)" -eq "$1" ]; }
no_window() { ! window_named "$1" >/dev/null; }
gone() { ! kill -0 "$1" 2>/dev/null; }
word_processor_error() { xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1; }
box_or_word_processor_error() { windows_are 2 || word_processor_error; }
# Keys to the main window, which gets the focus first.
keys() {
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers --delay 120 "$@"
}

# The menu paths to each entry, with access letters and arrow keys.
declare -A path=(
  [Dades.txt]="alt+a Return"
  [Exemple]="alt+a Down Right Return"
  [Fitxa]="alt+a Down Right Down Return"
  [Sortir]="alt+a Down Down Return"
  [T_Trevalo.pps]="alt+f Return"
  [T_Trevalo.pdf]="alt+f Down Return"
  [P_Trevalo.pdf]="alt+f Down Down Return"
  [P_Trevalo.odt]="alt+f Down Down Down Return"
  [G_Trevalo.pdf]="alt+f Down Down Down Down Return"
)

# Opens the help window, checks it and closes it. Also proves that no message box is
# pending: a modal box would take the keys.
help_round() {
  keys alt+j
  local help
  help="$(wait_for 10 "window 'Ajuda'" window_named Ajuda)"
  windows_are 1 || { echo "a message box is open beside the help window"; exit 1; }
  if [ -n "${1:-}" ]; then
    screenshot "$1"
    # Most of the text box shows its background colour.
    local background
    background="$(convert "$1" -fill black +opaque 'rgb(250,235,255)' -fill white \
      -opaque 'rgb(250,235,255)' -format '%[fx:int(mean*w*h)]' info:)"
    [ "$background" -gt 50000 ] || { echo "help text box not seen: $background pixels"; exit 1; }
  fi
  activate "$help"; xdotool key alt+F4
  wait_for 10 "help window closed" no_window Ajuda
}

echo "-- documents through the opener"
./Arxius_quirell/Trevalo >"$work/trevalo.log" 2>&1 &
trevalo=$!
pids+=("$trevalo")
win="$(wait_for 10 "window 'Trevalo'" window_named Trevalo)"
n=0
for f in "${documents[@]}"; do
  keys ${path[$f]}
  n=$((n + 1))
  wait_for 20 "$f at the opener" lines_are "$n"
  got="$(sed -n "${n}p" "$record")"
  [ "$got" = "$work/dist/Arxius_quirell/$f" ] || { echo "opener got '$got' for $f"; exit 1; }
  echo "$f -> $got"
done
windows_are 1 || { echo "a message box appeared"; exit 1; }
help_round "$shots/trevalo-help.png"
echo "help window shown and closed"

keys ${path[Sortir]}
wait_for 10 "the end of Trevalo" gone "$trevalo"
wait "$trevalo" || { echo "Sortir ended with status $?"; exit 1; }
echo "Sortir ended the program"

echo "-- the data folder missing"
mv Arxius_quirell Arxius_apart
./Arxius_apart/Trevalo >"$work/trevalo2.log" 2>&1 &
trevalo=$!
pids+=("$trevalo")
win="$(wait_for 10 "window 'Trevalo'" window_named Trevalo)"
shot=""
for action in "${documents[@]}" Exemple Fitxa; do
  keys ${path[$action]}
  # The reports may start the word processor first: allow for a cold start. The missing
  # file is ours to report, not the word processor's in a dialog of its own.
  wait_for 180 "a message box" box_or_word_processor_error
  if word_processor_error; then
    echo "$action: the word processor showed its own error dialog"
    exit 1
  fi
  box="$(xdotool search --onlyvisible --name '^Trevalo$' | grep -vx "$win" | head -n1)"
  if [ -z "$shot" ]; then
    shot="$shots/trevalo-failure.png"
    screenshot "$shot"
    # The box itself shows a line of dark text on its light face.
    import -window "$box" "$work/box.png"
    dark="$(convert "$work/box.png" -colorspace gray -threshold 40% -negate -format '%[fx:mean]' info:)"
    awk -v d="$dark" 'BEGIN { exit !(d > 0.002 && d < 0.3) }' || { echo "the message box shows no text ($dark)"; exit 1; }
  fi
  activate "$box"; xdotool key Return
  wait_for 10 "the message box closed" windows_are 1
  help_round
  echo "$action: one message"
done
[ "$(wc -l <"$record")" -eq "${#documents[@]}" ] || { echo "the opener was reached without documents"; exit 1; }
kill -0 "$trevalo" || { echo "Trevalo died"; exit 1; }
echo "ok"
