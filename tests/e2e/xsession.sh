# Sourced by the scripts that drive the program under Xvfb with real X input. Provides:
#   start_session PROGRAM   Xvfb on a free display, the program started with HOME in a fresh
#                           folder ($HOME, $program_pid, $work)
#   click X Y               a left click at screen coordinates
#   fill_field X Y TEXT [SHOWN]  a click into the field at X Y, TEXT pasted into it, and a check
#                           that it holds SHOWN (TEXT unless given)
#   fail MESSAGE            reports, shows the program's output and exits
#   end_session             kills what is still running and removes the folder
#   and from common.sh: wait_for_window NAME, expect_one_attempt JOURNAL

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/display.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/layout.sh"

# Without a window manager windows stand exactly at their stored places: the registration
# window's client area at 192,113, the crossword window's at 1,1.

end_session() {
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "${work:-}" ] && rm -rf "$work"
}

fail() {
    echo "$(basename "$0"): $*" >&2
    [ -f "$work/program.log" ] && cat "$work/program.log" >&2
    exit 1
}

start_display() { # [SCREEN_SIZE]: Xvfb on a free display, 1280x1024 unless told
    work=$(mktemp -d)
    trap end_session EXIT

    # -noreset keeps the resources (Xft.dpi) set before the first lasting client connects. A
    # display that does not answer is the harness's failure, not the program's.
    xvfb_log="$work/xvfb.log"
    start_xvfb "${1:-1280x1024}" -noreset || fail "Xvfb does not answer: $(cat "$work/xvfb.log")"
}

start_session() { # PROGRAM
    start_display
    start_program "$1"
}

start_program() { # PROGRAM
    export HOME="$work/home" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
    unset QT_QPA_PLATFORM
    mkdir -p "$HOME"
    "$1" >"$work/program.log" 2>&1 &
    program_pid=$!

    for _ in $(seq 300); do
        [ -d "$HOME/Pelmoras" ] && xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 0.5
}


click() { # X Y
    xdotool mousemove "$1" "$2" click 1
    sleep 0.4
}

# Fields and buttons, by where they stand: the registration window where its source places it
# (without a window manager, its client area stands there).
form_placement trainer/loadFRM.cpp
registration_x=$form_left registration_y=$form_top
board_x=$((1 + 385)) board_y=1

# Text goes in through the clipboard. Typing Cyrillic with xdotool remaps a spare key just
# before each letter (this Xvfb takes no keymap changes), which races the program's keymap on a
# busy machine and loses letters. A paste is one Latin key press, and what the field holds is
# read back, so a slip is reported as the harness's, not taken for the program's.
set_clipboard() { # TEXT
    local _
    for _ in $(seq 20); do
        printf %s "$1" | xclip -selection clipboard -i
        [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ] && return 0
        sleep 0.2
    done
    fail "harness: the clipboard does not take '$1'"
}

# The focused field's text, copied through the clipboard as a user would.
field_text() {
    local sentinel="-nothing copied-" seen _
    set_clipboard "$sentinel"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 50); do
        seen=$(xclip -selection clipboard -o 2>/dev/null) || true
        [ "$seen" != "$sentinel" ] && break
        sleep 0.1
    done
    [ "$seen" = "$sentinel" ] && seen=
    printf %s "$seen"
}

fill_field() { # X Y TEXT [SHOWN]
    local expected=${4-$3} seen= _
    for _ in 1 2 3; do
        click "$1" "$2"
        set_clipboard "$3"
        xdotool key ctrl+a ctrl+v
        sleep 0.2
        seen=$(field_text)
        [ "$seen" = "$expected" ] && return 0
        echo "harness: the field at $1,$2 holds '$seen', not '$expected'; pasting again" >&2
    done
    fail "harness: the field at $1,$2 holds '$seen', not '$expected'"
}

type_identity() { # SURNAME NAME PATRONYMIC GROUP
    local field
    for field in Edit1 Edit2 Edit3 Edit4; do
        control_centre trainer/loadFRM.cpp "$field"
        fill_field $((registration_x + centre_x)) $((registration_y + centre_y)) "$1"
        shift
    done
}

press_start() { # НАЧАТЬ
    control_centre trainer/loadFRM.cpp Panel1
    click $((registration_x + centre_x)) $((registration_y + centre_y))
}

answer() { # BUTTON_LEFT BUTTON_TOP ANSWER: choose a question by its number button and answer it
    click $((board_x + $1 + 12)) $((board_y + $2 + 14))
    fill_field $((1 + 4 + 150)) $((1 + 586 + 14)) "$3" "${3^^}"
    xdotool key Return
    sleep 0.3
}
