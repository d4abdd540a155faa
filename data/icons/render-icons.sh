#!/usr/bin/env bash
# Renders the PNG sizes of the application icon from its SVG into the
# hicolor tree beside this script. The PNGs are committed, so building and
# packaging need no SVG renderer; run this after changing the SVG.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
name=io.github.quillet.Quillet
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert --width "$size" --height "$size" \
        --output "hicolor/${size}x${size}/apps/$name.png" "hicolor/scalable/apps/$name.svg"
done
