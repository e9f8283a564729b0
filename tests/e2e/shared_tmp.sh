#!/usr/bin/env bash
# Two users on one computer, without a runtime folder: another user who listens under the
# instance name in the shared temporary folder, and who has taken this user's fallback
# runtime folder there, must neither stop this user's Trevalo nor hear from it.
# Needs root to make the two users; skips otherwise.
# Usage: shared_tmp.sh <dist folder>
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "skip: making two users needs root"; exit 77; }
dist="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
pupil="qpupil$$"
other="qother$$"
listener=""
trevalo=""
cleanup() {
  for pid in $trevalo $listener; do kill "$pid" 2>/dev/null || true; done
  userdel "$pupil" 2>/dev/null || true
  userdel "$other" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
useradd -M -N -d "$scratch/$pupil" -s /bin/sh "$pupil"
useradd -M -N -d "$scratch/$other" -s /bin/sh "$other"
chmod 755 "$scratch"
cp -r "$dist" "$scratch/dist"
chmod -R a+rX "$scratch/dist"
for u in "$pupil" "$other"; do install -d -m 700 -o "$u" "$scratch/$u"; done
# The shared temporary folder, as /tmp is.
shared="$scratch/tmp"
install -d -m 1777 "$shared"

wait_for() { # wait_for <seconds> <what> <command...>
  local seconds="$1" what="$2" deadline=$((SECONDS + $1))
  shift 2
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "no $what after $seconds s" >&2; return 1; }
    sleep 0.1
  done
}

# The other user takes the pupil's fallback runtime folder and listens under the name.
install -d -m 700 -o "$other" "$shared/runtime-$pupil"
heard="$scratch/$other/heard"
runuser -u "$other" -- python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(8)
while True:
    connection, _ = server.accept()
    data = connection.recv(100)
    with open(sys.argv[2], "ab") as out:
        out.write(data)
    connection.close()
' "$shared/trevalo-instance" "$heard" &
listener=$!
listening() { [ -S "$shared/trevalo-instance" ]; }
wait_for 10 "listener" listening

log="$scratch/trevalo.log"
(cd "$scratch/dist" && exec runuser -u "$pupil" -- env -u XDG_RUNTIME_DIR HOME="$scratch/$pupil" \
  XDG_CACHE_HOME= TMPDIR="$shared" QT_QPA_PLATFORM=offscreen ./Arxius_quirell/Trevalo) >"$log" 2>&1 &
trevalo=$!
guard="$scratch/$pupil/.cache/quirell/trevalo-instance"
guarded() { [ -S "$guard" ]; }
if ! wait_for 15 "instance guard in the pupil's own folder" guarded; then
  cat "$log"
  kill -0 "$trevalo" 2>/dev/null || echo "Trevalo ended"
  if [ -s "$heard" ]; then echo "the other user heard: $(cat "$heard")"; fi
  exit 1
fi
kill -0 "$trevalo" || { cat "$log"; echo "Trevalo ended"; exit 1; }
[ "$(stat -c %U "$(dirname "$guard")")" = "$pupil" ] || { echo "guard folder not the pupil's"; exit 1; }
[ "$(stat -c %a "$(dirname "$guard")")" = 700 ] || { echo "guard folder open to others"; exit 1; }
[ ! -s "$heard" ] || { echo "the other user heard: $(cat "$heard")"; exit 1; }
echo "Trevalo runs, its guard is $guard; the other user heard nothing"

# A second copy of the pupil's hands over to the first, and the other user still hears nothing.
second=0
(cd "$scratch/dist" && runuser -u "$pupil" -- env -u XDG_RUNTIME_DIR HOME="$scratch/$pupil" \
  XDG_CACHE_HOME= TMPDIR="$shared" QT_QPA_PLATFORM=offscreen ./Arxius_quirell/Trevalo) \
  >"$scratch/second.log" 2>&1 || second=$?
[ "$second" -eq 0 ] || { cat "$scratch/second.log"; echo "second copy: status $second"; exit 1; }
kill -0 "$trevalo" || { echo "the first copy ended"; exit 1; }
[ ! -s "$heard" ] || { echo "the other user heard: $(cat "$heard")"; exit 1; }
echo "ok"
