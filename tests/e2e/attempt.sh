#!/usr/bin/env bash
# One whole attempt against the built program under Xvfb, with real X input: register, solve
# two questions, answer one wrongly, close the crossword window as a window manager would, and
# compare the journal's bytes.
#
#     attempt.sh PROGRAM SEND_CLOSE
set -euo pipefail
program=$1
send_close=$2

work=$(mktemp -d)
cleanup() {
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and tells its number.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display_number <&"$display_fd"
export DISPLAY=":$display_number"

# Put the Russian letters on keys of their own (keycodes 150 to 182 carry media keys), so that
# xdotool types them without remapping the keyboard under the program's feet.
letters=(a be ve ghe de ie io zhe ze i shorti ka el em en o pe er es te u ef ha tse che sha
    shcha hardsign yeru softsign e yu ya)
mapping=()
for i in "${!letters[@]}"; do
    mapping+=(-e "keycode $((150 + i)) = Cyrillic_${letters[$i]} Cyrillic_${letters[$i]^^}")
done
xmodmap "${mapping[@]}"

export HOME="$work/home" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
unset QT_QPA_PLATFORM
mkdir -p "$HOME"
"$program" >"$work/program.log" 2>&1 &
program_pid=$!

fail() {
    echo "attempt.sh: $*" >&2
    cat "$work/program.log" >&2
    exit 1
}

wait_for_window() { # NAME
    for _ in $(seq 100); do
        local id
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window named '$1'"
}

click() { # X Y
    xdotool mousemove "$1" "$2" click 1
    sleep 0.4
}

# Without a window manager, windows stand exactly at their stored places: the registration
# window's client area at 192,113 and the crossword window's at 1,1.
for _ in $(seq 100); do
    [ -d "$HOME/Pelmoras" ] && xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 0.5
reg_x=192 reg_y=113
click $((reg_x + 200)) $((reg_y + 75)); xdotool type --delay 60 "Тестов"
click $((reg_x + 200)) $((reg_y + 110)); xdotool type --delay 60 "Тест"
click $((reg_x + 200)) $((reg_y + 142)); xdotool type --delay 60 "Тестович"
click $((reg_x + 200)) $((reg_y + 174)); xdotool type --delay 60 "101"
xdotool key Return # starts nothing
click $((reg_x + 140)) $((reg_y + 228))

crossword=$(wait_for_window "Кроcсворд")
sleep 0.5
board_x=$((1 + 385)) board_y=1
answer() { # BUTTON_LEFT BUTTON_TOP ANSWER
    click $((board_x + $1 + 12)) $((board_y + $2 + 14))
    click $((1 + 4 + 150)) $((1 + 586 + 14))
    xdotool type --delay 60 "$3"
    xdotool key Return
    sleep 0.3
}
answer 342 85 "рахит"   # 10
answer 22 426 "тиамин"  # 4
answer 193 460 "ошибка" # 8, wrong
message=$(wait_for_window "vitamin-crossword")
xdotool windowfocus --sync "$message"
xdotool key Return
sleep 0.5
xdotool search --onlyvisible --name "vitamin-crossword" >/dev/null 2>&1 &&
    fail "the message box is still open"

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

journal="$HOME/Pelmoras/Reestr.dat"
[ -f "$journal" ] || fail "no journal"
expected_registration=$(printf ' \r\n\xD2\xE5\xF1\xF2\xEE\xE2 \xD2\xE5\xF1\xF2 \xD2\xE5\xF1\xF2\xEE\xE2\xE8\xF7 101\r\n' | od -An -tx1)
actual_registration=$(head -c 29 "$journal" | od -An -tx1)
[ "$expected_registration" = "$actual_registration" ] || fail "registration record differs: $actual_registration"
[ "$(wc -c <"$journal")" -gt 29 ] || fail "no result record"
[ "$(tail -c 2 "$journal" | od -An -tx1)" = " 0d 0a" ] || fail "the journal does not end in CR LF"

result=$(tail -c +30 "$journal" | iconv -f WINDOWS-1251 -t UTF-8 | tr -d '\r')
pattern='^кол-во отвеченных 2
Оценка 2
Дата [0-9]{2}\.[0-9]{2}\.[0-9]{4}
Время начала [0-9]{1,2}:[0-9]{2}:[0-9]{2}
Время окончания [0-9]{1,2}:[0-9]{2}:[0-9]{2}$'
if ! [[ "$result" =~ $pattern ]]; then
    fail "result record differs:
$result"
fi
[ "$(tr -cd '\n' <"$journal" | wc -c)" -eq 7 ] || fail "the journal does not hold seven lines"
echo "attempt.sh: the journal holds the expected seven lines"
