#!/usr/bin/env bash
# Quirell's menu on screens of every size and shape, each on an X server of its own at
# once: the layout keeps its proportions and fills the client area across or down, and
# the water covers the rest, with no bare window colour left.
# Usage: launcher_screens.sh <dist folder> [WIDTHxHEIGHT …]
source "$(dirname "$0")/lib.bash"
dist="$1"
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(800x600 1024x768 1366x768 1920x1080 1080x1920 3840x2160)
copy_shipped "$dist"
shots="${E2E_SHOTS:-$work}"
caption="Quirell d'ordinador per entendre la química"
cd "$work/dist"

displays=()
for size in "${sizes[@]}"; do
  x_session "$size"
  displays+=("$DISPLAY")
  mkdir -m 700 "$work/runtime-$size"
  XDG_RUNTIME_DIR="$work/runtime-$size" QUIRELL_GEOMETRY=1 ./Quirell >"$work/quirell-$size.log" 2>&1 &
  pids+=($!)
done

# The last report of a part: WxH+X+Y.
part() { grep '^quirell: ' "$work/quirell-$1.log" | tail -n1 | awk -v n="$2" '{ for (i = 2; i < NF; i += 2) if ($i == n) print $(i + 1) }' | grep .; }
# check <size>: the layout's places at the magnification the box shows, within 2 pixels,
# and the layout filling the client area in one dimension.
check() {
  awk -v size="$1" -v client="$2" -v box="$3" -v title="$4" -v end="$5" -v about="$6" 'BEGIN {
    split(size, sz, "x"); w = sz[1] * 15
    s = w > 16000 ? 1.125 : (w < 14000 ? 0.78125 : 1)
    split(client, c, /[x+]/); split(box, b, /[x+]/); split(title, t, /[x+]/)
    split(end, e, /[x+]/); split(about, a, /[x+]/)
    tpp = 3400 * s / b[1]
    fill = 15360 * s / tpp / c[1]; down = 9600 * s / tpp / c[2]; if (down > fill) fill = down
    bad = ""
    if (fill < 0.985 || fill > 1.01) bad = bad " fills " fill " of the client area"
    if (sz[1] <= 1152 && sz[1] > sz[2] && (tpp < 14.9 || tpp > 15.1)) bad = bad " magnified at a reference size"
    near(t[3] - c[3], 2000 * s / tpp, "title left"); near(t[4] - c[4], 2000 * s / tpp, "title top")
    near(e[4] - c[4], 8400 * s / tpp, "end top"); near(b[3] - c[3], 11200 * s / tpp, "box left")
    near(b[4] - c[4], 400 * s / tpp, "box top"); near(a[1], 6015 * s / tpp, "about panel width")
    near(a[3] - c[3], 5550 * s / tpp, "about panel left")
    if (bad != "") { print size ":" bad; exit 1 }
    printf "%s: %.2f twips a pixel at scale %s, %.1f%% of the client area filled\n", size, tpp, s, fill * 100
  }
  function near(got, want, what) { if (got - want > 2.5 || want - got > 2.5) bad = bad " " what " " got " (not " want ")" }'
}

status=0
for i in "${!sizes[@]}"; do
  size="${sizes[$i]}"
  export DISPLAY="${displays[$i]}"
  # The menu reports once it shows; the calibration window, of the same caption, then hides.
  reported() { part "$size" client >/dev/null; }
  wait_for 90 "the menu at $size" reported || { cat "$work/quirell-$size.log"; exit 1; }
  only_menu() { [ "$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | wc -l)" -eq 1 ]; }
  wait_for 10 "the calibration window hidden at $size" only_menu
  menu="$(window_named "$caption")"
  # Maximised and laid out: two reports in a row alike, a quarter of a second apart.
  settled() {
    local a
    a="$(grep '^quirell: ' "$work/quirell-$size.log" | tail -n1)"
    [ -n "$a" ] && sleep 0.6 && [ "$a" = "$(grep '^quirell: ' "$work/quirell-$size.log" | tail -n1)" ]
  }
  wait_for 20 "a settled layout at $size" settled
  check "$size" "$(part "$size" client)" "$(part "$size" box)" "$(part "$size" title)" \
    "$(part "$size" end)" "$(part "$size" about)" || status=1
  shot="$shots/launcher-screen-$size.png"
  import -window "$menu" "$shot"
  bare="$(convert "$shot" -alpha off -fill black +opaque 'rgb(192,192,255)' -fill white \
    -opaque 'rgb(192,192,255)' -format '%[fx:round(mean*w*h)]' info:)"
  if [ "${bare%.*}" -gt 0 ]; then
    echo "$size: $bare pixels of bare window colour"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "ok"
exit "$status"
