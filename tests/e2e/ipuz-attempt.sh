#!/usr/bin/env bash
# A crossword file played to the end against the built program under Xvfb, with real X input:
# start the program with the file, register, choose every entry by its number button on the
# board drawn from the grid and paste its answer, close the crossword window as a window manager
# would, and compare the bytes of the crossword's own journal. The vitamin journal stays unwritten.
#
#     ipuz-attempt.sh PROGRAM SEND_CLOSE CROSSWORD.ipuz|CROSSWORD.puz
set -euo pipefail
program=$1
send_close=$2
crossword_file=$3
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
start_session play_file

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
    read -r x y < <(number_button_centre "$client_x" "$client_y" "$row" "$column" "$direction")
    click "$x" "$y"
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

expect_one_attempt "$HOME/Pelmoras/$journal_name" "${#entries[@]}" 5
[ ! -e "$HOME/Pelmoras/Reestr.dat" ] || fail "Reestr.dat was written for another crossword"
echo "ipuz-attempt.sh: $journal_name holds one attempt with all ${#entries[@]} entries solved, grade 5"
