#!/usr/bin/env bash
# Start-up of the Windows program under Wine beside a minimal static Qt program with one labelled
# window, built by the same toolchain against the same Qt: from start until the first window is
# mapped on the X display, alternating the two, medians over RUNS. Also the sizes of the .exe files.
# Given another build of the trainer (an earlier one, say), it starts in the same alternation and is
# compared too. Wine is the 32-bit one; CROSSWORD_WINE_KIND=wow64 makes it a 64-bit Windows, which
# also runs a 64-bit program.
#
#     bench/wine-startup.sh [RUNS [OTHER-vitamin-crossword.exe]]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-9}
other=${2:-}

scripts/install-deps --windows
scripts/build-windows-deps
scripts/build-wine-roots
CROSSWORD_WINDOWS_DEPS=$(scripts/build-windows-deps --print-prefix)
export CROSSWORD_WINDOWS_DEPS
cmake --preset windows-app -DCROSSWORD_BUILD_BENCH=ON >/dev/null
cmake --build --preset windows-app --target vitamin-crossword minimal-window
build="$root/build-windows-app"
probe="$build/startup-probe"
g++ -O1 -o "$probe" bench/StartupProbe.cpp -lX11

source tests/wine/wine-session.sh
start_wine
# The Wine server stays up between the starts, as Windows itself does.
wineserver --persistent
wine_loader=$(command -v wine)
# The probe ends each start by ending the command it started.
export CROSSWORD_WINE_DIE_WITH_PARENT=1

median() { LC_ALL=C sort -g | LC_ALL=C awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
: >"$work/ours" && : >"$work/label" && : >"$work/other"
# One start of each first, not counted: Wine's own start-up files come into the page cache.
"$probe" "$wine_loader" "$build/vitamin-crossword.exe" >/dev/null 2>&1 || true
"$probe" "$wine_loader" "$build/bench/minimal-window.exe" --label >/dev/null 2>&1 || true
[ -n "$other" ] && { "$probe" "$wine_loader" "$other" >/dev/null 2>&1 || true; }
for _ in $(seq "$runs"); do
    "$probe" "$wine_loader" "$build/vitamin-crossword.exe" 2>/dev/null >>"$work/ours"
    "$probe" "$wine_loader" "$build/bench/minimal-window.exe" --label 2>/dev/null >>"$work/label"
    if [ -n "$other" ]; then
        "$probe" "$wine_loader" "$other" 2>/dev/null >>"$work/other"
    fi
done
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$2" | median; }
ours_ms=$(field startup_ms "$work/ours")
label_ms=$(field startup_ms "$work/label")
size() { stat -c %s "$1" | LC_ALL=C awk '{printf "%.1f MB (%d bytes)", $1 / 1048576, $1}'; }

echo "start-up under ${CROSSWORD_WINE_KIND:-i386} Wine until the first window is mapped (median of $runs, ms):"
echo "  vitamin-crossword.exe $ours_ms, minimal-window.exe with one label $label_ms"
echo "  ratio $(LC_ALL=C awk -v a="$ours_ms" -v b="$label_ms" 'BEGIN {printf "%.2f", a / b}') (target: at most 1.2)"
echo "sizes: vitamin-crossword.exe $(size "$build/vitamin-crossword.exe"), minimal-window.exe $(size "$build/bench/minimal-window.exe")"
if [ -n "$other" ]; then
    other_ms=$(field startup_ms "$work/other")
    echo "  $other $other_ms: this build / that one" \
        "$(LC_ALL=C awk -v a="$ours_ms" -v b="$other_ms" 'BEGIN {printf "%.2f", a / b}')"
    echo "  that one's size $(size "$other")"
fi
