#!/usr/bin/env bash
# The two report actions with the real word processor: "Fitxa per emplenar" opens a new
# untitled document made from the blank form, with the title pasted at its first line from
# Trevalo's clipboard, and "Exemple" one made from the example report, a second one when
# chosen again. The files themselves are never opened, and stay as they were.
source "$(dirname "$0")/lib.bash"
x_session
copy_shipped "$1"
here="$(cd "$(dirname "$0")" && pwd)"
# A private LibreOffice profile: the office Trevalo starts and the reader below share it.
use_private_office
printf ' .07\r\n 230\r\n' >"$XDG_RUNTIME_DIR/Optim_boles.txt"

# Stand-ins for the two documents when the shipped folder has none (first line empty in the form).
data="$work/dist/Arxius_quirell"
for doc in InformFitxa InformExemTrevalo; do
  [ -f "$data/$doc.doc" ] && continue
  mkdir -p "$work/src"
  case "$doc" in
    InformFitxa) printf '\nInforme de la pràctica\n\nObservacions:\n' ;;
    *) printf 'Exemple d'"'"'informe\n\nEl sòlid es fon a temperatura constant.\n' ;;
  esac >"$work/src/$doc.txt"
  soffice -env:UserInstallation="file://$work/convert-profile" --headless --convert-to doc \
    --outdir "$data" "$work/src/$doc.txt" >"$work/convert.log" 2>&1
  [ -f "$data/$doc.doc" ] || { cat "$work/convert.log"; echo "could not make $doc.doc"; exit 1; }
done

cp "$data/InformFitxa.doc" "$data/InformExemTrevalo.doc" "$work/"

./Arxius_quirell/Trevalo >"$work/trevalo.log" 2>&1 &
pids+=($!)
win="$(wait_for 10 "window 'Trevalo'" window_named Trevalo)"


# "&Arxiu" > "Elaboració d'informe (Word)" (the second entry) > entry $1 of the submenu.
choose_report() {
  activate "$win"
  xdotool key --delay 150 alt+a Down Right
  [ "$1" -eq 2 ] && xdotool key Down
  xdotool key Return
}

# Prints the seconds since $1 (an $EPOCHREALTIME reading, whose decimal mark is the
# locale's), to a tenth.
since() {
  local now="$EPOCHREALTIME" then="$1"
  local tenths=$(((${now//[.,]/} - ${then//[.,]/}) / 100000))
  echo "$((tenths / 10)).$((tenths % 10))"
}

# Waits until window $1 shows a painted page (a good part of it white), then keeps that
# screenshot as $2.
shot_page() {
  local shot="${E2E_SHOTS:-$work}/$2" white=0
  eval "$(xdotool getwindowgeometry --shell "$1")"
  [ "$WIDTH" -ge 300 ] && [ "$HEIGHT" -ge 200 ] || { echo "window $2 too small"; exit 1; }
  page_painted() {
    screenshot "$shot"
    white="$(convert "$shot" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" -fill black +opaque white \
      -format '%[fx:mean]' info:)"
    awk -v w="$white" 'BEGIN { exit !(w > 0.2) }'
  }
  wait_for 20 "page painted in $2" page_painted || exit 1
  echo "$2: window ${WIDTH}x${HEIGHT}, white fraction $white"
}

# The call ends a little after the document's window shows (the title is pasted, the office
# released): until then Trevalo's title carries the wait note, so wait for it to come back.
no_failure_message() {
  local count=0
  title_back() {
    count="$(xdotool search --onlyvisible --name '^Trevalo$' 2>/dev/null | wc -l)" || true
    [ "$count" -ge 1 ]
  }
  wait_for 60 "Trevalo's title without the wait note" title_back || exit 1
  [ "$count" -eq 1 ] || { echo "a failure message (or a second window) appeared"; exit 1; }
}

start="$EPOCHREALTIME"
choose_report 2
form="$(wait_for 90 "the form's window" window_named '.* - LibreOffice Writer')"
echo "the form's window appeared after $(since "$start") s (LibreOffice cold start)"

# The form's first paragraph, read through UNO (Debian's python3 has the bridge), starts with
# the pasted title.
first=""
title_pasted() {
  first="$(timeout 60 /usr/bin/python3 "$here/writer_documents.py" first-paragraph InformFitxa.doc)" || true
  case "$first" in Trevalo*) ;; *) return 1 ;; esac
}
wait_for 60 "the title at the form's first line" title_pasted || { echo "first paragraph: '$first'"; exit 1; }
echo "first paragraph: '$first'"
clip="$(xclip -o -selection clipboard)"
[ "$clip" = "Trevalo" ] || { echo "clipboard holds '$clip'"; exit 1; }
no_failure_message

# The form's window is on screen with its white page.
shot_page "$form" reports-form.png

# "Exemple" opens the example; chosen again, a second copy.
choose_report 1
writer_windows() { xdotool search --onlyvisible --name ' - LibreOffice Writer$' 2>/dev/null | wc -l; }
windows_at_least() { [ "$(writer_windows)" -ge "$1" ]; }
wait_for 60 "the example's window" windows_at_least 2
no_failure_message
choose_report 1
copies=0
two_copies() {
  copies="$(timeout 60 /usr/bin/python3 "$here/writer_documents.py" count InformExemTrevalo.doc)" || copies=0
  [ "$copies" -ge 2 ]
}
wait_for 90 "a second copy of the example" two_copies || true
[ "$copies" -eq 2 ] || { echo "expected two copies of the example, found $copies"; exit 1; }
windows="$(writer_windows)"
[ "$windows" -eq 3 ] || { echo "expected the form's and two example windows, found $windows"; exit 1; }
no_failure_message
shot_page "$(xdotool search --onlyvisible --name ' - LibreOffice Writer$' | tail -n1)" reports-example.png
for doc in InformFitxa.doc InformExemTrevalo.doc; do
  originals="$(timeout 60 /usr/bin/python3 "$here/writer_documents.py" originals "$doc")"
  [ "$originals" -eq 0 ] || { echo "$doc itself is open"; exit 1; }
  cmp "$work/$doc" "$data/$doc" || { echo "$doc changed"; exit 1; }
done
kill -0 "${pids[-1]}" || { echo "Trevalo died"; exit 1; }
echo "ok"
