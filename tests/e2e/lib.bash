# Sourced by the end-to-end scripts. One X session starter, one wait, one window look-up:
#   x_session [WIDTHxHEIGHT]          a private Xvfb (1024x768 unless told) with openbox, a
#                                     private runtime folder; everything ends on exit
#   wait_for <seconds> <what> <cmd…>  polls the command until it succeeds, passing on its
#                                     output; after the timeout says what it waited for
#   window_named <name> [id to skip]  the id of a visible window whose whole name matches
#                                     the pattern, if there is one
#   window_of <pid> [id to skip]      the same for a window of that process
#   report_field <log> <report> <field>  a field of the programs' last report of that kind
# and, for the scripts that need them: copy_shipped <dist> (a copy of the shipped folder
# in $work/dist), screenshot <png>, start_trevalo_reporting (after copy_shipped),
# use_private_office (the word processor's checks), use_recording_opener, and a few tests
# on the boxes
# "WxH+X+Y" that the programs report and ImageMagick crops take: box_inside, box_spans_x,
# box_point, screen_box.
set -euo pipefail

work="$(mktemp -d)"
# What a failing check saw (screenshots, logs) goes here and outlives the run; an empty one
# is removed at the end.
evidence="$(mktemp -d "${TMPDIR:-/tmp}/quirell-evidence.XXXXXX")"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A home and XDG folders of each script's own: the checks run side by side, and a shared
# configuration folder would give them one office profile (and so one office) between them.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_STATE_HOME="$work/home/.local/state"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
export QT_QPA_PLATFORM=xcb
pids=()

cleanup() {
  cd /
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # Whatever still runs in the scratch folder (Trevalo started by Quirell too).
  for proc in /proc/[0-9]*; do
    case "$(readlink "$proc/cwd" 2>/dev/null)" in "$work"/*) [ "${proc#/proc/}" = "$$" ] || kill "${proc#/proc/}" 2>/dev/null || true ;; esac
  done
  rm -rf "$work"
  rmdir "$evidence" 2>/dev/null || echo "what the failing check saw is in $evidence" >&2
}
trap cleanup EXIT

wait_for() {
  local seconds="$1" what="$2" deadline
  shift 2
  deadline=$((SECONDS + seconds))
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "no $what after $seconds s" >&2
      seen_screen
      return 1
    fi
    sleep 0.1
  done
}

# What the screen showed when a check gave up, kept for whoever reads the failure.
seen_screen() {
  [ -n "${DISPLAY:-}" ] || return 0
  local shot
  shot="$evidence/screen-$(date +%H%M%S)-$RANDOM.png"
  import -window root "$shot" 2>/dev/null && echo "the screen then: $shot" >&2 || true
}

window_named() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}" | head -n1 | grep .
}

# window_of <pid> [id to skip]: the id of a visible window of that process, if there is one.
window_of() {
  xdotool search --onlyvisible --pid "$1" 2>/dev/null | grep -vx "${2:-none}" | head -n1 | grep .
}

# Other people's sessions run Xvfb too: a number that looks free can be taken by the time
# our server starts, which then ends at once; the next number is tried.
x_session() {
  local geometry="${1:-1024x768}" n server=""
  for n in $(seq 90 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${geometry}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    server=$!
    x_ours() { kill -0 "$server" 2>/dev/null && [ "$({ tr -d ' ' <"/tmp/.X$n-lock"; } 2>/dev/null)" = "$server" ] &&
      DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; }
    x_gone() { ! kill -0 "$server" 2>/dev/null; }
    x_decided() { x_ours || x_gone; }
    wait_for 10 "answer from the X server on :$n" x_decided || true
    if x_ours; then
      pids+=("$server")
      break
    fi
    kill "$server" 2>/dev/null || true
    server=""
  done
  [ -n "$server" ] || { echo "no free X display number between :90 and :199" >&2; return 1; }
  export DISPLAY=":$n"
  openbox >"$work/openbox.log" 2>&1 &
  pids+=($!)
  # The window manager announces itself on the root window once it manages windows.
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  # A loaded machine can take a while to start it; if it never comes, its log says why.
  wait_for 30 "window manager" wm_running || { sed 's/^/openbox: /' "$work/openbox.log" >&2; return 1; }
}

# box_inside <inner> <outer>: the inner box lies wholly within the outer one.
box_inside() {
  awk -v a="$1" -v b="$2" 'BEGIN { split(a, i, /[x+]/); split(b, o, /[x+]/)
    exit !(i[3] >= o[3] && i[4] >= o[4] && i[3] + i[1] <= o[3] + o[1] && i[4] + i[2] <= o[4] + o[2]) }'
}
# box_spans_x <box> <x>: x lies between the box's left and right edges.
box_spans_x() { awk -v a="$1" -v x="$2" 'BEGIN { split(a, b, /[x+]/); exit !(x >= b[3] && x <= b[3] + b[1]) }'; }
# box_point <box> <fx> <fy>: the point at those fractions of the box's width and height.
box_point() {
  awk -v a="$1" -v fx="$2" -v fy="$3" 'BEGIN { split(a, b, /[x+]/); printf "%d %d\n", b[3] + fx * b[1], b[4] + fy * b[2] }'
}
# report_field <log> <report> <field>: the field's value in the last line of that report in
# the log. The programs report as "<report>: <field> <value> <field> <value> …" (Trevalo's
# "rates:" and "geometry:", Quirell's "quirell:"); fails while there is none.
report_field() {
  grep "^$2: " "$1" | tail -n1 | awk -v n="$3" '{ for (i = 2; i < NF; i += 2) if ($i == n) print $(i + 1) }' | grep .
}
# The whole screen as a box.
screen_box() { xdpyinfo | awk '/dimensions:/ { print $2 "+0+0" }'; }

copy_shipped() { cp -r "$(cd "$1" && pwd)" "$work/dist"; }

screenshot() { import -window root "$1"; }

# For the checks with the word processor, after copy_shipped: the plugin must be there, and
# the office gets a profile of its own under a private HOME; end_office ends every office
# of that profile, as the exit does. Then works in the copy of the shipped folder.
use_private_office() {
  [ -f "$work/dist/Arxius_quirell/libtrevalo_writer.so" ] \
    || { echo "the LibreOffice plugin was not built (is libreoffice-dev installed?)"; return 1; }
  export HOME="$work/home"
  mkdir -p "$HOME"
  trap 'end_office; cleanup' EXIT
  cd "$work/dist"
}
end_office() {
  for proc in /proc/[0-9]*; do
    case "$(cat "$proc/comm" 2>/dev/null)" in soffice* | oosplash*) ;; *) continue ;; esac
    if tr '\0' '\n' 2>/dev/null <"$proc/environ" | grep -qx "HOME=$HOME"; then
      [ "${proc#/proc/}" = "$$" ] || kill -9 "${proc#/proc/}" 2>/dev/null || true
    fi
  done
}

# Starts Trevalo in the copy of the shipped folder with 343 particles (the count file's),
# its rates reported each second in $log and "value N" lines taken from descriptor 3.
start_trevalo_reporting() {
  cd "$work/dist"
  printf ' .07\r\n 400\r\n' >"$XDG_RUNTIME_DIR/Optim_boles.txt"
  log="$work/rates.log"
  mkfifo "$work/input"
  TREVALO_RATES=1 ./Arxius_quirell/Trevalo <"$work/input" 2>"$log" &
  pids+=($!)
  exec 3>"$work/input"
}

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

# Raises window $1 and waits until it is the active one. On a busy machine the window
# manager can answer the first request late or not at all ("_NET_ACTIVE_WINDOW failed").
activate() {
  wait_for 20 "window $1 active" xdotool windowactivate --sync "$1" 2>/dev/null
}
