#!/usr/bin/env bash
# The Windows program under Wine with the desktop's scale set as Windows sets it (LogPixels): at
# 120 and 144 dpi (125 % and 150 %) the windows keep their size in pixels and stand inside the
# 1280 x 1024 screen with their frames, the crossword window at its 1046 x 677 client size.
# With a folder given, a picture of the crossword and result windows goes there.
#
#     scaling.sh vitamin-crossword.exe DPI [PICTURE_FOLDER]
set -euo pipefail
exe=$1
dpi=$2
pictures=${3:-}
source "$(dirname "$0")/wine-session.sh"

start_wine
for key in 'HKCU\Control Panel\Desktop' \
    'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
        fail "LogPixels could not be set in $key"
done
wineserver --wait
run_program "$exe"

inside_screen() { # WINDOW_ID NAME
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    ((X >= 0 && Y >= 0 && X + WIDTH <= 1280 && Y + HEIGHT <= 1024)) ||
        fail "at $dpi dpi the $2 window ($WIDTH x $HEIGHT at $X,$Y) stands out of the screen"
    echo "scaling.sh: $dpi dpi: $2 window $WIDTH x $HEIGHT at $X,$Y"
}

registration=$(wait_for_window "^ $")
sleep 0.5
inside_screen "$registration" registration
register_student

crossword=$(wait_for_window "Кроcсворд")
sleep 0.8
inside_screen "$crossword" crossword
form_origin "$crossword" trainer/PrimFRM.cpp
# Drawn at the program's own size: Wine's frame is the same few pixels on each side.
eval "$(xdotool getwindowgeometry --shell "$crossword" | grep -E '^(WIDTH|HEIGHT)=')"
((WIDTH - 1046 <= 20 && HEIGHT - 677 <= 60)) ||
    fail "at $dpi dpi the crossword window is $WIDTH x $HEIGHT, not its own size"

click $((client_x + 176 + 30)) $((client_y + 627 + 12)) # Результат
result=$(wait_for_window "Результат")
sleep 0.5
inside_screen "$result" result
if [ -n "$pictures" ]; then
    mkdir -p "$pictures"
    import -window root "$pictures/wine-1280x1024-$dpi.png"
    echo "scaling.sh: $pictures/wine-1280x1024-$dpi.png"
fi
client_origin "$result" 329 273
click $((client_x + 128 + 37)) $((client_y + 232 + 12)) # its Закрыть
wait_until_closed "Результат"
xdotool mousemove $((client_x + 500)) $((client_y + 300))
xdotool key alt+F4
wait_for_exit
