#!/usr/bin/env bash
# Draws the launcher's two panel pictures ("Sobre aquest treball...." and "Recomanacions
# d'ús") from the texts below, at the panels' pixel sizes for the three screen scales, into
# the data folder. The lower right corner stays empty: the "Tancar" button covers it.
#
# Needs: imagemagick, fonts-liberation.
# Usage: make-panels.sh
set -euo pipefail
src="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$(dirname "$src")"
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

about() {
  block I "Quirell d'ordinador per entendre la química"
  block P "Quirell obre Trevalo, un model per a les classes de química de secundària (12 a 16 anys) que mostra els canvis d'estat segons la teoria cineticomolecular: una substància feta de partícules passa de sòlid a líquid i a gas, i torna enrere, segons la temperatura que triem."
  block H "Què hi trobareu"
  block B "Trevalo: la simulació, amb eines per canviar el nombre i la mida de les partícules, congelar la imatge i marcar-ne algunes."
  block B "Al menú «Finestra» de Trevalo: la presentació, la introducció teòrica, les propostes de treball i la guia didàctica."
  block B "Al menú «Arxiu»: un document de notes, un exemple d'informe i una fitxa d'informe per emplenar."
  block H "Versió"
  block P "Quirell 1.0"
  block H "Llicències"
  block P "Programes: llicència pública general GNU, versió 3 o posterior (GPL-3.0-or-later)."
  block P "Material didàctic (documents, fitxes i imatges): Creative Commons Reconeixement-CompartirIgual 4.0 (CC BY-SA 4.0)."
  block S "Obra del projecte Quirell. Vegeu LICENSE i Arxius_quirell/LLICENCIA.txt."
}

advice() {
  block H "Pantalla"
  block P "Pensat per a una pantalla de 1024 × 768 píxels. També s'adapta a pantalles de 800 i de 1152 píxels d'amplada."
  block H "Nombre de partícules"
  block P "En començar, Quirell mesura quantes partícules pot moure l'ordinador amb fluïdesa; Trevalo en fa servir aquest nombre. Es pot canviar, amb el sòlid, a «Eines» > «Nombre de partícules»."
  block H "Començar"
  block P "Feu clic a «Trevalo» per obrir la simulació."
  block H "Ratolí i teclat"
  block B "La barra de temperatura: les fletxes, també les del teclat, la mouen d'1 en 1; un clic a la barra o Re Pàg i Av Pàg, de 10 en 10."
  block B "Alt i la lletra subratllada obren els menús (Alt+A, Alt+C, Alt+E, Alt+F, Alt+J)."
  block B "Ctrl+A i Ctrl+D fan les partícules una mica més grosses o més petites."
  block H "Informes"
  block P "Abans d'escriure, deseu la fitxa o l'exemple amb un altre nom: l'original quedarà intacte per a una altra vegada."
}

# Panel sizes: the picture boxes' twips / 15 at 96 dpi, times the screen scale.
content=about
panel SobreAquestTreball.jpg 401 601 1 "Sobre aquest treball" 40
panel SobreAquestTreball800.jpg 313 470 0.78125 "Sobre aquest treball" 40
panel SobreAquestTreball1152.jpg 451 676 1.125 "Sobre aquest treball" 40
content=advice
panel Recomana.jpg 297 613 1 "Recomanacions d'ús" 36
panel Recomana800.jpg 232 479 0.78125 "Recomanacions d'ús" 36
panel Recomana1152.jpg 334 690 1.125 "Recomanacions d'ús" 36
