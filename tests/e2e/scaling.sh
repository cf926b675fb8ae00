#!/usr/bin/env bash
# The program on one screen size and desktop scale, under Xvfb with a window manager (openbox):
# every window it opens must stand inside the screen's work area, frame and title bar included,
# and at a whole scale the board's picture must be drawn in whole pixels, not smoothed. The
# desktop scale is set as desktops do, with Xft.dpi (96 is 100 %, 120 is 125 %, 144 is 150 %).
#
#     scaling.sh PROGRAM SEND_CLOSE WIDTHxHEIGHT DPI [SCREENSHOT_FOLDER]
set -euo pipefail
program=$1
send_close=$2
size=$3
dpi=$4
shots=${5:-}
source "$(dirname "$0")/xsession.sh"

start_display "$size"
echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
start_program "$program"

client_geometry() { # ID: x y width height of the client area on the screen
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

frame_extents() { # ID: left right top bottom, as the window manager frames the window
    local extents _
    for _ in $(seq 50); do
        extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
        [ -n "$extents" ] && break
        sleep 0.1
    done
    [ -n "$extents" ] || fail "the window manager did not frame window $1"
    echo "$extents"
}

read -r area_x area_y area_w area_h _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //' | tr -d ,)

expect_inside() { # ID NAME
    local x y w h left right top bottom
    sleep 0.5
    read -r x y w h < <(client_geometry "$1")
    read -r left right top bottom < <(frame_extents "$1")
    local fx=$((x - left)) fy=$((y - top)) fw=$((w + left + right)) fh=$((h + top + bottom))
    echo "scaling.sh: $size at $dpi dpi: $2 frame ${fw}x${fh}+${fx}+${fy}, client ${w}x${h}"
    ((fx >= area_x && fy >= area_y && fx + fw <= area_x + area_w && fy + fh <= area_y + area_h)) ||
        fail "$2 (frame ${fw}x${fh}+${fx}+${fy}) stands out of the work area ${area_w}x${area_h}+${area_x}+${area_y}"
}

click_in() { # ID X Y: a click at X Y of the window's client area, in design pixels
    xdotool mousemove --window "$1" $(($2 * scale)) $(($3 * scale)) click 1
    sleep 0.5
}

shot() { # NAME
    [ -n "$shots" ] && import -window root "$shots/$size-$dpi-$1.png"
    return 0
}

registration=$(xdotool search --onlyvisible --pid "$program_pid" | head -n 1)
[ -n "$registration" ] || fail "no registration window"
read -r _ _ width _ < <(client_geometry "$registration")
# The program draws at a whole scale: 307 px wide at 1, 614 at 2.
((width % 307 == 0)) || fail "the registration window is $width px wide: not a whole scale"
scale=$((width / 307))
echo "scaling.sh: $size at $dpi dpi: scale $scale"
expect_inside "$registration" registration

# A modal window stays above the window it blocks, also when that window is clicked.
expect_above() { # UPPER LOWER NAME
    local order upper lower
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d , | tr ' ' '\n')
    upper=$(grep -nx "$(printf '0x%x' "$1")" <<<"$order" | cut -d: -f1)
    lower=$(grep -nx "$(printf '0x%x' "$2")" <<<"$order" | cut -d: -f1)
    [ -n "$upper" ] && [ -n "$lower" ] && ((upper > lower)) ||
        fail "$3 went under the window it blocks (bottom to top: $(echo $order))"
}

click_in "$registration" 290 24 # ?
help=$(wait_for_window "Помощь")
expect_inside "$help" help
click_in "$registration" 150 261 # the strip of the registration window below the help window
expect_above "$help" "$registration" "the help window"
click_in "$help" 165 244 # Закрыть
control_centre trainer/loadFRM.cpp Panel1
click_in "$registration" "$centre_x" "$centre_y" # НАЧАТЬ

crossword=$(wait_for_window "Кроcсворд")
expect_inside "$crossword" crossword
read -r cx cy _ _ < <(client_geometry "$crossword")
if ((scale > 1)); then
    # A piece of the picture, drawn at a whole scale, is made of scale x scale blocks of one colour.
    piece="$work/piece.png"
    import -window root -crop "128x128+$((cx + (385 + 2 + 100) * scale))+$((cy + (7 + 200) * scale))" "$piece"
    convert "$piece" -sample "$((100 / scale))%" -sample "$((100 * scale))%" "$work/blocks.png"
    differing=$(compare -metric AE "$piece" "$work/blocks.png" null: 2>&1 || true)
    [ "$differing" = 0 ] || fail "the picture is smoothed at scale $scale: $differing pixels differ from whole blocks"
fi

click_in "$crossword" 314 497 # ?
instruction=$(wait_for_window "Инструкция")
expect_inside "$instruction" instruction
click_in "$crossword" 950 600 # the board beside the instruction window
expect_above "$instruction" "$crossword" "the instruction window"
shot instruction
click_in "$instruction" 285 452 # Закрыть

click_in "$crossword" 206 639 # Результат
result=$(wait_for_window "Результат")
expect_inside "$result" result
click_in "$crossword" 349 600 # ОК without a question: a message
message=$(wait_for_window "vitamin-crossword")
expect_inside "$message" "message box"
shot message
xdotool windowfocus --sync "$message"
xdotool key Return
sleep 0.3

"$send_close" "$crossword"
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end"
program_pid=
echo "scaling.sh: $size at $dpi dpi: every window fits"
