#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG. The PNGs are committed,
# so only whoever changes the SVG needs librsvg2-bin (rsvg-convert).
#   tools/makeicons.sh
set -eu
dir=$(cd "$(dirname "$0")/../packaging/icons" && pwd)
command -v rsvg-convert >/dev/null ||
    { echo "rsvg-convert not found: apt-get install librsvg2-bin" >&2; exit 1; }
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$dir/com.brenmar.VX7310Settings.svg" \
        -o "$dir/${size}x${size}.png"
done
