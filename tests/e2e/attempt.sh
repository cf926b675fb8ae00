#!/usr/bin/env bash
# One whole attempt against the built program under Xvfb, with real X input: register, solve
# two questions, answer one wrongly, close the help, instruction and result windows with the
# keyboard, close the crossword window as a window manager would, and compare the journal's
# bytes.
#
#     attempt.sh PROGRAM SEND_CLOSE
set -euo pipefail
program=$1
send_close=$2
source "$(dirname "$0")/xsession.sh"

expect_closed() { # NAME WHAT
    sleep 0.5
    ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || fail "$2"
}

start_session "$program"
type_identity "Тестов" "Тест" "Тестович" "101"
xdotool key Return # starts nothing

# "Закрыть" has the focus when the help window opens: Enter closes it.
# What the program asks of a window manager: tool windows with only a close box, and the
# modal text windows kept above the window that opened them.
expect_property() { # ID PROPERTY VALUE NAME
    local value
    value=$(xprop -id "$1" "$2" | sed -n 's/.*[=:] //p')
    [ "$value" = "$3" ] || fail "$4: $2 is '$value', not '$3'"
}
tool_window_hints="0x3, 0x24, 0xa, 0x0, 0x0"
registration=$(xdotool search --onlyvisible --pid "$program_pid" | head -n 1)
expect_property "$registration" _MOTIF_WM_HINTS "$tool_window_hints" "the registration window"

click $((registration_x + 290)) $((registration_y + 24)) # ?
help=$(wait_for_window "Помощь")
expect_property "$help" WM_TRANSIENT_FOR "window id # $(printf '0x%x' "$registration")" "the help window"
xdotool key Return
expect_closed "Помощь" "Enter did not close the help window"
press_start

crossword=$(wait_for_window "Кроcсворд")
sleep 0.5
answer 342 85 "рахит"   # 10
answer 22 426 "тиамин"  # 4
answer 193 460 "ошибка" # 8, wrong
message=$(wait_for_window "vitamin-crossword")
expect_property "$message" _MOTIF_WM_HINTS "$tool_window_hints" "the message box"
xdotool windowfocus --sync "$message"
xdotool key Return
sleep 0.5
xdotool search --onlyvisible --name "vitamin-crossword" >/dev/null 2>&1 &&
    fail "the message box is still open"

# The result window works beside the modal crossword window.
click $((1 + 176 + 30)) $((1 + 627 + 12)) # Результат
result=$(wait_for_window "Результат")
expect_property "$result" _MOTIF_WM_HINTS "$tool_window_hints" "the result window"
click $((192 + 128 + 37)) $((113 + 232 + 12)) # its Закрыть
sleep 0.3
xdotool search --onlyvisible --name "Результат" >/dev/null 2>&1 &&
    fail "the result window did not close"

# The instruction window closes with Enter on its focused "Закрыть".
click $((1 + 302 + 12)) $((1 + 481 + 16)) # ?
instruction=$(wait_for_window "Инструкция")
expect_property "$instruction" WM_TRANSIENT_FOR "window id # $(printf '0x%x' "$crossword")" \
    "the instruction window"
xdotool key KP_Enter
expect_closed "Инструкция" "Enter did not close the instruction window"

# The result window again: a click into its text, Tab to "Закрыть", then Enter.
click $((1 + 176 + 30)) $((1 + 627 + 12)) # Результат
wait_for_window "Результат" >/dev/null
click $((192 + 8 + 150)) $((113 + 16 + 150))
xdotool key Tab
sleep 0.3
xdotool key Return
expect_closed "Результат" "Tab and Enter did not close the result window"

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

expect_one_attempt "$HOME/Pelmoras/Reestr.dat"
echo "attempt.sh: the journal holds the expected seven lines"
