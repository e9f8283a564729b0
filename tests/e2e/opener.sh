#!/usr/bin/env bash
# Each document in the program made for it, on a desktop where the office suite claims them
# all (as a classroom's often does): the PDFs in the PDF viewer, the slide show as a show,
# the notebook in a text editor. And a desktop lookup that hangs never freezes the window.
# Usage: opener.sh DIST|COMMAND [programs hung]   (the checks; both by default)
#   DIST: a shipped folder; COMMAND: an installed package's trevalo command.
checks=("${@:2}")
[ ${#checks[@]} -eq 0 ] && checks=(programs hung)
source "$(dirname "$0")/lib.bash"
for program in evince mousepad /usr/lib/libreoffice/program/soffice; do
  command -v "$program" >/dev/null || { echo "skip: no $program (run.sh installs it)"; exit 77; }
done
x_session
if [ -d "$1" ]; then
  copy_shipped "$1"
  run_dir="$work/dist"
  command=./Arxius_quirell/Trevalo
else
  command="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
  export XDG_DATA_HOME="$work/data"
  run_dir="$XDG_DATA_HOME/quirell"
  mkdir -p "$run_dir"
fi
docs="$run_dir/Arxius_quirell"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION
cat >"$XDG_CONFIG_HOME/mimeapps.list" <<LIST
[Default Applications]
application/pdf=libreoffice-draw.desktop
text/plain=libreoffice-writer.desktop
application/vnd.ms-powerpoint=libreoffice-impress.desktop
LIST
trap 'end_office; cleanup' EXIT
cd "$run_dir"

log="$work/trevalo.log"
start_trevalo() {
  TREVALO_RATES=1 "$command" >"$log" 2>&1 &
  trevalo=$!
  pids+=("$trevalo")
  win="$(wait_for 10 "window 'Trevalo'" window_named Trevalo)"
}
keys() { xdotool windowactivate --sync "$win" key --clearmodifiers --delay 120 "$@"; }
# A process started from our folder whose command line holds every word given.
running() {
  local proc line
  for proc in /proc/[0-9]*; do
    case "$(readlink "$proc/cwd" 2>/dev/null)" in "$work"/*) ;; *) continue ;; esac
    line="$( (tr '\0' ' ' <"$proc/cmdline") 2>/dev/null)" || continue
    local word all=true
    for word in "$@"; do case "$line" in *"$word"*) ;; *) all=false ;; esac; done
    $all && { echo "${proc#/proc/}: $line"; return 0; }
  done
  return 1
}
failure_shown() { [ "$(xdotool search --onlyvisible --name '^Trevalo$' 2>/dev/null | wc -l)" -ge 2 ]; }

check_programs() {
echo "-- each document in its program"
start_trevalo
declare -A keys_for=(
  [T_Trevalo.pdf]="alt+f Down Return"
  [Dades.txt]="alt+a Return"
  [T_Trevalo.pps]="alt+f Return"
)
declare -A program_for=([T_Trevalo.pdf]=evince [Dades.txt]=mousepad [T_Trevalo.pps]="--show")
for doc in T_Trevalo.pdf Dades.txt T_Trevalo.pps; do
  # shellcheck disable=SC2086
  keys ${keys_for[$doc]}
  found="$(wait_for 30 "${program_for[$doc]} with $doc" running "${program_for[$doc]}" "$docs/$doc")" \
    || { cat "$log"; exit 1; }
  echo "$doc: $found"
  failure_shown && { echo "a failure message appeared"; exit 1; }
done

end_office # the show fills the screen
xdotool windowactivate --sync "$win" key alt+F4
wait "$trevalo" 2>/dev/null || true
}

check_hung() {
echo "-- a desktop lookup that hangs"
mkdir -p "$work/hung"
printf '#!/bin/sh\nexec sleep 60\n' >"$work/hung/xdg-mime"
chmod +x "$work/hung/xdg-mime"
PATH="$work/hung:$PATH" start_trevalo
wait_for 10 "the first rates" grep -q '^rates:' "$log"
before="$(grep -c '^rates:' "$log")"
pkill_ours() { local p; p="$(running mousepad Dades.txt | cut -d: -f1)" && kill "$p"; }
pkill_ours || true
started="$SECONDS"
keys alt+a Return
# Given up on after its 5 s, the lookup leaves the text editor to be chosen.
wait_for 30 "mousepad with Dades.txt" running mousepad "$docs/Dades.txt" >/dev/null \
  || { cat "$log"; exit 1; }
took=$((SECONDS - started))
# The window's own timer reports each second: served while the lookup hangs.
during="$(( $(grep -c '^rates:' "$log") - before ))"
echo "rate reports in the $took s of the hung lookup: $during"
[ "$took" -ge 4 ] || { echo "the lookup did not hang"; exit 1; }
[ "$during" -ge $((took - 2)) ] || { cat "$log"; echo "the window froze"; exit 1; }
}

for check in "${checks[@]}"; do "check_$check"; done
echo ok
