#!/usr/bin/env bash
# The teacher's viewer open while a student works, under Xvfb with real X input: the student
# registers in the trainer, the viewer shows the attempt unfinished; the student answers and
# closes the crossword, and the viewer shows the finished attempt. What the viewer shows is read
# through its own CSV export, chosen from the keyboard as a teacher would.
#
#     viewer-follows.sh TRAINER VIEWER SEND_CLOSE
set -euo pipefail
trainer=$1
viewer=$2
send_close=$3
source "$(dirname "$0")/xsession.sh"

start_session "$trainer"
type_identity "Тестов" "Тест" "Тестович" "101"
press_start
crossword=$(wait_for_window "Кроcсворд")
sleep 1.5
answer 342 85 "рахит"  # 10
answer 22 426 "тиамин" # 4
xdotool search --onlyvisible --name "vitamin-crossword" >/dev/null 2>&1 &&
    fail "an answer was not taken"

# The viewer with no arguments opens the journals' folder; it stands below the trainer.
"$viewer" >"$work/viewer.log" 2>&1 &
viewer_pid=$!
trap 'kill "$viewer_pid" 2>/dev/null || true; end_session' EXIT
viewer_window=$(wait_for_window "Журнал результатов кроссворда")
xdotool windowmove "$viewer_window" 0 720 windowsize "$viewer_window" 1200 300
sleep 0.5

export_csv() { # FILE: Ctrl+Shift+E, the file's name in the save dialog, Enter
    xdotool windowfocus --sync "$viewer_window"
    xdotool key ctrl+shift+e
    local dialog
    dialog=$(wait_for_window "Выгрузить")
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
    for _ in $(seq 50); do
        [ -s "$1" ] && break
        sleep 0.1
    done
    [ -s "$1" ] || fail "the viewer wrote no $1"
}

row_of() { grep 'Тестов Тест Тестович 101' "$1" | tr -d '\r'; }

export_csv "$work/before.csv"
before=$(row_of "$work/before.csv")
# Unfinished, dated as such by the day the journal was last written: today.
[[ "$before" == "Reestr.dat;1;Тестов Тест Тестович 101;Тестов;Тест;Тестович;101;;не завершена;≈ $(date +%d.%m.%Y);;;;Витамины;этот компьютер" ]] ||
    fail "while the student works the viewer shows: $before"

"$send_close" "$crossword"
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the trainer did not end"
program_pid=

# The viewer follows the journal: the attempt is finished without any reopening.
after=
for _ in $(seq 20); do
    rm -f "$work/after.csv"
    export_csv "$work/after.csv"
    after=$(row_of "$work/after.csv")
    [[ "$after" == *";2;2;"* ]] && break
    sleep 0.5
done
pattern='^Reestr\.dat;1;Тестов Тест Тестович 101;Тестов;Тест;Тестович;101;2;2;[0-9]{2}\.[0-9]{2}\.[0-9]{4};[0-9]{2}:[0-9]{2}:[0-9]{2};[0-9]{2}:[0-9]{2}:[0-9]{2};[0-9]+:[0-9]{2}:[0-9]{2};Витамины;этот компьютер$'
[[ "$after" =~ $pattern ]] || fail "after the crossword closed the viewer shows: $after"
[ "$(grep -c 'Тестов' "$work/after.csv")" -eq 1 ] || fail "the attempt is shown more than once"
kill -0 "$viewer_pid" 2>/dev/null || fail "the viewer ended"
echo "viewer-follows.sh: the viewer showed the attempt unfinished, then finished"
