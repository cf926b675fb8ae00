# Sourced by tests/e2e/xsession.sh and tests/wine/wine-session.sh: what both ways of driving a
# program under Xvfb share. The sourcing script provides `fail MESSAGE`.
#   wait_for_window NAME      the id of the first visible window whose name contains NAME
#   expect_one_attempt FILE [ANSWERED GRADE [QUESTIONS]]
#                             the journal holds exactly one attempt of Тестов Тест Тестович 101
#                             with ANSWERED right answers and GRADE (2 and 2 unless told), byte
#                             for byte where the bytes are fixed, and a crossword file's line of
#                             each question's outcome where QUESTIONS gives it
#   literal_name TEXT         a window name pattern for TEXT as it stands
#   read_crossword_file FILE  the crossword file's (ipuz or .puz) entries in the trainer's order
#                             (entries: one "ROW COLUMN across|down ANSWER" each), its title,
#                             grid_columns and grid_rows
#   board_geometry CLIENT_WIDTH CLIENT_HEIGHT
#                             where that file's board stands in a crossword window of that client
#                             size: board_left, board_top, board_cell
#   number_button_centre CLIENT_X CLIENT_Y ROW COLUMN
#                             the screen x y of the number button of words starting there

literal_name() { # TEXT: a window name pattern that matches TEXT itself
    # xdotool takes a name as a regular expression: a title's own brackets and dots are literal.
    printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g'
}

wait_for_window() { # NAME
    # Two minutes: on a busy machine a Windows program's first start in a fresh Wine prefix has
    # taken more than the half minute this once allowed.
    local id deadline=$((SECONDS + 120))
    while ((SECONDS < deadline)); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window named '$1'"
}

expect_one_attempt() { # JOURNAL [ANSWERED GRADE]
    local journal=$1 answered=${2:-2} grade=${3:-2} questions=${4-} expected_registration actual_registration result pattern lines=7
    [ -f "$journal" ] || fail "no journal"
    expected_registration=$(printf ' \r\n\xD2\xE5\xF1\xF2\xEE\xE2 \xD2\xE5\xF1\xF2 \xD2\xE5\xF1\xF2\xEE\xE2\xE8\xF7 101\r\n' | od -An -tx1)
    actual_registration=$(head -c 29 "$journal" | od -An -tx1)
    [ "$expected_registration" = "$actual_registration" ] ||
        fail "registration record differs: $actual_registration"
    [ "$(tail -c 2 "$journal" | od -An -tx1)" = " 0d 0a" ] || fail "the journal does not end in CR LF"

    result=$(tail -c +30 "$journal" | iconv -f WINDOWS-1251 -t UTF-8 | tr -d '\r')
    pattern="^кол-во отвеченных $answered
Оценка $grade
"'Дата [0-9]{2}\.[0-9]{2}\.[0-9]{4}
Время начала [0-9]{1,2}:[0-9]{2}:[0-9]{2}
Время окончания [0-9]{1,2}:[0-9]{2}:[0-9]{2}'
    if [ -n "$questions" ]; then
        [ "$(tail -n 1 <<<"$result")" = "$questions" ] ||
            fail "the questions line is '$(tail -n 1 <<<"$result")', not '$questions'"
        result=$(head -n -1 <<<"$result")
        lines=8
    fi
    pattern+='$'
    if ! [[ "$result" =~ $pattern ]]; then
        fail "result record differs:
$result"
    fi
    [ "$(tr -cd '\n' <"$journal" | wc -c)" -eq "$lines" ] || fail "the journal does not hold $lines lines"
}

read_crossword_file() { # FILE
    local oracle lines
    oracle="$(dirname "${BASH_SOURCE[0]}")/crossword-entries.py"
    # The title, the grid's size and the entries in the trainer's order (by the file's numbers,
    # across before down at one number) with their answers, read by the formats' own rules.
    mapfile -t lines < <(python3 "$oracle" "$1")
    ((${#lines[@]} > 2)) || fail "no entries in $1"
    title=${lines[0]}
    read -r grid_columns grid_rows <<<"${lines[1]}"
    entries=("${lines[@]:2}")
}

# As trainer/GridBoard.h states it: the board stands right of the 385 px left box, above the 19 px
# status bar; its inner area leaves 2 px at the sides and bottom and 7 px at the top; the squares
# are as large as fit rows by columns of them, 20 to 40 px, and the grid is centred in the inner
# area. Grid cell (row, column), counted from 0 here, lies at (column * cell, row * cell).
board_geometry() { # CLIENT_WIDTH CLIENT_HEIGHT: sets board_left board_top board_cell
    local inner_width=$(($1 - 385 - 4)) inner_height=$(($2 - 19 - 9))
    local across=$((inner_width / grid_columns)) down=$((inner_height / grid_rows))
    board_cell=$((across < down ? across : down))
    board_cell=$((board_cell < 20 ? 20 : board_cell > 40 ? 40 : board_cell))
    local spare_x=$((inner_width - grid_columns * board_cell))
    local spare_y=$((inner_height - grid_rows * board_cell))
    board_left=$((385 + 2 + (spare_x > 0 ? spare_x / 2 : 0)))
    board_top=$((7 + (spare_y > 0 ? spare_y / 2 : 0)))
}

number_button_centre() { # CLIENT_X CLIENT_Y ROW COLUMN: screen x y of the button
    # The button covers the word's first square; a second click there turns from across to down.
    echo $(($1 + board_left + $4 * board_cell + board_cell / 2)) \
        $(($2 + board_top + $3 * board_cell + board_cell / 2))
}
