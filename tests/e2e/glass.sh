#!/usr/bin/env bash
# The hottest gas at 2:1 with 343 particles, in a real window: over a few thousand ticks,
# no particle shows over the background below the floor, beside the well. The screenshots
# are taken as fast as they come while the gas runs.
#
# The region is found in the first screenshot: the rows below the vessel's lowest edge,
# less, in each row, the well's extent there (everything that is not Caja's background or
# a particle). A particle pixel is one with little red: the particles' blues, where the
# background and every face of the vessel and the well are pale or warm.
# Usage: glass.sh <dist folder> [ticks]
source "$(dirname "$0")/lib.bash"
ticks_wanted="${2:-4000}"
x_session
copy_shipped "$1"
start_trevalo_reporting
win="$(wait_for 10 "window 'Trevalo'" window_named Trevalo)"
shots="${E2E_SHOTS:-$work}"

rate() { report_field "$log" rates "$1" || true; }
reports() { grep -c '^rates:' "$log" || true; }
in_state() { [ "$(rate state)" = "$1" ]; }

# "Eines" > "Diàmetre" > "2:1", then the hottest value. The keys are sent again if the
# window did not have the focus yet.
fill="rgb($(wait_for 10 "Trevalo's colours" report_field "$log" colours fill))"
fill_pixels() { # the pixels of the particles' fill colour in the window
  import -window "$win" "$work/now.png" &&
    convert "$work/now.png" -alpha off -fill white +opaque "$fill" -fill black \
      -opaque "$fill" -negate -format '%[fx:round(mean*w*h)]' info:
}
wait_for 10 "a first rate report" eval '[ "$(reports)" -gt 0 ]'
before="$(fill_pixels)"
bigger() { [ "$(fill_pixels)" -gt $((before * 3 / 2)) ]; }
for try in 1 2 3; do
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers --delay 150 alt+e Down Right Down Down Down Return
  wait_for 5 "bigger particles after 2:1" bigger && break
  [ "$try" -lt 3 ] || { cp "$work/now.png" "$shots/glass-no-2to1.png"; exit 1; }
  xdotool key Escape Escape
done
echo "value 1" >&3
wait_for 10 "the gas" in_state G
interval="$(rate interval)"
[ "$interval" = 1 ] || { echo "FAIL the gas runs at interval $interval, not 1"; exit 1; }

# The region, from the first screenshot of the gas: a mask as large as the screen.
screenshot "$work/first.png"
read -r screen_w screen_h <<<"$(identify -format '%w %h' "$work/first.png")"
convert "$work/first.png" -alpha off -depth 8 txt:- |
  awk -v W="$screen_w" -v H="$screen_h" -v out="$work/mask.pgm" '
  NR == 1 { next }
  {
    split($1, p, /[,:]/); x = p[1]; y = p[2]; c = $3
    if (c == "#FF32C8") { # an edge of the vessel
      if (y > low) low = y
      if (minp == "" || x < minp) minp = x
      if (x > maxp) maxp = x
    }
    colour[x, y] = c
  }
  END {
    # Below the vessel: from two rows under its lowest edge to the bottom of its well.
    top = low + 2
    bottom = 0
    for (y = top; y < H; y++) {
      lo[y] = ""; hi[y] = ""
      for (x = minp; x <= maxp; x++) {
        c = colour[x, y]
        # The edges and faces of the well are warm; a particle is blue.
        if (c != "#DCFFFF" && substr(c, 2, 2) >= "C0") {
          if (lo[y] == "") lo[y] = x
          hi[y] = x
          bottom = y
        }
      }
    }
    print "P2", W, H, 255 > out
    for (y = 0; y < H; y++) {
      line = ""
      for (x = 0; x < W; x++) {
        v = 0
        if (y >= top && y <= bottom + 2 && x >= minp && x <= maxp && colour[x, y] == "#DCFFFF" &&
            (lo[y] == "" || x < lo[y] - 1 || x > hi[y] + 1)) v = 255
        line = line (x ? " " : "") v
      }
      print line > out
    }
    printf "region: rows %d to %d, columns %d to %d\n", top, bottom + 2, minp, maxp
  }'
convert "$work/mask.pgm" "$work/mask.png"
region_pixels="$(convert "$work/mask.png" -format '%[fx:mean*w*h]' info:)"
echo "background pixels watched: $region_pixels"
awk -v n="$region_pixels" 'BEGIN { exit !(n > 1000) }' || { echo "FAIL no background found below the floor"; exit 1; }

# Particle pixels over that background in one screenshot.
outside_in() {
  convert "$1" -alpha off -channel R -separate +channel -negate -threshold 50% "$work/mask.png" \
    -compose Multiply -composite -format '%[fx:round(mean*w*h)]' info:
}
total_ticks=0
count=0
bad=0
seen_reports="$(reports)"
while [ "$total_ticks" -lt "$ticks_wanted" ]; do
  screenshot "$work/shot.png"
  count=$((count + 1))
  n="$(outside_in "$work/shot.png")"
  if [ "$n" -gt 0 ]; then
    bad=$((bad + 1))
    [ "$bad" -le 5 ] && cp "$work/shot.png" "$shots/glass-outside-$bad.png"
  fi
  now="$(reports)"
  if [ "$now" -gt "$seen_reports" ]; then
    total_ticks=$((total_ticks + $(rate ticks | cut -d. -f1)))
    seen_reports="$now"
  fi
  in_state G || { echo "FAIL the gas left its state"; exit 1; }
done
cp "$work/shot.png" "$shots/trevalo-glass.png"
echo "$count screenshots over about $total_ticks ticks; $bad show a particle below the floor" \
  "beside the well"
[ "$bad" -eq 0 ] || { echo "FAIL particles outside the glass (see $shots/glass-outside-*.png)"; exit 1; }
echo "ok"
