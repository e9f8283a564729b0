#!/usr/bin/env bash
# The quirell and trevalo commands: the working folder they make and keep up to date.
# Runs the configured commands in an installed tree of their own, with stand-in programs
# that record where they were started.
# Usage: user_folder.sh <build dir>/packaging
set -euo pipefail
gen="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# A space in every path, so that a missing quote shows.
root="$scratch/an install"
prefix="$root/usr"
failures=0

check() { # check <what> <command...>
  local what="$1"
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

make_tree() {
  mkdir -p "$prefix/bin" "$prefix/lib/quirell/Arxius_quirell" "$prefix/share/quirell/Arxius_quirell/fotos"
  install -m 755 "$gen/bin/quirell" "$gen/bin/trevalo" "$prefix/bin/"
  install -m 755 "$gen/quirell-start" "$prefix/lib/quirell/"
  local stand_in='#!/bin/sh
if [ -n "${QUIRELL_START_FAILURE:-}" ]; then
  printf "%s\n" "$QUIRELL_START_FAILURE_TITLE" "$QUIRELL_START_FAILURE" >>"$HOME/shown"
  exit 0
fi
{ echo "$0"; pwd; echo "$*"; } >"$HOME/started"'
  printf '%s\n' "$stand_in" >"$prefix/lib/quirell/Quirell"
  printf '%s\n' "$stand_in" >"$prefix/lib/quirell/Arxius_quirell/Trevalo"
  chmod 755 "$prefix/lib/quirell/Quirell" "$prefix/lib/quirell/Arxius_quirell/Trevalo"
  local data="$prefix/share/quirell/Arxius_quirell"
  echo "quadern" >"$data/Dades.txt"
  echo "fitxa" >"$data/InformFitxa.doc"
  echo "exemple" >"$data/InformExemTrevalo.doc"
  echo "pdf" >"$data/T_Trevalo.pdf"
  echo "pdf" >"$data/Gone.pdf"
  echo "pps" >"$data/T_Trevalo.pps"
  echo "jpg" >"$data/Recomana 800.jpg"
  echo "jpg" >"$data/fotos/vas.jpg"
  chmod -R a-w "$root"
}

export HOME="$scratch/home"
mkdir -p "$HOME"
export XDG_DATA_HOME="$scratch/data home"
folder="$XDG_DATA_HOME/quirell"
data="$folder/Arxius_quirell"
make_tree
installed="$prefix/share/quirell/Arxius_quirell"

is_copy() { [ -f "$data/$1" ] && [ ! -L "$data/$1" ] && [ -w "$data/$1" ] && cmp -s "$data/$1" "$2/$1"; }
links_to() { [ -L "$data/$1" ] && [ "$(readlink "$data/$1")" = "$2" ]; }
started() { [ "$(sed -n "${1}p" "$HOME/started")" = "$2" ]; }

# First start.
"$prefix/bin/quirell" -a "b c"
check "Quirell runs in the working folder" started 2 "$folder"
check "Quirell is the installed program" started 1 "$prefix/lib/quirell/Quirell"
check "the arguments pass through" started 3 "-a b c"
for f in Dades.txt InformFitxa.doc InformExemTrevalo.doc; do
  check "$f is a writable copy" is_copy "$f" "$installed"
done
for f in T_Trevalo.pdf T_Trevalo.pps "Recomana 800.jpg" fotos/vas.jpg; do
  check "$f links to the installed file" links_to "$f" "$installed/$f"
done
check "Trevalo links to the installed program" links_to Trevalo "$prefix/lib/quirell/Arxius_quirell/Trevalo"
check "nothing left under a temporary name" test -z "$(find "$data" -name '.quirell-*')"

"$prefix/bin/trevalo"
check "trevalo starts Trevalo in the working folder" started 2 "$folder"
check "trevalo runs the installed Trevalo" started 1 "$prefix/lib/quirell/Arxius_quirell/Trevalo"

# The user's changes and what the next start does with them.
echo "les meves notes" >"$data/Dades.txt"
rm "$data/InformFitxa.doc"
ln -sfn "$installed/InformExemTrevalo.doc" "$data/InformExemTrevalo.doc"
rm "$data/T_Trevalo.pdf"
ln -sfn "/old/place/T_Trevalo.pps" "$data/T_Trevalo.pps"
ln -sfn "$installed/Dades.txt" "$data/Recomana 800.jpg"
chmod u+w "$installed" && rm "$installed/Gone.pdf" && chmod a-w "$installed" # no longer shipped
ln -s "$HOME/encara no" "$data/La meva nota.txt"
ln -s "/media/usb/Arxius_quirell/meu.txt" "$data/meu.txt" # a stick not plugged in
echo "mine" >"$data/Meu.txt"
"$prefix/bin/quirell"
check "a changed copy is kept" test "$(cat "$data/Dades.txt")" = "les meves notes"
check "a deleted copy comes back" is_copy InformFitxa.doc "$installed"
check "a link in place of a copy becomes a copy" is_copy InformExemTrevalo.doc "$installed"
check "a deleted link comes back" links_to T_Trevalo.pdf "$installed/T_Trevalo.pdf"
check "a link to an old place is re-made" links_to T_Trevalo.pps "$installed/T_Trevalo.pps"
check "a link to another file is re-made" links_to "Recomana 800.jpg" "$installed/Recomana 800.jpg"
check "a link of ours to a file no longer shipped goes" test ! -L "$data/Gone.pdf"
check "the user's own link to nothing stays" links_to "La meva nota.txt" "$HOME/encara no"
check "... even in the shape of ours" links_to meu.txt "/media/usb/Arxius_quirell/meu.txt"
# The notebook kept elsewhere by the user, through a link of their own.
mkdir -p "$HOME/Documents"
mv "$data/Dades.txt" "$HOME/Documents/Dades.txt"
ln -s "$HOME/Documents/Dades.txt" "$data/Dades.txt"
"$prefix/bin/quirell"
check "the user's working link in a copy's place stays" links_to Dades.txt "$HOME/Documents/Dades.txt"
check "... and its file is untouched" test "$(cat "$HOME/Documents/Dades.txt")" = "les meves notes"
rm "$data/Dades.txt"
mv "$HOME/Documents/Dades.txt" "$data/Dades.txt"
check "the user's own file stays" test "$(cat "$data/Meu.txt")" = "mine"

# The whole tree moved elsewhere: the links follow it.
chmod u+w "$scratch"
mv "$root" "$scratch/moved"
moved="$scratch/moved/usr/share/quirell/Arxius_quirell"
"$scratch/moved/usr/bin/trevalo"
check "after a move the links point to the new place" links_to T_Trevalo.pdf "$moved/T_Trevalo.pdf"
check "after a move the program link follows" links_to Trevalo "$scratch/moved/usr/lib/quirell/Arxius_quirell/Trevalo"
check "after a move the changed copy is still kept" test "$(cat "$data/Dades.txt")" = "les meves notes"

# Started through a link to the command, as from another bin folder.
mkdir "$scratch/bin"
ln -s "$scratch/moved/usr/bin/quirell" "$scratch/bin/quirell"
rm -f "$HOME/started"
"$scratch/bin/quirell"
check "a link to the command finds the installed folder" started 1 "$scratch/moved/usr/lib/quirell/Quirell"

# Where the working folder goes without a usable XDG_DATA_HOME.
for value in unset "" "relative/path"; do
  if [ "$value" = unset ]; then unset XDG_DATA_HOME; else export XDG_DATA_HOME="$value"; fi
  rm -rf "$HOME/.local"
  (cd "$scratch" && "$scratch/moved/usr/bin/quirell")
  check "XDG_DATA_HOME '$value': the folder is under ~/.local/share" started 2 "$HOME/.local/share/quirell"
done

# Bad cases give a message and a failure status, never a half-made folder.
export XDG_DATA_HOME="$scratch/read-only"
mkdir -m 555 "$XDG_DATA_HOME"
if [ "$(id -u)" -ne 0 ]; then
  status=0
  out="$("$scratch/moved/usr/bin/quirell" 2>&1)" || status=$?
  check "an unwritable data home fails" test "$status" -ne 0
  check "... with a message that names the folder" grep -q "no es pot crear la carpeta de treball $XDG_DATA_HOME/quirell" <<<"$out"
fi
# A file where the data home should be stops root as well.
export XDG_DATA_HOME="$scratch/a file"
echo "not a folder" >"$XDG_DATA_HOME"
status=0
out="$("$scratch/moved/usr/bin/quirell" 2>&1)" || status=$?
check "a data home that is a file fails" test "$status" -ne 0
check "... with a message that names the folder" grep -q "no es pot crear la carpeta de treball $XDG_DATA_HOME/quirell/Arxius_quirell" <<<"$out"
status=0
out="$("$scratch/moved/usr/lib/quirell/quirell-start" Other 2>&1)" || status=$?
check "an unknown program is refused" test "$status" -ne 0
check "... by name" grep -q "programa desconegut: «Other»" <<<"$out"
chmod u+w "$scratch/moved/usr/lib/quirell"
rm "$scratch/moved/usr/lib/quirell/Quirell"
status=0
out="$(XDG_DATA_HOME="$scratch/data home" "$scratch/moved/usr/bin/quirell" 2>&1)" || status=$?
check "a missing program is reported" grep -q "falta el programa .*/usr/lib/quirell/Quirell$" <<<"$out"
check "... with a failure status" test "$status" -ne 0

# A working folder that someone else can change: refused before anything is written or
# started, and the user sees why in a window as well.
export XDG_DATA_HOME="$scratch/data home"
bin="$scratch/moved/usr/bin"
mkdir "$scratch/stubs"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$scratch/dialog" >"$scratch/stubs/zenity"
chmod 755 "$scratch/stubs/zenity"
# The commands a start uses, without any dialog tool: the programs show the failure.
mkdir "$scratch/no dialog"
for tool in /usr/bin/* /usr/sbin/*; do
  case "${tool##*/}" in zenity | notify-send) ;; *) ln -sf "$tool" "$scratch/no dialog/" ;; esac
done
refused() { # refused <what> <message>: the start fails, says so, and starts nothing
  local status=0 out
  rm -f "$HOME/started" "$scratch/dialog" "$HOME/shown"
  out="$(DISPLAY=:none PATH="$scratch/stubs:$PATH" "$bin/trevalo" 2>&1)" || status=$?
  check "$1: refused" test "$status" -ne 0
  check "$1: nothing started" test ! -e "$HOME/started"
  check "$1: says so" grep -q -- "$2" <<<"$out"
  check "$1: in a window too" grep -q -- "$2" "$scratch/dialog"
  status=0
  DISPLAY=:none PATH="$scratch/no dialog" "$bin/trevalo" >/dev/null 2>&1 || status=$?
  check "$1: without a dialog tool, refused" test "$status" -ne 0
  check "$1: ... and shown by the program" grep -q -- "$2" "$HOME/shown"
}
secret="$HOME/secret"
echo "private" >"$secret"
chmod 600 "$secret"
"$bin/trevalo" # a sound folder to start from
chmod 777 "$data"
rm -f "$data/Trevalo" "$data/InformFitxa.doc"
printf '#!/bin/sh\ntouch "$HOME/started"\n' >"$data/Trevalo" # another user's program
chmod 755 "$data/Trevalo"
ln -s "$secret" "$data/InformFitxa.doc"
# Planted by another user; one of the user's own would be kept.
[ "$(id -u)" -ne 0 ] || chown -h 65534 "$data/InformFitxa.doc"
refused "a data folder that others can write" "altres usuaris poden escriure a la carpeta de treball $data"
check "... the private file behind a planted link is unchanged" test "$(cat "$secret")" = private
chmod 755 "$data"
chmod 666 "$data/Trevalo"
refused "a program in a link's place that others can write" "$data/Trevalo no és un enllaç"
rm "$data/Trevalo"
"$bin/trevalo"
check "a sound folder: the link comes back" links_to Trevalo "$scratch/moved/usr/lib/quirell/Arxius_quirell/Trevalo"
if [ "$(id -u)" -eq 0 ]; then
  check "another user's link in a copy's place is replaced by a copy, not written through" \
    is_copy InformFitxa.doc "$moved"
else
  check "the user's own link in a copy's place stays" links_to InformFitxa.doc "$secret"
fi
check "... and the private file is unchanged" test "$(cat "$secret")" = private
if [ "$(id -gn)" = "$(id -un)" ]; then
  chmod 775 "$data" # umask 002 with a group of the user's own
  rm -f "$HOME/started"
  "$bin/trevalo"
  check "a folder that only the user's own group can write is accepted" test -e "$HOME/started"
  chmod 755 "$data"
fi
if [ "$(id -u)" -eq 0 ]; then
  chown 65534 "$folder"
  refused "a working folder of another user" "la carpeta de treball $folder és d'un altre usuari"
  chown 0 "$folder"
  chgrp 65534 "$data"
  chmod 775 "$data"
  refused "a working folder that a shared group can write" "altres usuaris poden escriure a la carpeta de treball $data"
  chgrp 0 "$data"
  chmod 755 "$data"
  rm "$data/Trevalo"
  printf '#!/bin/sh\ntouch "$HOME/started"\n' >"$data/Trevalo"
  chmod 755 "$data/Trevalo"
  chown 65534 "$data/Trevalo"
  refused "a program of another user in a link's place" "$data/Trevalo no és un enllaç"
else
  echo "skip the folder and the program of another user: needs root"
fi

chmod -R u+w "$scratch"
[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "all passed"
