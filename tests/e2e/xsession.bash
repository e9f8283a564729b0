# Sourced by the end-to-end scripts: a private X server with a window manager, a copy
# of the shipped folder to run in, a private runtime folder, and cleanup of it all.
# Usage: source xsession.bash <dist folder> [WIDTHxHEIGHT]
set -euo pipefail

dist="$(cd "$1" && pwd)"
geometry="${2:-1024x768}"
work="$(mktemp -d)"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cp -r "$dist" "$work/dist"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
pids=()

cleanup() {
  cd /
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # Whatever still runs in the copy of the shipped folder (Trevalo started by Quirell too).
  for proc in /proc/[0-9]*; do
    case "$(readlink "$proc/cwd" 2>/dev/null)" in "$work"/*) [ "${proc#/proc/}" = "$$" ] || kill "${proc#/proc/}" 2>/dev/null || true ;; esac
  done
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number.
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
export DISPLAY="$display"
Xvfb "$DISPLAY" -screen 0 "${geometry}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5

# Waits until a visible window with this exact name exists; prints its id.
wait_window() {
  local name="$1" id=""
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named '$name'" >&2
  return 1
}

screenshot() { import -window root "$1"; }
