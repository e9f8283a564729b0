#!/usr/bin/env bash
# Every file that the two programs open from the data folder is there and is a genuine file
# of its type; each PDF and each editable copy holds the level-1 headings of its Markdown
# source (so a file that was not regenerated after its source changed shows up too), and no
# page of a PDF ends with a heading; the PDFs are tagged and give every picture of the source
# an alternative text; each question of the test letters its options a) to d) once, in order;
# the sources quote with «», never with straight or curly double quotes.
# Usage: shipped_files.sh <built data folder> <sources folder>
set -uo pipefail
data="$1" sources="$2"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

files=(Dades.txt InformExemTrevalo.doc InformFitxa.doc T_Trevalo.pps T_Trevalo_presentacio.pdf T_Trevalo.pdf
  P_Trevalo.pdf P_Trevalo.odt P_Trevalo_breu.pdf P_Trevalo_breu.odt G_Trevalo.pdf G_Trevalo.odt
  C_Trevalo.pdf C_Trevalo.odt A_Trevalo.pdf A_Trevalo.odt
  SobreAquestTreball.jpg SobreAquestTreball800.jpg SobreAquestTreball1152.jpg
  Recomana.jpg Recomana800.jpg Recomana1152.jpg)
for f in "${files[@]}"; do
  [ -s "$data/$f" ] || fail "$f is missing or empty"
done

signature() { head -c "$2" "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n'; }
pdfs=(T_Trevalo P_Trevalo P_Trevalo_breu G_Trevalo C_Trevalo A_Trevalo)
for doc in "${pdfs[@]}" T_Trevalo_presentacio; do
  f="$doc.pdf"
  [ -s "$data/$f" ] || continue
  [ "$(signature "$data/$f" 5)" = "255044462d" ] || fail "$f does not start with %PDF-"
  pdfinfo "$data/$f" >/dev/null 2>&1 || fail "$f does not open"
done
# The editable copies: an ODF text document whose XML parses and that holds the same
# sections as the PDF.
declare -A odt_text
for doc in P_Trevalo P_Trevalo_breu G_Trevalo C_Trevalo A_Trevalo; do
  [ -s "$data/$doc.odt" ] || continue
  odt_text[$doc]="$(python3 - "$data/$doc.odt" <<'PY' 2>&1
import sys, zipfile, xml.etree.ElementTree as ET
with zipfile.ZipFile(sys.argv[1]) as z:
    first = z.infolist()[0]
    if first.filename != "mimetype" or z.read("mimetype") != b"application/vnd.oasis.opendocument.text":
        sys.exit("not an ODF text document")
    print(" ".join(" ".join(ET.fromstring(z.read("content.xml")).itertext()).split()))
PY
  )" || fail "$doc.odt: ${odt_text[$doc]}"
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
for doc in "${pdfs[@]}"; do
  [ -s "$data/$doc.pdf" ] || continue
  text="$(pdftotext -layout "$data/$doc.pdf" - 2>/dev/null | tr '\n' ' ' | plain)"
  [ -n "$text" ] || { fail "$doc.pdf has no text"; continue; }
  headings=0
  while IFS= read -r heading; do
    headings=$((headings + 1))
    case "$text" in *"$heading"*) ;; *) fail "$doc.pdf lacks the heading '$heading'" ;; esac
    if [ -n "${odt_text[$doc]:-}" ]; then
      case "$(plain <<<"${odt_text[$doc]}")" in *"$heading"*) ;; *) fail "$doc.odt lacks the heading '$heading'" ;; esac
    fi
  done < <(grep '^# ' "$sources/$doc.md" | sed 's/^# //' | plain)
  ((headings >= 2)) || fail "$doc.md has only $headings top-level headings"

  # No page ends with a heading (of any level) or a bold run-in heading ("Passos."): the
  # page's last line of text above the footer must not be the end of one. (The footer may
  # come out on the same line as the last one of the page.)
  mapfile -t ends < <({
    grep -E '^#{1,3} ' "$sources/$doc.md" | sed -E 's/^#+ //'
    grep -E '^\*\*[^*]+\.\*\*$' "$sources/$doc.md"
  } | plain | sort -u)
  pages="$(pdfinfo "$data/$doc.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')"
  for ((page = 1; page <= ${pages:-0}; page++)); do
    last="$(pdftotext -f "$page" -l "$page" "$data/$doc.pdf" - 2>/dev/null |
      sed 's/Material didàctic del projecte Quirell.*$//' | tr -d '\f' | grep -v '^[[:space:]]*$' |
      tail -n 1 | plain)"
    ((${#last} >= 6)) || continue
    for heading in "${ends[@]}"; do
      case "$heading" in *"$last") fail "$doc.pdf: page $page ends with the heading '$heading'" && break ;; esac
    done
  done
done

# Tagged PDFs, with an alternative text for each picture of the source (and the slides'
# pictures too).
for doc in "${pdfs[@]}" T_Trevalo_presentacio; do
  [ -s "$data/$doc.pdf" ] || continue
  md="$sources/$doc.md"
  [ "$doc" = T_Trevalo_presentacio ] && md="$sources/T_Trevalo_slides.md"
  problem="$(python3 - "$data/$doc.pdf" "$md" <<'PY'
import re, sys, zlib
pdf = open(sys.argv[1], "rb").read()
# Structure elements may sit in compressed object streams: read those too.
parts = [pdf]
for m in re.finditer(rb"stream\r?\n(.*?)\r?\nendstream", pdf, re.S):
    try:
        parts.append(zlib.decompress(m.group(1)))
    except zlib.error:
        pass
text = b"\n".join(parts)
if b"/StructTreeRoot" not in text or b"/MarkInfo" not in text:
    sys.exit("is not a tagged PDF")
pictures = len(re.findall(r"!\[[^\]]*\]\(", open(sys.argv[2], encoding="utf-8").read()))
described = len(re.findall(rb"/Figure\b", text)) and len(re.findall(rb"/Alt\s*[(<]", text))
if described < pictures:
    sys.exit(f"describes {described} of its {pictures} pictures")
PY
  )" || fail "$doc.pdf $problem"
done

# The test: each of the multiple-choice questions letters its four options once, in order,
# as printed.
if [ -s "$data/A_Trevalo.pdf" ]; then
  problem="$(pdftotext "$data/A_Trevalo.pdf" - 2>/dev/null | python3 -c '
import re, sys
text = sys.stdin.read()
test = text.split("Tiquets de sortida")[0]
questions = re.split(r"(?m)^\s*(\d+)\.\s", test)
seen = 0
for number, body in zip(questions[1::2], questions[2::2]):
    if not 1 <= int(number) <= 9:
        continue
    seen += 1
    letters = re.findall(r"(?<![\w])([a-d])\)", body)
    if letters != ["a", "b", "c", "d"]:
        print(f"question {number} letters its options {letters}")
if seen != 9:
    print(f"{seen} multiple-choice questions found, 9 expected")
')"
  [ -z "$problem" ] || fail "A_Trevalo.pdf: $problem"
fi

# Quotes in the sources' prose: «», never "…" or “…”. Front matter, code and raw blocks,
# attribute braces and a picture's path and title are not prose.
for md in "$sources"/*.md; do
  bad="$(awk 'NR == 1 && /^---$/ { front = 1; next }
              front && /^---$/ { front = 0; next }
              front { next }
              /^```/ { fence = !fence; next }
              fence { next }
              { gsub(/`[^`]*`/, ""); gsub(/\{[^}]*\}/, ""); gsub(/\]\([^)]*\)/, "]"); printf "%d: %s\n", NR, $0 }' "$md" |
    grep -F -e '"' -e '“' -e '”')"
  [ -z "$bad" ] || fail "$(basename "$md") quotes with \" or “”: $(head -n 3 <<<"$bad")"
  grep -q '«' "$md" || fail "$(basename "$md") has no «» quotes at all"
done

if [ -s "$data/Dades.txt" ]; then
  iconv -f UTF-8 -t UTF-8 "$data/Dades.txt" >/dev/null 2>&1 || fail "Dades.txt is not valid UTF-8"
fi

((failures == 0)) || { echo "$failures problem(s) in $data"; exit 1; }
echo "ok: ${#files[@]} files in $data"
