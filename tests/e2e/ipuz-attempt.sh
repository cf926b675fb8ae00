#!/usr/bin/env bash
# A crossword file played to the end against the built program under Xvfb, with real X input:
# start the program with the file, register, choose every entry by its number button on the
# board drawn from the grid and paste its answer, close the crossword window as a window manager
# would, and compare the bytes of the crossword's own journal. The vitamin journal stays unwritten.
#
#     ipuz-attempt.sh PROGRAM SEND_CLOSE CROSSWORD.ipuz
set -euo pipefail
program=$1
send_close=$2
crossword_file=$3
here=$(dirname "$0")
source "$here/xsession.sh"

# The entries in the trainer's order (numbered 1..N by their first cells, row by row, across
# before down at one cell), with their answers, read from the file by the examples' checker.
mapfile -t entries < <(python3 "$here/../examples/check-ipuz.py" --entries "$crossword_file")
((${#entries[@]} > 0)) || { echo "ipuz-attempt.sh: no entries in $crossword_file" >&2; exit 1; }
title=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1], encoding="utf-8"))["title"])' \
    "$crossword_file")
# The journal is named after the file; the examples' names need none of the replacements.
journal_name="$(basename "$crossword_file" .ipuz).dat"

# ---- Board geometry -----------------------------------------------------------------------
# As ui/GridBoard.h states it: the board stands right of the 385 px left box, above the 19 px
# status bar; its inner area leaves 2 px at the sides and bottom and 7 px at the top; the squares
# are as large as fit rows + 1 by columns + 1 of them, 20 to 40 px, and the grid is centred in
# the inner area. Grid cell (row, column), counted from 0 here, is square (row + 1, column + 1).
read -r grid_columns grid_rows < <(python3 -c 'import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))["dimensions"]; print(d["width"], d["height"])' \
    "$crossword_file")
board_geometry() { # CLIENT_WIDTH CLIENT_HEIGHT: sets board_left board_top board_cell
    local inner_width=$(($1 - 385 - 4)) inner_height=$(($2 - 19 - 9))
    local across=$((inner_width / (grid_columns + 1))) down=$((inner_height / (grid_rows + 1)))
    board_cell=$((across < down ? across : down))
    board_cell=$((board_cell < 20 ? 20 : board_cell > 40 ? 40 : board_cell))
    local spare_x=$((inner_width - (grid_columns + 1) * board_cell))
    local spare_y=$((inner_height - (grid_rows + 1) * board_cell))
    board_left=$((385 + 2 + (spare_x > 0 ? spare_x / 2 : 0)))
    board_top=$((7 + (spare_y > 0 ? spare_y / 2 : 0)))
}

number_button_centre() { # CLIENT_X CLIENT_Y ROW COLUMN across|down: screen x y of the button
    local square_row=$(($3 + 1)) square_column=$(($4 + 1))
    if [ "$5" = across ]; then
        square_column=$((square_column - 1)) # the square left of the first letter
    else
        square_row=$((square_row - 1)) # the square above the first letter
    fi
    echo $(($1 + board_left + square_column * board_cell + board_cell / 2)) \
        $(($2 + board_top + square_row * board_cell + board_cell / 2))
}
# ---- end of board geometry ------------------------------------------------------------------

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

crossword=
for _ in $(seq 300); do
    crossword=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | grep -vx "$registration" |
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
