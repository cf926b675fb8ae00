#!/usr/bin/env bash
# How soon the teacher's viewer shows its window when given a journal of 100 000 attempts: from
# the start of the program until its window is mapped on the display. The journal is read beside
# the window, so this is the start-up itself; viewer_bench's first window times the rows. Beside
# it, the same with an empty journal.
# Medians of RUNS starts under Xvfb, alternating the two.
#
#     bench/viewer-startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}

scripts/install-deps
cmake --preset bench >/dev/null
cmake --build --preset bench --target vitamin-journal startup-probe make-journal >/dev/null
viewer="$PWD/build-bench/vitamin-journal"
probe="$PWD/build-bench/bench/startup-probe"

work=$(mktemp -d)
xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
build-bench/bench/make-journal 100000 "$work/Reestr.dat"
: >"$work/empty.dat"

source tests/support/display.sh
start_xvfb || { echo "viewer-startup: Xvfb did not start" >&2; exit 1; }
export HOME="$work" LANG=ru_RU.UTF-8

for _ in $(seq "$runs"); do
    "$probe" "$viewer" "$work/Reestr.dat" >>"$work/large"
    "$probe" "$viewer" "$work/empty.dat" >>"$work/empty"
done

median() { sed -n 's/.*startup_ms=\([0-9.]*\).*/\1/p' "$1" | LC_ALL=C sort -g |
    LC_ALL=C awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
large=$(median "$work/large")
empty=$(median "$work/empty")
size=$(stat -c %s "$work/Reestr.dat")
echo "vitamin-journal until its window shows, median of $runs starts (ms):"
echo "  100 000 attempts ($size bytes): $large"
echo "  empty journal: $empty"
LC_ALL=C awk -v t="$large" 'BEGIN { if (t <= 500) print "  within 500 ms"; else { print "  OVER 500 ms"; exit 1 } }'
