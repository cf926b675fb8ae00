#!/usr/bin/env bash
# One whole attempt with the Windows program under Wine, Russian settings and real X input:
# the registration window at its place, a registration, right and wrong answers, "Результат",
# closing the crossword window with Alt+F4; then the journal's bytes in C:\Pelmoras\Reestr.dat.
# The registration and result windows, tool windows, keep a taskbar button and an Alt+Tab entry.
#
#     attempt.sh vitamin-crossword.exe
set -euo pipefail
exe=$1
source "$(dirname "$0")/wine-session.sh"

start_wine
run_program "$exe"

# The registration window: its frame where the form says, 307 x 264 inside. (Under Wine Qt places
# the frame of this tool window 4 pixels left of where it asked: Qt reckons the frame's left edge
# differently from how Wine draws it.) A tool window, it keeps a taskbar button all the same.
registration=$(wait_for_window "^ $")
sleep 0.5
form_origin "$registration" trainer/loadFRM.cpp
[ "$window_y" -eq "$form_top" ] && [ "$window_x" -ge $((form_left - 4)) ] &&
    [ "$window_x" -le "$form_left" ] ||
    fail "the registration window stands at $window_x,$window_y instead of $form_left,$form_top"
has_taskbar_entry "$registration" registration
register_student

crossword=$(wait_for_window "Кроcсворд")
sleep 0.8
form_origin "$crossword" trainer/PrimFRM.cpp
board_x=$((client_x + 385)) board_y=$client_y

answer() { # BUTTON_LEFT BUTTON_TOP ANSWER: choose a question by its number button and answer it
    click $((board_x + $1 + 12)) $((board_y + $2 + 14))
    click_control trainer/PrimFRM.cpp Edit2 # the answer field
    paste "$3"
    xdotool key Return
    sleep 0.5
}
answer 342 85 "рахит"   # 10
answer 22 426 "тиамин"  # 4
answer 193 460 "ошибка" # 8, wrong
wait_for_window "vitamin-crossword" >/dev/null
xdotool key Return
wait_until_closed "vitamin-crossword"

# The result window works beside the modal crossword window.
click $((client_x + 176 + 30)) $((client_y + 627 + 12)) # Результат
result=$(wait_for_window "Результат")
sleep 0.3
client_origin "$result" 329 273
has_taskbar_entry "$result" result
click $((client_x + 128 + 37)) $((client_y + 232 + 12)) # its Закрыть
wait_until_closed "Результат"

xdotool mousemove $((board_x + 100)) $((board_y + 300)) # over the crossword window
xdotool key alt+F4
wait_for_exit

expect_one_attempt "$WINEPREFIX/drive_c/Pelmoras/Reestr.dat"
echo "attempt.sh: under Wine the journal holds the expected seven lines"
