# Sourced by the scripts that drive the program under Xvfb with real X input. Provides:
#   start_session PROGRAM   Xvfb on a free display, Russian letters on the keyboard, the program
#                           started with HOME in a fresh folder ($HOME, $program_pid, $work)
#   click X Y               a left click at screen coordinates
#   fail MESSAGE            reports, shows the program's output and exits
#   end_session             kills what is still running and removes the folder
#   and from common.sh: wait_for_window NAME, expect_one_attempt JOURNAL

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Without a window manager windows stand exactly at their stored places: the registration
# window's client area at 192,113, the crossword window's at 1,1.

end_session() {
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "${work:-}" ] && rm -rf "$work"
}

fail() {
    echo "$(basename "$0"): $*" >&2
    [ -f "$work/program.log" ] && cat "$work/program.log" >&2
    exit 1
}

start_session() { # PROGRAM
    work=$(mktemp -d)
    trap end_session EXIT

    # Xvfb picks a free display and tells its number.
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r -t 10 display_number <&"$display_fd"
    export DISPLAY=":$display_number"

    # The Russian letters on keys of their own (keycodes 150 to 182 carry media keys), so that
    # xdotool types them without remapping the keyboard under the program's feet.
    local letters=(a be ve ghe de ie io zhe ze i shorti ka el em en o pe er es te u ef ha tse
        che sha shcha hardsign yeru softsign e yu ya)
    local mapping=() i
    for i in "${!letters[@]}"; do
        mapping+=(-e "keycode $((150 + i)) = Cyrillic_${letters[$i]} Cyrillic_${letters[$i]^^}")
    done
    xmodmap "${mapping[@]}"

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

# Fields and buttons, by where they stand.
registration_x=192 registration_y=113
board_x=$((1 + 385)) board_y=1

type_identity() { # SURNAME NAME PATRONYMIC GROUP
    local x=$((registration_x + 200)) y
    for y in 75 110 142 174; do
        click "$x" $((registration_y + y))
        xdotool type --delay 60 "$1"
        shift
    done
}

press_start() { click $((registration_x + 140)) $((registration_y + 228)); }

answer() { # BUTTON_LEFT BUTTON_TOP ANSWER: choose a question by its number button and answer it
    click $((board_x + $1 + 12)) $((board_y + $2 + 14))
    click $((1 + 4 + 150)) $((1 + 586 + 14))
    xdotool type --delay 60 "$3"
    xdotool key Return
    sleep 0.3
}
