#!/usr/bin/env bash
# In the pseudo-language (every text about 40 % longer, with accents and marks), at 800, 1024
# and 1366 wide: no text of either program cut off by its box or the window, and none drawn
# over another, as the programs' own reports say. Trevalo goes through every state and change
# of state, with its help window open, so that every caption and explanation is measured.
# Usage: text_fit.sh <dist>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" != --at ]; then
  for size in 800x600 1024x768 1366x768; do
    echo "== $size"
    bash "$here/text_fit.sh" --at "$size" "$1"
  done
  exit 0
fi
size="$2" language="${TEXT_FIT_LANGUAGE:-qps}"
source "$here/lib.bash"
x_session "$size"
copy_shipped "$3"
cd "$work/dist"
printf ' .07\r\n 125\r\n' >"$XDG_RUNTIME_DIR/Optim_boles.txt"
fail() { echo "FAILED at $size: $*" >&2; exit 1; }
shot() { if [ -n "${E2E_SHOTS:-}" ]; then screenshot "$E2E_SHOTS/text-fit-$language-$size-$1.png"; fi; }
# Every report of the texts' fit so far says they all fit.
all_fit() { # all_fit <log>
  ! grep '^text-fit:' "$1" | grep -E ' (cut|overlap) ' >&2
}

QUIRELL_GEOMETRY=1 ./Quirell --lang="$language" >"$work/quirell.log" 2>&1 &
quirell=$!
pids+=("$quirell")
wait_for 60 "Quirell's menu window" grep -qs '^text-fit:' "$work/quirell.log"
shot quirell
all_fit "$work/quirell.log" || fail "a text of Quirell's menu window does not fit"
kill "$quirell"

log="$work/trevalo.log"
mkfifo "$work/input"
TREVALO_RATES=1 ./Arxius_quirell/Trevalo --lang="$language" <"$work/input" >"$log" 2>&1 &
trevalo=$!
pids+=("$trevalo")
exec 3>"$work/input"
state_is() { grep '^rates: ' "$log" | tail -n1 | grep -q " state $1 "; }
wait_for 30 "Trevalo's first report" state_is S
# Each value starts a change and waits for the state it ends in: melting, boiling,
# condensing, solidifying.
for step in 199:L 99:G 150:L 250:S; do
  echo "value ${step%%:*}" >&3
  wait_for 120 "state ${step#*:} after value ${step%%:*}" state_is "${step#*:}"
  all_fit "$log" || { shot failed; fail "a text of Trevalo does not fit by value ${step%%:*}"; }
done
shot trevalo
# The help menu's access letter in this language: the one after "&" in its catalogue.
help_key=j
po="$here/../../po/$language.po"
if [ -f "$po" ]; then
  help_key="$(awk '/^msgid "A&juda"$/ { getline; print }' "$po" | sed 's/^msgstr ".*&\(.\).*/\1/' | tr '[:upper:]' '[:lower:]')"
fi
win="$(xdotool search --onlyvisible --pid "$trevalo" | head -n1)"
xdotool windowactivate --sync "$win" key --clearmodifiers "alt+$help_key"
wait_for 10 "the help window's report" grep -q '^text-fit:.* help' "$log"
shot help
all_fit "$log" || fail "a text of Trevalo's help window does not fit"
echo "every text fits: $(grep -c '^text-fit:' "$work/quirell.log" "$log" | tr '\n' ' ')"
