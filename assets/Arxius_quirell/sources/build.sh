#!/usr/bin/env bash
# Converts the classroom documents' Markdown sources (this folder) into the files shipped
# in the data folder (the folder above). The generated files are committed, so building
# the programs never needs this script.
#
# Needs: pandoc, python3, LibreOffice Writer and Impress (soffice), fonts-liberation.
# The figures and screenshots come first: make-figures.sh, take-screenshots.sh.
#   apt-get install pandoc python3 libreoffice-writer libreoffice-impress fonts-liberation
#
# Usage: build.sh [output ...]   e.g. build.sh T_Trevalo.pdf   (no argument: every target)
set -euo pipefail
src="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# No bytecode cache beside the sources.
export PYTHONDONTWRITEBYTECODE=1
out="$(dirname "$src")"

# source                 shipped file (its extension picks the conversion)
targets=(
  "T_Trevalo.md           T_Trevalo.pdf"
  "T_Trevalo_slides.md    T_Trevalo.pps"
  "T_Trevalo_slides.md    T_Trevalo_presentacio.pdf"
  "P_Trevalo.md           P_Trevalo.pdf"
  "P_Trevalo.md           P_Trevalo.odt"
  "P_Trevalo_breu.md      P_Trevalo_breu.pdf"
  "P_Trevalo_breu.md      P_Trevalo_breu.odt"
  "G_Trevalo.md           G_Trevalo.pdf"
  "G_Trevalo.md           G_Trevalo.odt"
  "C_Trevalo.md           C_Trevalo.pdf"
  "C_Trevalo.md           C_Trevalo.odt"
  "A_Trevalo.md           A_Trevalo.pdf"
  "A_Trevalo.md           A_Trevalo.odt"
  "InformExemTrevalo.md   InformExemTrevalo.doc"
  "InformFitxa.md         InformFitxa.doc"
)

for tool in pandoc soffice python3; do
  command -v "$tool" >/dev/null || { echo "build.sh: $tool is missing (see the top of this script)" >&2; exit 1; }
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# A private LibreOffice profile: no clash with a running office or another run of this script.
profile="file://$tmp/profile"

python3 "$src/reference_odt.py" "$tmp/reference.odt"

# soffice <filter> <input>: converts into $tmp/conv and checks that the file came out.
soffice_convert() {
  local filter="$1" input="$2" base
  base="$(basename "${input%.*}")"
  rm -rf "$tmp/conv"
  soffice --headless --norestore "-env:UserInstallation=$profile" \
    --convert-to "$filter" --outdir "$tmp/conv" "$input" >"$tmp/soffice.log" 2>&1 || true
  local made=("$tmp/conv/$base".*)
  if [ ! -s "${made[0]}" ]; then
    cat "$tmp/soffice.log" >&2
    echo "build.sh: LibreOffice did not convert $input with '$filter'" >&2
    exit 1
  fi
  echo "${made[0]}"
}

# Tagged PDF: headings, lists, tables and the pictures' alternative text reach screen readers.
tagged_pdf='pdf:writer_pdf_Export:{"UseTaggedPDF":{"type":"boolean","value":"true"}}'
slides_pdf='pdf:impress_pdf_Export:{"UseTaggedPDF":{"type":"boolean","value":"true"},"ExportNotes":{"type":"boolean","value":"false"}}'

# make_odt <source> <out.odt>: the document in the house style, ready for print.
make_odt() {
  (cd "$src" && pandoc "$1" --from markdown --to odt --resource-path="$src" \
    --reference-doc="$tmp/reference.odt" -o "$2")
  local options=(--alt-from "$src/$1")
  # The test and its tickets: each sheet to photocopy starts a page. (The worksheets run on,
  # so that no page is left half empty.)
  case "$1" in A_Trevalo.md) options+=(--new-page-per-section) ;; esac
  python3 "$src/polish_odt.py" "${options[@]}" "$2"
}

build_one() {
  local source="$1" target="$2" name="${2%.*}" made
  [ -f "$src/$source" ] || { echo "build.sh: missing source $src/$source" >&2; exit 1; }
  echo "$source -> $target"
  case "$source:$target" in
    *_slides.md:*)
      python3 "$src/reference_pptx.py" "$tmp/reference.pptx"
      (cd "$src" && pandoc "$source" --from markdown --to pptx --resource-path="$src" \
        --reference-doc="$tmp/reference.pptx" -o "$tmp/$name.pptx")
      python3 "$src/number_slides.py" "$tmp/$name.pptx"
      local filter
      case "$target" in
        *.pps) filter='pps:MS PowerPoint 97 AutoPlay' ;;
        *.pdf) filter="$slides_pdf" ;;
      esac
      made="$(soffice_convert "$filter" "$tmp/$name.pptx")"
      cp "$made" "$out/$target"
      ;;
    *.pdf | *.doc)
      make_odt "$source" "$tmp/$name.odt"
      local filter
      case "$target" in
        *.pdf) filter="$tagged_pdf" ;;
        *.doc) filter='doc:MS Word 97' ;;
      esac
      made="$(soffice_convert "$filter" "$tmp/$name.odt")"
      cp "$made" "$out/$target"
      ;;
    *.odt)
      make_odt "$source" "$tmp/$name.odt"
      # Saved again by Writer: the file pupils get is one that Writer itself wrote.
      mkdir -p "$tmp/odt"
      mv "$tmp/$name.odt" "$tmp/odt/$name.odt"
      made="$(soffice_convert 'odt:writer8' "$tmp/odt/$name.odt")"
      cp "$made" "$out/$target"
      ;;
    *)
      echo "build.sh: no conversion for $target" >&2
      exit 1
      ;;
  esac
}

wanted=("$@")
built=0
for line in "${targets[@]}"; do
  read -r source target <<<"$line"
  if [ ${#wanted[@]} -gt 0 ]; then
    case " ${wanted[*]} " in *" $target "* | *" $source "*) ;; *) continue ;; esac
  fi
  build_one "$source" "$target"
  built=$((built + 1))
done
[ "$built" -gt 0 ] || { echo "build.sh: no target matches: ${wanted[*]}" >&2; exit 1; }
