# Sourced by tests/e2e/xsession.sh and tests/wine/wine-session.sh: what both ways of driving a
# program under Xvfb share. The sourcing script provides `fail MESSAGE`.
#   wait_for_window NAME      the id of the first visible window whose name contains NAME
#   expect_one_attempt FILE [ANSWERED GRADE]
#                             the journal holds exactly one attempt of Тестов Тест Тестович 101
#                             with ANSWERED right answers and GRADE (2 and 2 unless told), byte
#                             for byte where the bytes are fixed

wait_for_window() { # NAME
    local id
    for _ in $(seq 300); do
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
    local journal=$1 answered=${2:-2} grade=${3:-2} expected_registration actual_registration result pattern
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
Время окончания [0-9]{1,2}:[0-9]{2}:[0-9]{2}$'
    if ! [[ "$result" =~ $pattern ]]; then
        fail "result record differs:
$result"
    fi
    [ "$(tr -cd '\n' <"$journal" | wc -c)" -eq 7 ] || fail "the journal does not hold seven lines"
}
