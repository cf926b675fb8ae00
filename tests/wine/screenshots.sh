#!/usr/bin/env bash
# Takes a picture of each window of the Windows program under Wine with Russian settings:
# docs/screenshots/windows/*.png, the same scenes as the Linux pictures beside them.
#
#     screenshots.sh vitamin-crossword.exe OUTPUT_DIR
set -euo pipefail
exe=$1
out=$2
source "$(dirname "$0")/wine-session.sh"
mkdir -p "$out"

shoot() { # WINDOW_ID NAME
    sleep 0.6
    import -window "$1" "$out/$2.png"
    echo "screenshots: $out/$2.png"
}

start_wine
run_program "$exe"
registration=$(wait_for_window "^ $")
sleep 1
form_origin "$registration" trainer/loadFRM.cpp
reg_x=$client_x reg_y=$client_y
values=("Иванова" "Мария" "Петровна" "Ф-101")
for i in 1 2 3 4; do
    click_control trainer/loadFRM.cpp "Edit$i"
    paste "${values[$((i - 1))]}"
done
shoot "$registration" registration

click $((reg_x + 290)) $((reg_y + 24)) # ?
help=$(wait_for_window "Помощь")
shoot "$help" help
client_origin "$help" 351 273
click $((client_x + 128 + 37)) $((client_y + 232 + 12)) # Закрыть
wait_until_closed "Помощь"

control_centre trainer/loadFRM.cpp Panel1
click $((reg_x + centre_x)) $((reg_y + centre_y)) # НАЧАТЬ
crossword=$(wait_for_window "Кроcсворд")
sleep 0.8
form_origin "$crossword" trainer/PrimFRM.cpp
cw_x=$client_x cw_y=$client_y
control_centre trainer/PrimFRM.cpp Edit2
answer_x=$((cw_x + centre_x)) answer_y=$((cw_y + centre_y))
board_x=$((cw_x + 385)) board_y=$cw_y
answer() { # BUTTON_LEFT BUTTON_TOP ANSWER
    click $((board_x + $1 + 12)) $((board_y + $2 + 14))
    click "$answer_x" "$answer_y"
    paste "$3"
    xdotool key Return
    sleep 0.5
}
answer 48 356 "цианокобаламин" # 2
answer 342 85 "рахит"          # 10
answer 101 285 "витамины"      # 1
answer 193 460 "цинга"         # 8
answer 22 426 "тиамин"         # 4
click $((board_x + 272 + 12)) $((board_y + 81 + 14)) # 7, chosen and not yet answered
shoot "$crossword" crossword

click $((cw_x + 176 + 30)) $((cw_y + 627 + 12)) # Результат
result=$(wait_for_window "Результат")
shoot "$result" result
client_origin "$result" 329 273
click $((client_x + 128 + 37)) $((client_y + 232 + 12)) # Закрыть
wait_until_closed "Результат"

click $((cw_x + 302 + 12)) $((cw_y + 481 + 16)) # ?
instruction=$(wait_for_window "Инструкция")
shoot "$instruction" instruction
client_origin "$instruction" 580 477
click $((client_x + 248 + 37)) $((client_y + 440 + 12)) # Закрыть
wait_until_closed "Инструкция"

xdotool mousemove $((board_x + 100)) $((board_y + 300))
xdotool key alt+F4
wait_for_exit
