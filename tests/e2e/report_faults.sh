#!/usr/bin/env bash
# The report actions against what a classroom computer meets, with the real word processor:
# clicks and keys made while a call waits are dropped, and the title says it waits; Trevalo
# ends cleanly after a report whichever way it is closed; an office that cannot start does
# not keep a later call from working; a "libreoffice" wrapper first on the PATH changes nothing.
# A form that cannot be written still gets its title, in a new document. Calls keep working
# in any order while Writer stays open, and a pipe the office closed cannot end Trevalo.
# An empty form never opens under its own name. An office that has ended leaves no zombie,
# and a profile the office cannot write is told at once, not after the whole wait.
# Usage: report_faults.sh DIST [input exits path stuck readonly orders empty profile]
#        (all by default)
checks=("${@:2}")
[ ${#checks[@]} -eq 0 ] && checks=(input exits path stuck readonly orders empty profile)
source "$(dirname "$0")/lib.bash"
x_session
copy_shipped "$1"
here="$(cd "$(dirname "$0")" && pwd)"
use_private_office
data="$work/dist/Arxius_quirell"
# An immutable file would stop the clean-up.
trap 'chattr -i "$data/InformFitxa.doc" 2>/dev/null || true; end_office; cleanup' EXIT

for doc in InformFitxa InformExemTrevalo; do
  [ -f "$data/$doc.doc" ] || { echo "the shipped folder has no $doc.doc"; exit 1; }
done

log="$work/trevalo.log"
trevalo=""
win=""
start_trevalo() {
  TREVALO_RATES=1 ./Arxius_quirell/Trevalo >"$log" 2>&1 &
  trevalo=$!
  pids+=("$trevalo")
  win="$(wait_for 10 "window 'Trevalo'" window_named Trevalo)"
}
choose_report() { # 1: "Exemple", 2: "Fitxa per emplenar"
  activate "$win"
  xdotool key --delay 150 alt+a Down Right
  [ "$1" -eq 2 ] && xdotool key Down
  xdotool key Return
}
# Documents made from the file (or, as before, opened as the file itself).
copies() { timeout 60 /usr/bin/python3 "$here/writer_documents.py" any "$1" 2>/dev/null || echo 0; }
copies_reach() { [ "$(copies "$1")" -ge "$2" ]; }
bar_value() { grep -o 'value [0-9]*' "$log" | tail -n1 | cut -d' ' -f2; }
trevalo_windows() { xdotool search --onlyvisible --name '^Trevalo$' 2>/dev/null | wc -l; }
failure_shown() { [ "$(trevalo_windows)" -ge 2 ]; }
# Ended, and not yet waited for, it stays a zombie.
waiting_title() { title="$(xdotool getwindowname "$win")"; [ "$title" != Trevalo ]; }
back_to_trevalo() { [ "$(xdotool getwindowname "$win")" = Trevalo ]; }
# Waits for the end of the call under way. The copies are counted only afterwards: counting
# asks the office to listen, which must not race its start.
call_ended() {
  wait_for 10 "a title that says Trevalo waits" waiting_title || true # a quick call is over
  wait_for 90 "the end of the call" back_to_trevalo
}
ended() { [ ! -e "/proc/$trevalo" ] || [ "$(awk '{ print $3 }' "/proc/$trevalo/stat" 2>/dev/null)" = Z ]; }
# Waits for Trevalo's end; sets status to its exit status.
status=0
wait_for_end() {
  wait_for 20 "Trevalo's end" ended || return 1
  status=0
  wait "$trevalo" || status=$?
}

check_input() {
echo "-- input during the wait is dropped; the title says it waits"
start_trevalo
wait_for 10 "the bar's value" bar_value >/dev/null
before="$(bar_value)"
choose_report 2
# Queued behind the Return that starts the call, so they arrive while it waits.
xdotool key --delay 20 Up Up Up Up Up Up Page_Up
xdotool mousemove --window "$win" 200 200 click 1
title=""
wait_for 30 "a title that says Trevalo waits" waiting_title || true
echo "title while waiting: '$title'"
wait_for 90 "the end of the call" back_to_trevalo
n=$((n + 1))
wait_for 60 "the form's copy" copies_reach InformFitxa.doc "$n"
# Two reports later, the value the bar holds.
lines_now="$(grep -c 'value' "$log")"
two_more() { [ "$(grep -c 'value' "$log")" -ge $((lines_now + 2)) ]; }
wait_for 10 "two reports of the bar's value" two_more
after="$(bar_value)"
echo "bar before $before, after $after"
[ "$after" = "$before" ] || { echo "input made during the wait was applied"; exit 1; }
case "$title" in Trevalo*espereu*) ;; *) echo "no word in the title"; exit 1 ;; esac
[ "$(trevalo_windows)" -eq 1 ] || { echo "a failure message appeared"; exit 1; }
activate "$win"; xdotool key alt+F4
wait_for_end
}

check_exits() {
echo "-- Trevalo ends cleanly after a report, whichever way it is closed"
close_by() {
  case "$1" in
    close-button) # the ✕ of the window manager's frame: its title bar's right end
      local x y w top
      activate "$win" # above Writer's windows
      x="$(xwininfo -id "$win" | awk '/Absolute upper-left X/ { print $NF }')"
      y="$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ { print $NF }')"
      w="$(xwininfo -id "$win" | awk '/Width:/ { print $NF }')"
      top="$(xprop -id "$win" _NET_FRAME_EXTENTS | awk -F', ' '{ print $3 }')"
      xdotool mousemove $((x + w - top / 2 - 2)) $((y - top / 2)) click 1 ;;
    alt-f4) activate "$win"; xdotool key alt+F4 ;;
    sortir) activate "$win"; xdotool key --delay 150 alt+a Up Return ;;
    sigterm) kill -TERM "$trevalo" ;;
  esac
}
for way in close-button alt-f4 sortir sigterm; do
    start_trevalo
    if [ "$way" = alt-f4 ]; then
      choose_report 1
      call_ended
      wait_for 60 "the example's copy" copies_reach InformExemTrevalo.doc 1
      # Writer closed first: its documents go before Trevalo ends.
      timeout 60 /usr/bin/python3 "$here/writer_documents.py" close InformExemTrevalo.doc
    else
      n=$((n + 1))
      choose_report 2
      call_ended
      wait_for 60 "copy $n of the form" copies_reach InformFitxa.doc "$n"
    fi
  close_by "$way"
  wait_for_end
  expected=0
  [ "$way" = sigterm ] && expected=143
  echo "$way: exit status $status"
  [ "$status" -eq "$expected" ] || { cat "$log"; echo "expected $expected"; exit 1; }
done
}

check_path() {
echo "-- a PATH whose first libreoffice is a wrapper, or a lone script"
mkdir -p "$work/wrapper" "$work/lone"
printf '#!/bin/sh\nexec /usr/lib/libreoffice/program/soffice "$@"\n' >"$work/wrapper/libreoffice"
printf '#!/bin/sh\necho "not an office" >&2\nexit 1\n' >"$work/lone/libreoffice"
cp "$work/lone/libreoffice" "$work/lone/soffice"
chmod +x "$work"/wrapper/libreoffice "$work"/lone/*
for folder in wrapper lone; do
  n=$((n + 1))
  PATH="$work/$folder:$PATH" start_trevalo
  choose_report 2
  call_ended
  wait_for 60 "copy $n of the form, with the $folder first on the PATH" copies_reach InformFitxa.doc "$n"
  [ "$(trevalo_windows)" -eq 1 ] || { cat "$log"; echo "a failure message appeared"; exit 1; }
  kill -0 "$trevalo" || { cat "$log"; echo "Trevalo died"; exit 1; }
  activate "$win"; xdotool key alt+F4
  wait_for_end
  [ "$status" -eq 0 ] || { cat "$log"; echo "exit status $status"; exit 1; }
done
}

check_stuck() {
echo "-- an office that cannot start, then one that can"
end_office
n=0
# A profile folder that cannot be made, even by root: the office never answers.
mkdir -p "$HOME/.config"
local had_profile=false
if [ -e "$HOME/.config/libreoffice" ]; then
  mv "$HOME/.config/libreoffice" "$work/profile.good"
  had_profile=true
fi
ln -s /proc/self/nonexistent/libreoffice "$HOME/.config/libreoffice"
TREVALO_WORD_TIMEOUT_S=10 start_trevalo
choose_report 2
wait_for 40 "the failure message" failure_shown || { cat "$log"; ps -eo pid,pgid,stat,etime,cmd | grep -i [o]ffice; exit 1; }
grep 'Trevalo: informe: ' "$log" || { cat "$log"; echo "no reason on standard error"; exit 1; }
xdotool key Return
one_window() { [ "$(trevalo_windows)" -eq 1 ]; }
wait_for 10 "the message closed" one_window
rm "$HOME/.config/libreoffice"
if $had_profile; then mv "$work/profile.good" "$HOME/.config/libreoffice"; fi
started="$SECONDS"
choose_report 2
# The copies are counted once the call has ended: counting starts an office of its own.
call_ended
n=$((n + 1))
wait_for 60 "the form's copy after the office was mended" copies_reach InformFitxa.doc "$n"
echo "the second call worked after $((SECONDS - started)) s"
[ "$(trevalo_windows)" -eq 1 ] || { cat "$log"; echo "a failure message appeared"; exit 1; }
activate "$win"; xdotool key alt+F4
wait_for_end
}

check_readonly() {
echo "-- a form that cannot be written"
local form="$data/InformFitxa.doc"
end_office
n=0
if chattr +i "$form" 2>/dev/null; then
  undo() { chattr -i "$form"; }
elif [ "$(id -u)" -ne 0 ]; then
  chmod a-w "$form"
  undo() { chmod u+w "$form"; }
else
  echo "skip: this file system cannot make the form unwritable for root"
  return 0
fi
start_trevalo
choose_report 2
call_ended
first=""
title_pasted() {
  first="$(timeout 60 /usr/bin/python3 "$here/writer_documents.py" first-paragraph InformFitxa.doc 2>/dev/null)" || true
  case "$first" in Trevalo*) ;; *) return 1 ;; esac
}
wait_for 60 "the title in a new document made from the unwritable form" title_pasted \
  || { cat "$log"; echo "first paragraph: '$first'"; undo; exit 1; }
[ "$(trevalo_windows)" -eq 1 ] || { cat "$log"; echo "a failure message appeared"; undo; exit 1; }
undo
activate "$win"; xdotool key alt+F4
wait_for_end
}

check_orders() {
echo "-- three calls in each order, Writer left open; then beside the user's own Writer"
end_office
n=0
local order
for order in "1 2 1" "1 1 1" "2 2 2" "1 1 2" "user 1 2 1"; do
  if [ "${order%% *}" = user ]; then
    # A Writer the user opened on the same profile: Trevalo's office start hands over to it.
    order="${order#user }"
    /usr/lib/libreoffice/program/soffice --writer --norestore >/dev/null 2>&1 &
    wait_for 90 "the user's Writer" window_named '.* - LibreOffice Writer' >/dev/null
  fi
  start_trevalo
  local call=0 report
  for report in $order; do
    call=$((call + 1))
    choose_report "$report"
    call_ended
    if [ "$(trevalo_windows)" -ne 1 ] || grep -q 'Trevalo: informe: ' "$log"; then
      cat "$log"; echo "order $order: call $call failed"; exit 1
    fi
  done
  # Whatever the office did with its end of the pipe, a write on it must not end Trevalo.
  local ignored
  ignored="$(awk '/^SigIgn:/ { print $2 }' "/proc/$trevalo/status")"
  (( (0x$ignored >> 12) & 1 )) || { echo "SIGPIPE is not ignored (SigIgn $ignored)"; exit 1; }
  local examples=0 forms=0
  for report in $order; do [ "$report" = 1 ] && examples=$((examples + 1)) || forms=$((forms + 1)); done
  wait_for 60 "the order's documents" copies_reach InformExemTrevalo.doc "$examples"
  [ "$forms" -eq 0 ] || wait_for 60 "the order's forms" copies_reach InformFitxa.doc "$forms"
  echo "order $order: every call worked"
  activate "$win"; xdotool key alt+F4
  wait_for_end
  [ "$status" -eq 0 ] || { cat "$log"; echo "exit status $status"; exit 1; }
  end_office
done
}

check_empty() {
echo "-- an empty form"
local form="$data/InformFitxa.doc"
end_office
cp "$form" "$work/form.doc"
: >"$form"
start_trevalo
choose_report 2
call_ended
paragraphs=""
title_in_a_document() {
  paragraphs="$(timeout 60 /usr/bin/python3 "$here/writer_documents.py" first-paragraphs 2>/dev/null)" || true
  grep -qx 'Trevalo' <<<"$paragraphs"
}
wait_for 60 "the title in a new document" title_in_a_document \
  || { cat "$log"; echo "first paragraphs: '$paragraphs'"; exit 1; }
local originals
originals="$(timeout 60 /usr/bin/python3 "$here/writer_documents.py" originals InformFitxa.doc)"
[ "$originals" -eq 0 ] || { echo "the empty form is open under its own name"; exit 1; }
[ "$(trevalo_windows)" -eq 1 ] || { cat "$log"; echo "a failure message appeared"; exit 1; }
[ ! -s "$form" ] || { echo "the form was written"; exit 1; }
cp "$work/form.doc" "$form"
activate "$win"; xdotool key alt+F4
wait_for_end
}

check_profile() {
echo "-- the office quit, then a profile it cannot write"
end_office
TREVALO_WORD_TIMEOUT_S=60 start_trevalo
choose_report 1
call_ended
wait_for 60 "the example's copy" copies_reach InformExemTrevalo.doc 1
end_office
zombies() { ps -o stat= --ppid "$trevalo" | grep -c Z || true; }
no_zombie() { [ "$(zombies)" -eq 0 ]; }
wait_for 10 "the ended office reaped" no_zombie || { ps -o pid,stat,cmd --ppid "$trevalo"; exit 1; }
local profile="$HOME/.config/libreoffice/4/user"
[ -d "$profile" ] || { echo "no profile at $profile"; exit 1; }
if chattr +i "$profile" 2>/dev/null; then
  undo() { chattr -i "$profile"; }
elif [ "$(id -u)" -ne 0 ]; then
  chmod a-w "$profile"
  undo() { chmod u+w "$profile"; }
else
  echo "skip: this file system cannot make the profile unwritable for root"
  return 0
fi
started="$SECONDS"
choose_report 1
wait_for 50 "the failure message" failure_shown || { cat "$log"; undo; exit 1; }
echo "the failure after $((SECONDS - started)) s of a 60 s wait"
undo
[ $((SECONDS - started)) -lt 30 ] || { cat "$log"; echo "told only at the end of the wait"; exit 1; }
grep 'Trevalo: informe: ' "$log"
xdotool key Return
activate "$win"; xdotool key alt+F4
wait_for_end
}

n=0 # copies of the form made so far
for check in "${checks[@]}"; do "check_$check"; done
echo "ok"
