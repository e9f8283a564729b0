#!/usr/bin/env bash
# The Debian package: builds it, checks it with lintian, desktop-file-validate and
# appstreamcli, unpacks it into a throwaway root, and starts the installed Trevalo and
# Quirell from their desktop entries' command lines under Xvfb with a fresh working folder.
# Usage: package_test.sh <build dir>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/package.bash"
build="$(cd "$1" && pwd)"

step() { echo "-- $*"; }
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

step "package"
deb="$(quirell_build_deb "$build")"
echo "$deb"
dpkg-deb --field "$deb" Package Version Section Depends Recommends

step "lintian"
# Errors fail the stage; warnings and notes are reported (see packaging/lintian.md).
tags="$(lintian --info --pedantic --fail-on error "$deb" 2>&1)" || { echo "$tags"; fail "lintian found errors"; }
tags="$(grep -v 'running with root privileges' <<<"$tags" || true)"
echo "${tags:-no tags}"

# The root lives in the X session's scratch folder, which its cleanup removes.
source "$here/../e2e/lib.bash"
x_session
root="$work/root"
quirell_unpack_deb "$deb" "$root"
quirell_installed_commands "$root"

step "the package ships the shipped folder"
# Every file of build/dist, where the programs find it installed: the programs and what
# they load in lib/quirell, the data in share/quirell (the same bytes). The licence is the
# package's copyright file instead; quirell-start is the package's own.
dist="$build/dist"
while IFS= read -r -d '' f; do
  rel="${f#"$dist"/}"
  [ "$rel" = LICENSE ] && continue
  if [ -e "$root/usr/lib/quirell/$rel" ]; then
    continue # a program or a plugin: stripped in the package
  elif [ -e "$root/usr/share/quirell/$rel" ]; then
    cmp -s "$f" "$root/usr/share/quirell/$rel" || fail "$rel differs in the package"
  else
    fail "$rel is in build/dist but not in the package"
  fi
done < <(find "$dist" -type f -print0)
while IFS= read -r -d '' f; do
  rel="${f#"$root"/usr/*/quirell/}"
  [ "$rel" = quirell-start ] && continue
  [ -e "$dist/$rel" ] || fail "the package installs $rel, which build/dist does not hold"
done < <(find "$root/usr/lib/quirell" "$root/usr/share/quirell" -type f -print0)
if [ -e "$dist/Arxius_quirell/libtrevalo_writer.so" ]; then
  echo "the writer plugin is shipped"
fi
echo "$(find "$dist" -type f | wc -l) files in build/dist, all in the package"

step "desktop entries"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
step "metainfo"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"

export PATH="$root/usr/bin:$PATH"
export XDG_DATA_HOME="$work/data"
folder="$XDG_DATA_HOME/quirell"
installed="$root/usr/lib/quirell"

wait_until() { wait_for "$@" || fail "see above"; }
exited() { ! kill -0 "$1" 2>/dev/null; }

# Starts a desktop entry's command line as the desktop does, without a shell.
start_entry() {
  local exec
  exec="$(quirell_desktop_exec "$root" "$1")"
  case "$exec" in *%*) fail "field codes in the Exec of $1: $exec" ;; esac
  read -r -a argv <<<"$exec"
  echo "Exec=$exec"
  QUIRELL_GEOMETRY=1 "${argv[@]}" >"$work/$1.log" 2>&1 &
  pids+=($!)
  started=$!
}

# A process runs the installed program in the working folder.
check_process() { # check_process <pid> <program path>
  [ "$(readlink "/proc/$1/cwd")" = "$folder" ] || fail "runs in $(readlink "/proc/$1/cwd"), not in $folder"
  [ "$(readlink "/proc/$1/exe")" = "$(readlink -f "$2")" ] || fail "runs $(readlink "/proc/$1/exe"), not $2"
}

# The share of a window's pixels that have one colour, from its screenshot.
colour_share() { # colour_share <png> <r,g,b>
  convert "$1" -alpha off -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
    -format '%[fx:mean]' info:
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

step "Trevalo from its desktop entry"
start_entry Trevalo
trevalo_pid=$started
wait_until 30 "window 'Trevalo'" window_named Trevalo >/dev/null
win="$(window_named Trevalo)"
[ "$(xdotool getwindowpid "$win")" = "$trevalo_pid" ] || fail "the window 'Trevalo' is not the started command's"
check_process "$trevalo_pid" "$installed/Arxius_quirell/Trevalo"
import -window "$win" "$work/trevalo.png"
if [ -n "${E2E_SHOTS:-}" ]; then cp "$work/trevalo.png" "$E2E_SHOTS/package-trevalo.png"; fi
# The window's pale background, and the blue particles of the solid.
background="$(colour_share "$work/trevalo.png" 220,255,255)"
particles="$(colour_share "$work/trevalo.png" 0,160,255)"
echo "Trevalo window: background $background, particles $particles"
at_least "$background" 0.2 || fail "Trevalo's window does not show its background"
at_least "$particles" 0.0003 || fail "Trevalo's window shows no particles"
kill "$trevalo_pid"
wait_until 10 "end of Trevalo" exited "$trevalo_pid"

step "the working folder"
data="$folder/Arxius_quirell"
[ -L "$data/Trevalo" ] || fail "no link to Trevalo in $data"
while IFS= read -r -d '' f; do
  rel="${f#"$root"/usr/*/quirell/Arxius_quirell/}"
  case "$rel" in
    *.txt | *.doc | *.docx | *.odt)
      if [ ! -f "$data/$rel" ] || [ -L "$data/$rel" ]; then fail "$rel is not a copy in $data"; fi ;;
    *) [ "$(readlink "$data/$rel")" = "$f" ] || fail "$rel does not link to $f" ;;
  esac
done < <(find "$root/usr/lib/quirell/Arxius_quirell" "$root/usr/share/quirell" -type f -print0 2>/dev/null)
echo "$(find "$data" -mindepth 1 | wc -l) entries in $data"

step "Quirell from its desktop entry, and Trevalo from its menu"
caption="Quirell d'ordinador per entendre la química"
count_file="$XDG_RUNTIME_DIR/Optim_boles.txt"
start_entry Quirell
quirell_pid=$started
wait_until 30 "calibration window" window_named "$caption" >/dev/null
calibration="$(window_named "$caption")"
check_process "$quirell_pid" "$installed/Quirell"
wait_until 60 "count file" test -s "$count_file"
# The menu is a window of its own with the same caption.
wait_until 30 "menu window" window_named "$caption" "$calibration" >/dev/null
menu="$(window_named "$caption" "$calibration")"
import -window "$menu" "$work/menu.png"
if [ -n "${E2E_SHOTS:-}" ]; then cp "$work/menu.png" "$E2E_SHOTS/package-menu.png"; fi
colours="$(convert "$work/menu.png" -format %k info:)"
echo "menu window: $colours colours"
[ "$colours" -ge 100 ] || fail "the menu window looks blank ($colours colours)"

# In the middle of the title "Trevalo", where Quirell says it is.
title_box() { report_field "$work/Quirell.log" quirell title; }
title="$(wait_until 10 "Quirell's report of its parts" title_box)"
read -r x y < <(box_point "$title" 0.5 0.5)
xdotool mousemove "$x" "$y" click 1
wait_until 30 "window 'Trevalo' started by Quirell" window_named Trevalo >/dev/null
win="$(window_named Trevalo)"
child="$(xdotool getwindowpid "$win")"
pids+=("$child")
check_process "$child" "$installed/Arxius_quirell/Trevalo"
kill -0 "$quirell_pid" || fail "Quirell ended when it started Trevalo"

step "each document in the program made for it, from the installed command"
status=0
bash "$here/../e2e/opener.sh" "$root/usr/bin/trevalo" programs || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 77 ] || fail "see above"
echo "ok"
