#!/usr/bin/env bash
# Start-up time and memory of the program beside a minimal Qt Widgets program, and beside the
# same program opening a crossword file of 25 x 25 cells; the time of "НАЧАТЬ" and of closing
# with an empty journal and with one of 100 000 attempts. All side by side in one run, medians
# over RUNS repetitions.
#
#     bench/measure.sh [RUNS] [--startup-only]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-9}

scripts/install-deps
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
program="$root/build-bench/vitamin-crossword"
# The largest board the trainer lays out (made by bench/make-crossword-25.py).
large_crossword="$root/bench/crossword-25x25.ipuz"
probe="$root/build-bench/bench/startup-probe"
send_close="$root/build-bench/tests/send-close"
[ -x "$send_close" ] || { send_close="$root/build-bench/send-close"; g++ -O1 -o "$send_close" tests/e2e/SendClose.cpp -lX11; }
source tests/e2e/xsession.sh

median() { LC_ALL=C sort -g | LC_ALL=C awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
now_ms() { date +%s.%N | LC_ALL=C awk '{printf "%.1f", $1 * 1000}'; }
ratio() { LC_ALL=C awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

# 1. Start-up until the first window is mapped, alternating the programs: the vitamin crossword,
# the crossword file, and the two minimal windows.
source "$root/tests/support/display.sh"
start_xvfb || { echo "measure: Xvfb did not start" >&2; exit 1; }
startup_xvfb=$xvfb_pid
display_number=${DISPLAY#:}
probe_home=$(mktemp -d)
: >"$probe_home/ours" && : >"$probe_home/file" && : >"$probe_home/minimal" && : >"$probe_home/label"
for _ in $(seq "$runs"); do
    DISPLAY=":$display_number" HOME="$probe_home" "$probe" "$program" 2>/dev/null >>"$probe_home/ours"
    DISPLAY=":$display_number" HOME="$probe_home" "$probe" "$program" "$large_crossword" 2>/dev/null >>"$probe_home/file"
    DISPLAY=":$display_number" "$probe" "$root/build-bench/bench/minimal-window" 2>/dev/null >>"$probe_home/minimal"
    DISPLAY=":$display_number" "$probe" "$root/build-bench/bench/minimal-window" --label 2>/dev/null >>"$probe_home/label"
done
kill "$startup_xvfb"
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$2" | median; }
ours_ms=$(field startup_ms "$probe_home/ours")
file_ms=$(field startup_ms "$probe_home/file")
minimal_ms=$(field startup_ms "$probe_home/minimal")
label_ms=$(field startup_ms "$probe_home/label")
minimal_kb=$(field peak_kb "$probe_home/minimal")
rm -rf "$probe_home"
report_startup() {
    echo "start-up until the first window shows (median of $runs, ms):"
    echo "  vitamin-crossword $ours_ms, empty window $minimal_ms, window with one label $label_ms"
    echo "  ratio to the empty window $(ratio "$ours_ms" "$minimal_ms"), to the labelled window $(ratio "$ours_ms" "$label_ms")"
    echo "  vitamin-crossword crossword-25x25.ipuz $file_ms, ratio to the vitamin start-up $(ratio "$file_ms" "$ours_ms")"
}
if [ "${2:-}" = --startup-only ]; then
    report_startup
    exit 0
fi

# 2 and 3. Whole attempts: peak memory, "НАЧАТЬ" until the crossword window shows, closing until
# the program has ended; with an empty journal and with 100 000 attempts in it.
big_journal=$(mktemp)
attempt=$(printf ' \r\n\xD2\xE5\xF1\xF2\xEE\xE2 \xD2\xE5\xF1\xF2 \xD2\xE5\xF1\xF2\xEE\xE2\xE8\xF7 101\r\n\xEA\xEE\xEB-\xE2\xEE \xEE\xF2\xE2\xE5\xF7\xE5\xED\xED\xFB\xF5 8\r\n\xCE\xF6\xE5\xED\xEA\xE0 4\r\n\xC4\xE0\xF2\xE0 14.05.2013\r\n\xC2\xF0\xE5\xEC\xFF \xED\xE0\xF7\xE0\xEB\xE0 10:02:15\r\n\xC2\xF0\xE5\xEC\xFF \xEE\xEA\xEE\xED\xF7\xE0\xED\xE8\xFF 10:19:48\r\n.')
attempt=${attempt%.}
for _ in $(seq 1000); do printf '%s' "$attempt"; done >"$big_journal.1000"
for _ in $(seq 100); do cat "$big_journal.1000"; done >"$big_journal"
rm "$big_journal.1000"

one_attempt() { # JOURNAL_OR_EMPTY -> "peak_kb start_ms close_ms"
    start_session "$program"
    [ -n "$1" ] && cp "$1" "$HOME/Pelmoras/Reestr.dat"
    type_identity "Тестов" "Тест" "Тестович" "101"
    local t0 t1 crossword
    t0=$(now_ms)
    xdotool mousemove $((registration_x + 140)) $((registration_y + 228)) click 1
    until crossword=$(xdotool search --onlyvisible --name "Кроcсворд" 2>/dev/null | head -n 1) &&
        [ -n "$crossword" ]; do :; done
    t1=$(now_ms)
    local start_ms
    start_ms=$(LC_ALL=C awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f", b - a}')
    sleep 0.5
    answer 101 285 "витамины"; answer 48 356 "цианокобаламин"; answer 152 181 "рутин"
    answer 22 426 "тиамин"; answer 223 151 "викасол"; answer 2 492 "ретинол"
    answer 272 81 "гиповитаминоз"; answer 193 460 "цинга"; answer 368 16 "эргокальциферол"
    answer 342 85 "рахит"
    click $((1 + 176 + 30)) $((1 + 627 + 12)) # Результат
    sleep 0.3
    local peak
    peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$program_pid/status")
    t0=$(now_ms)
    "$send_close" "$crossword"
    while kill -0 "$program_pid" 2>/dev/null; do :; done
    t1=$(now_ms)
    wait "$program_pid" || true
    program_pid=
    echo "$peak $start_ms $(LC_ALL=C awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f", b - a}')"
    end_session
}

small=$(mktemp) large=$(mktemp)
for _ in $(seq "$runs"); do
    (one_attempt "") >>"$small"
    (one_attempt "$big_journal") >>"$large"
done
rm -f "$big_journal"
column() { LC_ALL=C awk -v c="$1" '{print $c}' "$2" | median; }

peak_kb=$(column 1 "$small")
report_startup
echo "peak memory (median, MB): whole attempt $(ratio "$peak_kb" 1024), empty window $(ratio "$minimal_kb" 1024), difference $(LC_ALL=C awk -v a="$peak_kb" -v b="$minimal_kb" 'BEGIN {printf "%.1f", (a - b) / 1024}')"
echo "\"НАЧАТЬ\" until the crossword shows (median, ms): empty journal $(column 2 "$small"), 100 000 attempts $(column 2 "$large")"
echo "closing until the program has ended (median, ms): empty journal $(column 3 "$small"), 100 000 attempts $(column 3 "$large")"
rm -f "$small" "$large"
