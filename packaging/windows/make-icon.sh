#!/usr/bin/env bash
# Redraws vitamin-crossword.ico from the same shapes as ../vitamin-crossword.svg (ImageMagick here
# cannot read SVG): a crossword corner with "В" and a capsule, at 256, 48, 32 and 16 pixels.
set -euo pipefail
cd "$(dirname "$0")"
font=$(fc-match -f '%{file}' 'DejaVu Sans:bold')
draw=(
    -fill '#c0dcc0' -stroke '#5a7a5a' -strokewidth 8 -draw 'roundrectangle 8,8 248,248 32,32'
    -fill white -stroke '#5a7a5a' -strokewidth 6
    -draw 'rectangle 40,40 96,96' -draw 'rectangle 96,40 152,96' -draw 'rectangle 152,40 208,96'
    -draw 'rectangle 96,96 152,152' -draw 'rectangle 96,152 152,208'
    -stroke none -fill '#000080' -font "$font" -pointsize 44 -gravity NorthWest
    -draw 'text 108,42 "В"'
    -draw 'translate 176,184 rotate -35 fill #c81e28 roundrectangle -56,-24 56,24 24,24'
    -draw 'translate 176,184 rotate -35 fill #fadc3c roundrectangle 0,-24 56,24 24,24 rectangle 0,-24 24,24'
)
convert -size 256x256 xc:none "${draw[@]}" big.png
convert big.png \( -clone 0 -resize 48x48 \) \( -clone 0 -resize 32x32 \) \( -clone 0 -resize 16x16 \) \
    vitamin-crossword.ico
rm big.png
