#!/bin/sh
# Renders the hicolor PNGs from the two SVGs next to this script. The PNGs are committed,
# so a build needs no converter; run this again after changing an SVG.
# Needs rsvg-convert (librsvg2-bin).
set -eu
here=$(cd "$(dirname -- "$0")" && pwd)
for name in quirell trevalo; do
  for size in 16 22 24 32 48 64 128 256; do
    dir="$here/hicolor/${size}x${size}/apps"
    mkdir -p "$dir"
    rsvg-convert -w "$size" -h "$size" "$here/$name.svg" -o "$dir/$name.png"
  done
done
