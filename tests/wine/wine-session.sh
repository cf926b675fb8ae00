# Sourced by the tests and scripts that drive a Windows program under Wine and Xvfb with real X
# input. Provides:
#   start_wine             Xvfb on a free display and a throwaway Wine prefix whose user speaks
#                          Russian (code page 1251, Russian dates and messages): $WINEPREFIX, $work
#   run_program EXE        starts EXE in that prefix ($program_pid; its output in $work/program.log)
#   wait_until_closed NAME waits until no visible window's name contains NAME
#   client_origin ID W H   sets client_x, client_y: where the W x H client area of the window ID
#                          stands (without a window manager Wine draws the frame inside the window)
#   form_origin ID SOURCE  the same for a window that SOURCE places (SetPlacement): its size read
#                          from there, as form_placement does (tests/support/layout.sh)
#   click X Y              a left click at screen coordinates
#   click_control SOURCE NAME  a click in the middle of the control NAME of the window whose client
#                          area client_origin last found, where SOURCE places it
#   paste TEXT             puts TEXT on the clipboard and presses Ctrl+V: Wine maps keysyms that
#                          xdotool puts on spare keycodes to no key, so Cyrillic cannot be typed
#   wait_for_exit          waits for the program to end and checks that it ended well
#   register_student       in the registration window just shown: waits for it, registers
#                          Тестов Тест Тестович 101 and starts ($registration: its window id)
#   has_taskbar_entry ID NAME  fails unless the window ID has a taskbar button and an Alt+Tab entry
#   fail MESSAGE           reports, shows the program's output and exits
#   end_wine               ends what is still running and removes the folder
#   and from tests/e2e/common.sh: wait_for_window NAME, expect_one_attempt JOURNAL

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/display.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/layout.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"

end_wine() {
    set +e # what is already gone (a Wine server that never started) must not stop the cleanup
    [ -n "${clip_pid:-}" ] && kill "$clip_pid" 2>/dev/null
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null
    [ -n "${work:-}" ] && end_wine_server
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "${work:-}" ] && [ -z "${KEEP_WINE_SESSION:-}" ] && rm -rf "$work"
    return 0
}

fail() {
    echo "$(basename "$0"): $*" >&2
    [ -f "$work/program.log" ] && cat "$work/program.log" >&2
    exit 1
}

start_wine() {
    work=$(mktemp -d)
    trap end_wine EXIT

    xvfb_log="$work/xvfb.log"
    start_xvfb || fail "Xvfb does not answer: $(cat "$work/xvfb.log")"

    make_wine_prefix
    # Debian's Wine does not load its own fonts (fonts-wine) from where the package puts them:
    # without them the frame's buttons lack Marlett, message boxes Tahoma, and "MS Sans Serif",
    # the face the windows ask for, falls back to a host face.
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
}

run_program() { # EXE [ARGUMENTS...]
    wine "$@" >"$work/program.log" 2>&1 &
    program_pid=$!
}


wait_until_closed() { # NAME
    local deadline=$((SECONDS + 30)) # Wine on a busy machine can take its time
    while ((SECONDS < deadline)); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window '$1' is still open"
}

client_origin() { # WINDOW_ID CLIENT_WIDTH CLIENT_HEIGHT
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    local border=$(((WIDTH - $2) / 2))
    client_x=$((X + border))
    client_y=$((Y + HEIGHT - border - $3))
    window_x=$X window_y=$Y
}

form_origin() { # WINDOW_ID SOURCE
    form_placement "$2"
    client_origin "$1" "$form_width" "$form_height"
}

click_control() { # SOURCE NAME
    control_centre "$1" "$2"
    click $((client_x + centre_x)) $((client_y + centre_y))
}

click() { # X Y
    xdotool mousemove "$1" "$2" click 1
    sleep 0.4
}

paste() { # TEXT
    if [ -n "${clip_pid:-}" ]; then
        # The old owner gone first: a read of the clipboard sent to it would never be answered.
        kill "$clip_pid" 2>/dev/null || true
        wait "$clip_pid" 2>/dev/null || true
    fi
    printf '%s' "$1" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
    clip_pid=$!
    # The clipboard holds the text before it is pasted, however slow the machine. Reading it waits
    # for the owner's answer, which a window may never give: each read is bounded.
    local deadline=$((SECONDS + 10))
    until [ "$(timeout 2 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; do
        ((SECONDS < deadline)) || fail "the clipboard does not take '$1'"
        sleep 0.05
    done
    sleep 0.3
    xdotool key ctrl+v
    sleep 0.3
}

wait_for_exit() {
    local deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program did not end"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "the program exited with status $status"
}

register_student() {
    registration=$(wait_for_window "^ $")
    for _ in $(seq 50); do
        [ -d "$WINEPREFIX/drive_c/Pelmoras" ] && break
        sleep 0.1
    done
    sleep 0.5
    local form=trainer/loadFRM.cpp values=("Тестов" "Тест" "Тестович") i
    form_origin "$registration" "$form"
    for i in 1 2 3; do
        click_control "$form" "Edit$i"
        paste "${values[$((i - 1))]}"
    done
    click_control "$form" Edit4
    xdotool type --delay 60 "101"
    xdotool key Return # starts nothing
    sleep 0.3
    click_control "$form" Panel1 # НАЧАТЬ
}

# Wine asks the window manager to leave tool windows out of the taskbar and the switcher unless
# they are marked as application windows.
has_taskbar_entry() { # WINDOW_ID NAME
    local state
    state=$(xprop -id "$1" _NET_WM_STATE)
    [[ "$state" != *SKIP_TASKBAR* && "$state" != *SKIP_PAGER* &&
        "$state" != *SKIP_SWITCHER* ]] ||
        fail "the $2 window has no taskbar button or Alt+Tab entry: $state"
}
