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
# wait_for <seconds> <what> <command...>: polls the condition until it holds; after the
# timeout, says what it waited for and fails.
wait_for() {
  local seconds="$1" what="$2" deadline
  shift 2
  deadline=$((SECONDS + seconds))
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "no $what after $seconds s" >&2
      return 1
    fi
    sleep 0.1
  done
}

Xvfb "$DISPLAY" -screen 0 "${geometry}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
x_up() { xdpyinfo >/dev/null 2>&1; }
wait_for 10 "X server on $DISPLAY" x_up
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager announces itself on the root window once it manages windows.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 "window manager" wm_running

# Prints the id of a visible window with this exact name, if there is one.
visible_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 | grep .; }

# Waits until a visible window with this exact name exists; prints its id.
wait_window() {
  wait_for 10 "window named '$1'" visible_window "$1" >/dev/null && visible_window "$1"
}

screenshot() { import -window root "$1"; }

# A desktop of our own, in the session's folder: a recording opener is the default
# application for the documents' types; it appends each path it receives to $record.
use_recording_opener() {
  unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
  export HOME="$work/home" XDG_DATA_HOME="$work/xdg-data" XDG_CONFIG_HOME="$work/xdg-config"
  mkdir -p "$HOME" "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
  record="$work/opened.txt"
  : >"$record"
  printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$record" >"$work/record.sh"
  chmod +x "$work/record.sh"
  local types=(text/plain application/pdf application/vnd.ms-powerpoint
    application/vnd.oasis.opendocument.text) t
  cat >"$XDG_DATA_HOME/applications/quirell-recorder.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Recorder
Exec=$work/record.sh %f
MimeType=text/plain;application/pdf;application/vnd.ms-powerpoint;application/vnd.oasis.opendocument.text;
ENTRY
  {
    echo "[Default Applications]"
    for t in "${types[@]}"; do echo "$t=quirell-recorder.desktop"; done
  } >"$XDG_CONFIG_HOME/mimeapps.list"
  for t in "${types[@]}"; do
    [ "$(xdg-mime query default "$t")" = quirell-recorder.desktop ] \
      || { echo "the recorder is not the default for $t" >&2; return 1; }
  done
}
