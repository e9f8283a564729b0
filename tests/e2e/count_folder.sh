#!/usr/bin/env bash
# The count file where the runtime folder takes no new file: read-only with an old count in
# it, and full with or without one. The calibration's count is kept where the old file can
# be rewritten, and Quirell's window says so when it cannot be kept at all.
# Usage: count_folder.sh <dist folder>
source "$(dirname "$0")/lib.bash"
[ "$(id -u)" -eq 0 ] || { echo "skip: needs root for chattr and a tmpfs of its own"; exit 77; }
x_session
copy_shipped "$1"
caption="Quirell d'ordinador per entendre la química"
cd "$work/dist"
runtime="$work/tiny"
mkdir -m 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
count_file="$runtime/Optim_boles.txt"
stale=$' .01\r\n 343\r\n'
mounted=false
undo() {
  chattr -i "$runtime" 2>/dev/null || true
  if $mounted; then umount "$runtime" 2>/dev/null || umount -l "$runtime" || true; mounted=false; fi
}
trap 'undo; cleanup' EXIT

quirell=""
run_quirell() {
  ./Quirell >"$work/quirell.log" 2>&1 &
  quirell=$!
  pids+=("$quirell")
  wait_for 10 "calibration window" window_named "$caption" >/dev/null
  local calibration
  calibration="$(window_named "$caption")"
  wait_for 40 "menu window" window_named "$caption" "$calibration" >/dev/null
}
message_shown() { xdotool search --onlyvisible --name '^Quirell$' >/dev/null 2>&1; }
end_quirell() { kill "$quirell"; wait "$quirell" 2>/dev/null || true; }
kept() {
  local count
  count="$(sed -n 2p "$count_file" | tr -d ' \r')"
  case "$count" in [5-9]0 | [1-3][0-9]0 | 400) echo "kept: $count" ;; *) echo "count file holds '$count'"; return 1 ;; esac
}

echo "-- a read-only runtime folder with an old count"
printf '%s' "$stale" >"$count_file"
chattr +i "$runtime" || { echo "skip: no chattr here"; exit 77; }
run_quirell
undo
kept || exit 1
message_shown && { echo "a message though the count was kept"; exit 1; }
end_quirell

if mount -t tmpfs -o size=4k,mode=700 tmpfs "$runtime" 2>/dev/null; then
  mounted=true
  for case in "with an old count" "empty"; do
    echo "-- a full runtime folder, $case"
    rm -f "$runtime"/*
    [ "$case" = empty ] || printf '%s' "$stale" >"$count_file"
    dd if=/dev/zero of="$runtime/filler" bs=1k 2>/dev/null || true
    run_quirell
    if [ "$case" = empty ]; then
      wait_for 10 "the message that the count was not kept" message_shown || { cat "$work/quirell.log"; exit 1; }
      [ ! -e "$count_file" ] || { echo "a count file though none could be written"; exit 1; }
      import -window root "${E2E_SHOTS:-$work}/count-not-kept.png" 2>/dev/null || true
      echo "said in a window"
    else
      kept || exit 1
    fi
    end_quirell
  done
else
  echo "no tmpfs of our own here: the full folder is left out"
fi
echo ok
