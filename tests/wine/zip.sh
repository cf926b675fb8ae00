#!/usr/bin/env bash
# The zip made by CPack holds, in one folder, the programs, the example crosswords (in examples/)
# and the teacher's text: UTF-8 with a byte-order mark and CR LF, so that Notepad shows it, saying
# where the journal is and telling of every program. Its Cyrillic file name is marked as UTF-8 in
# the zip, so that Windows' own zip folder shows it right.
#
#     zip.sh BUILD_DIR PROGRAM...
set -euo pipefail
build=$(cd "$1" && pwd)
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "zip.sh: $*" >&2; exit 1; }
# CPack reads and stores the Cyrillic file name only in a UTF-8 locale.
export LC_ALL=C.UTF-8

cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
zip=$(find "$work" -maxdepth 1 -name '*-win32.zip' | head -n 1)
[ -n "$zip" ] || fail "cpack made no zip"
top=$(basename "$zip" .zip)

examples=$(cd "$(dirname "$0")/../../examples" && ls -- *.ipuz)
expected=$( (printf '%s\n' "$top/Прочтите.txt"; for p in "$@"; do printf '%s\n' "$top/$p.exe"; done
    for e in $examples; do printf '%s\n' "$top/examples/$e"; done) | LC_ALL=C sort)
actual=$(cmake -E tar tf "$zip" | grep -v '/$' | LC_ALL=C sort)
[ "$expected" = "$actual" ] || fail "the zip holds
$actual
instead of
$expected"

mkdir "$work/x"
(cd "$work/x" && cmake -E tar xf "$zip")
text="$work/x/$top/Прочтите.txt"
[ "$(head -c 3 "$text" | od -An -tx1)" = " ef bb bf" ] || fail "the text has no UTF-8 byte-order mark"
[ "$(grep -c $'\r$' "$text")" -eq "$(wc -l <"$text")" ] || fail "the text's lines do not end in CR LF"
grep -qF 'C:\Pelmoras\Reestr.dat' "$text" || fail "the text does not say where the journal is"
grep -qF 'Windows 7 SP1 – Windows 11, 32- и 64-разрядные' "$text" ||
    fail "the text does not say on which Windows the programs run"
# It tells of every program in the zip, and none of them is "the whole program".
for program in "$@"; do
    grep -qF "$program.exe" "$text" || fail "the text does not tell of $program.exe"
done
! grep -qF 'вся программа' "$text" || fail "the text calls one .exe the whole program"

# General-purpose flag bit 11 (UTF-8 names) in the local header of the text: the two bytes at
# offset 6 of the 30-byte header that comes before the name. The name is found by its byte
# offset: a hex dump of the whole zip is far too slow once it holds two programs.
offset=$(LC_ALL=C grep -obUaF "$top/Прочтите.txt" "$zip" | head -n 1 | cut -d: -f1)
[ -n "$offset" ] && [ "$(od -An -tx1 -j $((offset - 30)) -N 4 "$zip" | tr -d ' \n')" = 504b0304 ] ||
    fail "no local header for the text"
flags=$(od -An -tx1 -j $((offset - 30 + 6)) -N 2 "$zip" | tr -d ' \n')
[ $((0x${flags:2:2}${flags:0:2} & 0x800)) -ne 0 ] || fail "the Cyrillic name is not marked UTF-8 (flags $flags)"
echo "zip.sh: $(basename "$zip") holds $(echo $actual)"
