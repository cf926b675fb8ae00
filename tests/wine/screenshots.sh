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
client_origin "$registration" 307 264
reg_x=$client_x reg_y=$client_y
fields=(75 110 142 174)
values=("Иванова" "Мария" "Петровна")
for i in 0 1 2; do
    click $((reg_x + 200)) $((reg_y + fields[i]))
    paste "${values[$i]}"
done
click $((reg_x + 200)) $((reg_y + fields[3]))
paste "Ф-101"
shoot "$registration" registration

click $((reg_x + 290)) $((reg_y + 24)) # ?
help=$(wait_for_window "Помощь")
shoot "$help" help
client_origin "$help" 351 273
click $((client_x + 128 + 37)) $((client_y + 232 + 12)) # Закрыть
wait_until_closed "Помощь"

click $((reg_x + 140)) $((reg_y + 228)) # НАЧАТЬ
crossword=$(wait_for_window "Кроcсворд")
sleep 0.8
client_origin "$crossword" 1046 677
cw_x=$client_x cw_y=$client_y
board_x=$((cw_x + 385)) board_y=$cw_y
answer() { # BUTTON_LEFT BUTTON_TOP ANSWER
    click $((board_x + $1 + 12)) $((board_y + $2 + 14))
    click $((cw_x + 4 + 150)) $((cw_y + 586 + 14))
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
