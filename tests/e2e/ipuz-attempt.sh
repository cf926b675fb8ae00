#!/usr/bin/env bash
# A crossword file played to the end against the built program under Xvfb, with real X input:
# start the program with the file, register, choose every entry by its number button on the
# board drawn from the grid and paste its answer, close the crossword window as a window manager
# would, and compare the bytes of the crossword's own journal. The vitamin journal stays unwritten.
# The first entry gets a wrong answer before its right one, which the journal's line of each
# question's outcome tells.
#
# Given the viewer, the student plays the crossword a second time (a wrong answer again, the last
# entry left unsolved), and the viewer's question statistics and grade sheet show both attempts.
#
#     ipuz-attempt.sh PROGRAM SEND_CLOSE CROSSWORD.ipuz|CROSSWORD.puz [VIEWER]
set -euo pipefail
program=$1
send_close=$2
crossword_file=$3
viewer=${4-}
here=$(dirname "$0")
source "$here/xsession.sh"

read_crossword_file "$crossword_file"
# The journal is named after the file; the examples' names need none of the replacements.
journal_name="$(basename "${crossword_file%.*}").dat"

# The answer field, relative to the crossword window's client area, as in the vitamin window.
answer_x=$((4 + 150)) answer_y=$((586 + 14))

client_origin() { # WINDOW_ID: screen x y of the window's client area
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        END {print x, y}'
}

# start_session runs its argument in the background; a function that execs the program keeps
# $program_pid the program's own.
play_file() { exec "$program" "$crossword_file"; }

wait_gone() { # WINDOW_ID
    for _ in $(seq 50); do
        xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "window $1 stayed"
}

play_once() { # ATTEMPT: 1 solves every entry; 2 leaves the last one unsolved
    local registration crossword title_pattern number entry row column direction answer x y message
    registration=$(xdotool search --onlyvisible --pid "$program_pid" | head -n 1)
    [ -n "$registration" ] || fail "no registration window"
    type_identity "Тестов" "Тест" "Тестович" "101"
    press_start

    title_pattern=$(literal_name "$title")
    crossword=
    for _ in $(seq 300); do
        crossword=$(xdotool search --onlyvisible --name "$title_pattern" 2>/dev/null | grep -vx "$registration" |
            head -n 1) || true
        [ -n "$crossword" ] && break
        sleep 0.1
    done
    [ -n "$crossword" ] || fail "no crossword window named '$title'"
    sleep 0.5
    read -r client_x client_y < <(client_origin "$crossword")
    read -r client_width client_height < <(xwininfo -id "$crossword" |
        awk '/^  Width:/ {w=$NF} /^  Height:/ {h=$NF} END {print w, h}')
    board_geometry "$client_width" "$client_height"

    number=0
    for entry in "${entries[@]}"; do
        read -r row column direction answer <<<"$entry"
        number=$((number + 1))
        [ "$1" -eq 2 ] && [ "$number" -eq "${#entries[@]}" ] && break
        read -r x y < <(number_button_centre "$client_x" "$client_y" "$row" "$column" "$direction")
        click "$x" "$y"
        if [ "$number" -eq 1 ]; then
            # A wrong answer first: "Неправильно" in a box, closed with Enter as a student would.
            fill_field $((client_x + answer_x)) $((client_y + answer_y)) "неверно" "НЕВЕРНО"
            xdotool key Return
            message=$(wait_for_window "vitamin-crossword")
            sleep 0.3
            xdotool key Return
            wait_gone "$message"
        fi
        fill_field $((client_x + answer_x)) $((client_y + answer_y)) "${answer,,}" "$answer"
        xdotool key Return
        sleep 0.5
        # A right answer shows nothing; a message box means the button chose another entry or the
        # answer was refused.
        if message=$(xdotool search --onlyvisible --name "vitamin-crossword" 2>/dev/null | head -n 1) &&
            [ -n "$message" ]; then
            fail "entry $number ($direction at row $((row + 1)), column $((column + 1)), $answer): a message box"
        fi
    done

    "$send_close" "$crossword"
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program did not end"
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "the program exited with status $status"
}

start_session play_file
play_once 1

# Every entry right, the first after one wrong answer.
questions="Вопросов ${#entries[@]}: 1 верно, ошибок 1"
for ((n = 2; n <= ${#entries[@]}; n++)); do
    questions+="; $n верно"
done
expect_one_attempt "$HOME/Pelmoras/$journal_name" "${#entries[@]}" 5 "$questions"
[ ! -e "$HOME/Pelmoras/Reestr.dat" ] || fail "Reestr.dat was written for another crossword"
echo "ipuz-attempt.sh: $journal_name holds one attempt with all ${#entries[@]} entries solved, grade 5"

[ -n "$viewer" ] || exit 0

start_program play_file
play_once 2
journal="$HOME/Pelmoras/$journal_name"
last=$(iconv -f WINDOWS-1251 -t UTF-8 "$journal" | tr -d '\r' | tail -n 1)
second="Вопросов ${#entries[@]}: 1 верно, ошибок 1"
for ((n = 2; n < ${#entries[@]}; n++)); do
    second+="; $n верно"
done
second+="; ${#entries[@]} без ответа"
[ "$last" = "$second" ] || fail "the second attempt's questions line is '$last', not '$second'"
[ "$(tr -cd '\n' <"$journal" | wc -c)" -eq 16 ] || fail "the journal does not hold two records"

# The viewer's reports of the two attempts, with the clues of the crossword file named.
name=${journal_name%.dat}
"$viewer" --export "$work/questions.csv" --sheet questions --crossword-file "$crossword_file" \
    "$HOME/Pelmoras" || fail "the viewer's question statistics failed"
"$viewer" --export "$work/grades.csv" --sheet grades "$HOME/Pelmoras" ||
    fail "the viewer's grade sheet failed"
report=$(tr -d '\r' <"$work/questions.csv" | sed '1s/^\xEF\xBB\xBF//')
hardest=$(sed -n 2p <<<"$report")
[[ "$hardest" == "$name;${#entries[@]};"*";2;1;0,5;0" ]] ||
    fail "the hardest question is not the one left unsolved: $hardest"
first=$(grep -F "$name;1;" <<<"$report") || fail "no row for question 1: $report"
[[ "$first" == *";2;2;1;1" ]] || fail "question 1 is not two right after a wrong answer each: $first"
[[ "$first" != *"(нет файла кроссворда)"* ]] || fail "question 1 shows no clue: $first"
grades=$(tr -d '\r' <"$work/grades.csv")
[[ "$grades" == *$'\n'"101;Тестов Тест Тестович;5;"[2-5]";2;5,00"* ]] ||
    fail "the grade sheet does not show the two attempts: $grades"
echo "ipuz-attempt.sh: two attempts, and the viewer's question statistics and grade sheet show them"
