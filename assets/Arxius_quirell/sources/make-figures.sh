#!/usr/bin/env bash
# Draws the diagrams of the theoretical introduction into figures/ (PNG).
# Needs: imagemagick, fonts-liberation.
set -euo pipefail
src="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
fig="$src/figures"
mkdir -p "$fig"
font=Liberation-Sans bold=Liberation-Sans-Bold
fill='#00a0ff' rim='#0000ff' hot='#c00000' cold='#0050c0' ink='#1a2a5a'

# The same 16 particles in each state, drawn inside a box whose top left corner is x,y
# (300 x 220): a change of state keeps every particle.
solid_particles() {
  local x="$1" y="$2" d=""
  for i in $(seq 0 3); do for j in $(seq 0 3); do
    local cx=$((x + 105 + i * 30)) cy=$((y + 75 + j * 30))
    d+=" circle $cx,$cy $((cx + 13)),$cy"
  done; done
  echo "$d"
}
liquid_particles() {
  local x="$1" y="$2" d=""
  local pts="0,150 29,147 58,151 88,148 117,152 146,148 14,124 44,121 73,126 103,122 132,125 161,121 30,97 61,101 91,96 146,99"
  for p in $pts; do
    local px="${p%,*}" py="${p#*,}"
    local cx=$((x + 65 + px)) cy=$((y + py + 10))
    d+=" circle $cx,$cy $((cx + 13)),$cy"
  done
  echo "$d"
}
gas_particles() {
  local x="$1" y="$2" d=""
  local pts="20,30 120,50 210,20 60,110 170,120 250,90 30,180 110,170 230,175 150,80 80,20 260,30 200,150 10,100 130,190 275,150"
  for p in $pts; do
    local px="${p%,*}" py="${p#*,}"
    local cx=$((x + 18 + px)) cy=$((y + 10 + py))
    d+=" circle $cx,$cy $((cx + 13)),$cy"
  done
  echo "$d"
}

# arrow <x1> <y1> <x2> <y2>: a line and its head at the second point, as -draw text.
arrow() {
  awk -v x1="$1" -v y1="$2" -v x2="$3" -v y2="$4" 'BEGIN {
    dx = x2 - x1; dy = y2 - y1; l = sqrt(dx * dx + dy * dy); ux = dx / l; uy = dy / l
    bx = x2 - 26 * ux; by = y2 - 26 * uy
    printf "line %d,%d %d,%d polygon %d,%d %d,%d %d,%d", x1, y1, bx, by, x2, y2,
      bx - 13 * uy, by + 13 * ux, bx + 13 * uy, by - 13 * ux }'
}

# The changes of state between the three states. Cooling arrows are dashed as well as blue,
# so that they still differ from the heating ones in black and white.
sx=60 sy=500 lx=840 ly=500 gx=450 gy=90
convert -size 1200x820 xc:white \
  -stroke '#5a6a9a' -strokewidth 3 -fill '#f3f8ff' \
  -draw "roundrectangle $sx,$sy $((sx + 300)),$((sy + 220)) 18,18" \
  -draw "roundrectangle $lx,$ly $((lx + 300)),$((ly + 220)) 18,18" \
  -draw "roundrectangle $gx,$gy $((gx + 300)),$((gy + 220)) 18,18" \
  -stroke "$rim" -strokewidth 2 -fill "$fill" \
  -draw "$(solid_particles $sx $sy)" -draw "$(liquid_particles $lx $ly)" -draw "$(gas_particles $gx $gy)" \
  -stroke none -fill "$ink" -font "$bold" -pointsize 34 \
  -annotate "+$((sx + 105))+$((sy + 265))" "SÒLID" \
  -annotate "+$((lx + 90))+$((ly + 265))" "LÍQUID" \
  -annotate "+$((gx + 115))+$((gy - 14))" "GAS" \
  -strokewidth 6 \
  -stroke "$hot" -fill "$hot" -draw "$(arrow 380 575 820 575)" \
  -stroke "$cold" -fill "$cold" -draw "stroke-dasharray 18 10 $(arrow 820 650 380 650)" \
  -stroke "$hot" -fill "$hot" -draw "$(arrow 880 490 730 320)" \
  -stroke "$cold" -fill "$cold" -draw "stroke-dasharray 18 10 $(arrow 770 300 920 470)" \
  -stroke "$hot" -fill "$hot" -draw "$(arrow 170 490 420 230)" \
  -stroke "$cold" -fill "$cold" -draw "stroke-dasharray 18 10 $(arrow 450 290 240 490)" \
  -stroke none -font "$font" -pointsize 28 \
  -fill "$hot" -annotate +545+560 "fusió" \
  -fill "$cold" -annotate +500+700 "solidificació" \
  -fill "$hot" -annotate +610+400 "vaporització" -annotate +610+433 "(evaporació," -annotate +610+466 "ebullició)" \
  -fill "$cold" -annotate +880+330 "condensació" \
  -fill "$hot" -annotate +120+300 "sublimació" \
  -fill "$cold" -annotate +345+420 "sublimació" -annotate +345+453 "inversa" \
  -font "$bold" -pointsize 22 \
  -fill "$hot" -annotate +20+30 "→ escalfant: la substància absorbeix energia" \
  -fill "$cold" -annotate +20+60 "- - → refredant: la substància cedeix energia" \
  "$fig/canvis.png"

# Heating curve of water, as a sketch: temperature against time at a steady heating. Its
# shape keeps what matters: the boiling plateau lasts about seven times the melting one,
# and the liquid warms more slowly (a gentler slope) than the ice or the steam.
ox=140 oy=700
convert -size 1200x800 xc:white \
  -stroke "$ink" -strokewidth 4 -fill none \
  -draw "line $ox,$oy 1130,$oy" -draw "line $ox,$oy $ox,60" \
  -fill "$ink" -draw "polygon 1150,$oy 1125,$((oy - 12)) 1125,$((oy + 12))" \
  -draw "polygon $ox,40 $((ox - 12)),65 $((ox + 12)),65" \
  -stroke '#8090b0' -strokewidth 2 -fill none -draw "stroke-dasharray 12 8 line $ox,560 190,560" \
  -draw "stroke-dasharray 12 8 line $ox,200 530,200" \
  -stroke "$hot" -strokewidth 7 -fill none \
  -draw "line 160,632 190,560 line 190,560 250,560 line 250,560 530,200 line 530,200 950,200 line 950,200 985,128" \
  -stroke none -fill "$ink" -font "$font" -pointsize 28 \
  -annotate +1040+745 "temps" -annotate +20+40 "temperatura" \
  -annotate +20+550 "0 °C" -annotate +20+190 "100 °C" \
  -fill "$cold" -font "$bold" -pointsize 24 \
  -annotate +150+680 "gel" -annotate +180+530 "fusió" -annotate +205+605 "gel + aigua" \
  -annotate +400+420 "aigua líquida" -annotate +670+170 "ebullició" -annotate +640+240 "aigua + vapor" \
  -annotate +1000+150 "vapor" \
  -fill "$ink" -font "$font" -pointsize 24 \
  -annotate +560+440 "Mentre dura un canvi d'estat, la temperatura" \
  -annotate +560+472 "no canvia: l'energia que rep la substància" \
  -annotate +560+504 "serveix per separar les partícules." \
  -font "$bold" -annotate +760+60 "Esquema: no està a escala" \
  "$fig/escalfament.png"
# Three empty boxes for pupils to draw the particles of ice, water and steam in.
convert -size 1200x430 xc:white -stroke "$ink" -strokewidth 4 -fill white \
  -draw "roundrectangle 20,20 380,360 16,16" -draw "roundrectangle 420,20 780,360 16,16" \
  -draw "roundrectangle 820,20 1180,360 16,16" \
  -stroke none -fill "$ink" -font "$bold" -pointsize 34 \
  -annotate +105+408 "Gel (sòlid)" -annotate +485+408 "Aigua (líquid)" -annotate +885+408 "Vapor (gas)" \
  "$fig/dibuix.png"
# One empty box for a pupil's drawing.
convert -size 1200x560 xc:white -stroke "$ink" -strokewidth 4 -fill white \
  -draw "roundrectangle 10,10 1190,550 16,16" "$fig/requadre.png"

# For the slides, projected at 1024x768: every label at least 24 pt on the slide. A picture
# in a half-slide column is about 290 pt wide, so one 980 px wide needs labels of 82 px or
# more; a picture alone fills about 280 pt of height, so one 720 px high needs 62 px.
# The three states side by side, with their names.
box() { # box <file> <particles>: one state's box at 300 x 220
  convert -size 300x220 xc:white -stroke '#5a6a9a' -strokewidth 3 -fill '#f3f8ff' \
    -draw "roundrectangle 1,1 298,218 18,18" -stroke "$rim" -strokewidth 2 -fill "$fill" \
    -draw "$2" "$1"
}
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
box "$tmp/s.png" "$(solid_particles -45 -10)"
box "$tmp/l.png" "$(liquid_particles -20 0)"
box "$tmp/g.png" "$(gas_particles -10 0)"
convert -size 980x340 xc:white \
  "$tmp/s.png" -geometry +10+0 -composite "$tmp/l.png" -geometry +340+0 -composite \
  "$tmp/g.png" -geometry +670+0 -composite \
  -fill "$ink" -font "$bold" -pointsize 84 \
  -annotate +50+320 "Sòlid" -annotate +365+320 "Líquid" -annotate +740+320 "Gas" \
  "$fig/estats_diapo.png"
# The heating curve of water, its labels in the same size.
convert -size 1240x720 xc:white \
  -stroke "$ink" -strokewidth 6 -fill none \
  -draw "line 250,640 1200,640" -draw "line 250,640 250,30" \
  -stroke '#8090b0' -strokewidth 3 -draw "stroke-dasharray 14 10 line 250,520 300,520" \
  -draw "stroke-dasharray 14 10 line 250,200 660,200" \
  -stroke "$hot" -strokewidth 10 \
  -draw "line 262,600 300,520 line 300,520 380,520 line 380,520 660,200 line 660,200 1080,200 line 1080,200 1120,110" \
  -stroke none -fill "$ink" -font "$bold" -pointsize 62 \
  -annotate +10+542 "0 °C" -annotate +10+222 "100 °C" -annotate +1000+710 "temps" \
  -fill "$cold" -annotate +258+482 "fusió" -annotate +740+170 "ebullició" \
  -annotate +300+625 "gel" -annotate +560+470 "aigua" -annotate +930+95 "vapor" \
  "$fig/escalfament_diapo.png"
ls -l "$fig"
