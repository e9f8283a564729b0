#!/usr/bin/env bash
# Draws the launcher's two panel pictures ("Sobre aquest treball...." and "Recomanacions
# d'ús") from their titles and texts in launcher/box/texts.h, at the panels' pixel sizes
# for the three screen scales, into the data folder. The lower right corner stays empty: the "Tancar" button covers it.
# With a language, the texts come from its catalogue (po/LANG.po) and the pictures go into
# the data folder's LANG/ folder, where the launcher looks first when it runs in LANG.
#
# Needs: imagemagick, fonts-liberation, python3.
# Usage: make-panels.sh [LANG]
set -euo pipefail
src="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$(dirname "$src")"
language="${1:-}"
if [ -n "$language" ]; then
  out="$out/$language"
  mkdir -p "$out"
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

ink='#1a2a5a' accent='#0000c0' paper='#f3f8ff' band='#0000a0' particle='#00a0ff' rim='#0000ff'

# Pixel size of a length given in pixels at scale 1.
px() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }
# Font sizes keep their fraction, so that the text wraps alike at every scale.
pt() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%.3f", v * s }'; }

# block <kind> <text>: one rendered piece of the column, appended to the list.
blocks=()
block() {
  local kind="$1" text="$2" font=Liberation-Sans size=13 colour="$ink" indent=0 gap=3
  case "$kind" in
    H) font=Liberation-Sans-Bold size=15 colour="$accent" gap=7 ;;
    P) ;;
    B) indent=11 text="$text" ;;
    S) size=12 gap=6 ;;
    I) font=Liberation-Sans-Italic size=13 colour="$accent" gap=6 ;;
  esac
  local n=${#blocks[@]} w=$((inner - $(px $indent)))
  convert -background none -fill "$colour" -font "$font" -pointsize "$(pt $size)" \
    -interline-spacing "$(px 1)" -size "${w}x" caption:"$text" \
    -gravity northwest -splice "$(px $indent)x$(px $gap)" "$tmp/b$n.png"
  if [ "$kind" = B ]; then
    # The bullet: a small particle at the first line.
    local r
    r="$(px 3)"
    convert "$tmp/b$n.png" -fill "$particle" -stroke "$rim" -strokewidth 1 \
      -draw "circle $(px 4),$(($(px $gap) + $(px 8))) $(px 4),$(($(px $gap) + $(px 8) - r))" "$tmp/b$n.png"
  fi
  blocks+=("$tmp/b$n.png")
}

# panel <file> <width> <height> <scale> <title> <free corner height>; the blocks come
# from the function named by $content.
panel() {
  local file="$1" width="$2" height="$3" title="$5" corner="$6"
  scale="$4"
  local margin band_h
  margin="$(px 12)" band_h="$(px 44)"
  inner=$((width - 2 * margin))
  blocks=()
  "$content"
  convert -background none "${blocks[@]}" -append "$tmp/column.png"
  local used limit
  used="$(identify -format %h "$tmp/column.png")"
  limit=$((height - band_h - margin - $(px "$corner")))
  if ((used > limit)); then
    echo "make-panels.sh: the text of $file needs $used pixels, $limit are free" >&2
    exit 1
  fi
  # Three little groups of particles in the title band: solid, liquid, gas.
  local d r x0 y0 draw=""
  r="$(px 3)" d="$(px 6.5)" x0=$((width - $(px 84))) y0="$(px 13)"
  for i in 0 1 2; do for j in 0 1 2; do
    draw+=" circle $((x0 + i * d)),$((y0 + j * d)) $((x0 + i * d + r)),$((y0 + j * d))"
  done; done
  for p in "0 16" "7 13" "12 19" "3 23" "9 25" "15 26" "19 23"; do
    read -r a b <<<"$p"
    draw+=" circle $((x0 + $(px 26) + $(px "$a"))),$(($(px 2) + $(px "$b"))) $((x0 + $(px 26) + $(px "$a") + r)),$(($(px 2) + $(px "$b")))"
  done
  for p in "52 6" "62 18" "56 30" "69 8" "66 31"; do
    read -r a b <<<"$p"
    draw+=" circle $((x0 + $(px "$a") - $(px 4))),$(($(px 3) + $(px "$b"))) $((x0 + $(px "$a") - $(px 4) + r)),$(($(px 3) + $(px "$b")))"
  done
  convert -size "${width}x${height}" "xc:$paper" \
    -fill "$band" -draw "rectangle 0,0 $((width - 1)),$((band_h - 1))" \
    -fill "$particle" -stroke white -strokewidth 1 -draw "$draw" -stroke none \
    -fill white -font Liberation-Sans-Bold -pointsize "$(pt 17)" \
    -gravity northwest -annotate "+${margin}+$(px 12)" "$title" \
    "$tmp/column.png" -geometry "+${margin}+$((band_h + $(px 2)))" -composite \
    -fill none -stroke "$band" -strokewidth 1 -draw "rectangle 0,0 $((width - 1)),$((height - 1))" \
    -quality 92 -sampling-factor 1x1 "$out/$file"
  echo "$file: ${width}x${height}, text $used of $limit pixels"
}

# One panel's blocks from the launcher's texts (launcher/box/texts.h), where the launcher
# reads them for a screen reader too: a kind, a tab and the text, one block per line.
texts="$src/../../../launcher/box/texts.h"
po="$src/../../../po"
# The catalogue's translation of a Catalan text, or the text itself.
translate='
import os, sys
sys.path.insert(0, os.environ["PO"])
import catalogues
table = {}
if os.environ["LANGUAGE_CODE"]:
    table = {e["msgid"]: e["msgstr"] for e in catalogues.read_po(os.path.join(os.environ["PO"], os.environ["LANGUAGE_CODE"] + ".po"))
             if e["msgstr"] and "fuzzy" not in e["flags"]}
tr = lambda text: table.get(text, text)
'
panel_blocks() {
  PO="$po" LANGUAGE_CODE="$language" python3 -c "$translate"'
import re
source = open(sys.argv[1], encoding="utf-8").read()
body = re.search(r"PanelBlock %s\[\] = \{\n(.*?)\n\};" % sys.argv[2], source, re.S).group(1)
for kind, text in re.findall(r"\{\x27(\w)\x27, \"((?:[^\"\\]|\\.)*)\"\},", body):
    print(kind + "\t" + tr(text.replace("\\\"", "\"")))
' "$texts" "$1"
}
blocks_of() {
  local kind text
  while IFS=$'\t' read -r kind text; do block "$kind" "$text"; done < <(panel_blocks "$1")
}
title_of() {
  PO="$po" LANGUAGE_CODE="$language" python3 -c "$translate"'
import re
source = open(sys.argv[1], encoding="utf-8").read()
print(tr(re.search(r"%s = \"([^\"]*)\";" % sys.argv[2], source).group(1)))
' "$texts" "$1"
}
about() { blocks_of kAboutPanel; }
advice() { blocks_of kRecommendationsPanel; }

# Panel sizes: the picture boxes' twips / 15 at 96 dpi, times the screen scale.
content=about
about_title="$(title_of kAboutTitle)"
panel SobreAquestTreball.jpg 401 601 1 "$about_title" 40
panel SobreAquestTreball800.jpg 313 470 0.78125 "$about_title" 40
panel SobreAquestTreball1152.jpg 451 676 1.125 "$about_title" 40
content=advice
advice_title="$(title_of kRecommendationsTitle)"
panel Recomana.jpg 297 613 1 "$advice_title" 36
panel Recomana800.jpg 232 479 0.78125 "$advice_title" 36
panel Recomana1152.jpg 334 690 1.125 "$advice_title" 36
