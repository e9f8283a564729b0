#!/usr/bin/env bash
# Every file that the two programs open from the data folder is there and is a genuine file
# of its type; each PDF holds the level-1 headings of its Markdown source (so a PDF that was
# not regenerated after its source changed shows up too).
# Usage: shipped_files.sh <built data folder> <sources folder>
set -uo pipefail
data="$1" sources="$2"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

files=(Dades.txt InformExemTrevalo.doc InformFitxa.doc T_Trevalo.pps T_Trevalo.pdf P_Trevalo.pdf
  G_Trevalo.pdf SobreAquestTreball.jpg SobreAquestTreball800.jpg SobreAquestTreball1152.jpg
  Recomana.jpg Recomana800.jpg Recomana1152.jpg)
for f in "${files[@]}"; do
  [ -s "$data/$f" ] || fail "$f is missing or empty"
done

signature() { head -c "$2" "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n'; }
for f in T_Trevalo.pdf P_Trevalo.pdf G_Trevalo.pdf; do
  [ -s "$data/$f" ] || continue
  [ "$(signature "$data/$f" 5)" = "255044462d" ] || fail "$f does not start with %PDF-"
done
for f in InformExemTrevalo.doc InformFitxa.doc T_Trevalo.pps; do
  [ -s "$data/$f" ] || continue
  [ "$(signature "$data/$f" 8)" = "d0cf11e0a1b11ae1" ] || fail "$f is not an OLE2 compound document"
done

# Panel pictures: the picture boxes' twips / 15 at 96 dpi, times the screen scale.
while read -r f size; do
  [ -s "$data/$f" ] || continue
  got="$(identify -format '%m %wx%h' "$data/$f" 2>/dev/null)"
  [ "$got" = "JPEG $size" ] || fail "$f is '$got', expected 'JPEG $size'"
done <<'SIZES'
SobreAquestTreball.jpg 401x601
SobreAquestTreball800.jpg 313x470
SobreAquestTreball1152.jpg 451x676
Recomana.jpg 297x613
Recomana800.jpg 232x479
Recomana1152.jpg 334x690
SIZES

# Heading text as it appears on the page: no Markdown marks, typographic apostrophes.
plain() { sed -e 's/{[^}]*}$//' -e 's/\\//g' -e 's/[*_`]//g' -e "s/’/'/g" -e 's/[[:space:]]\+/ /g' -e 's/^ //; s/ $//'; }
for doc in T_Trevalo P_Trevalo G_Trevalo; do
  [ -s "$data/$doc.pdf" ] || continue
  text="$(pdftotext -layout "$data/$doc.pdf" - 2>/dev/null | tr '\n' ' ' | plain)"
  [ -n "$text" ] || { fail "$doc.pdf has no text"; continue; }
  headings=0
  while IFS= read -r heading; do
    headings=$((headings + 1))
    case "$text" in *"$heading"*) ;; *) fail "$doc.pdf lacks the heading '$heading'" ;; esac
  done < <(grep '^# ' "$sources/$doc.md" | sed 's/^# //' | plain)
  ((headings >= 3)) || fail "$doc.md has only $headings top-level headings"
done

if [ -s "$data/Dades.txt" ]; then
  iconv -f UTF-8 -t UTF-8 "$data/Dades.txt" >/dev/null 2>&1 || fail "Dades.txt is not valid UTF-8"
fi

((failures == 0)) || { echo "$failures problem(s) in $data"; exit 1; }
echo "ok: ${#files[@]} files in $data"
