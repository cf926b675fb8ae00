#!/usr/bin/env bash
# The crossword maker's command line under Wine with Russian settings and no display: a
# Windows-1251 list with semicolons, in a folder with a Cyrillic name, laid out into a crossword
# file with a Cyrillic name that the examples' checker accepts as a crossword the trainer plays;
# unreadable lists end with status 2 and say why in Russian.
#
#     maker.sh VITAMIN_CROSSWORD_MAKER_EXE LIST.csv CHECK_IPUZ.py
set -euo pipefail
exe=$1
list=$2
checker=$3
work=$(mktemp -d)
fail() { echo "maker.sh: $*" >&2; [ -f "$work/out.log" ] && cat "$work/out.log" >&2; exit 1; }

source "$(dirname "$0")/wine-prefix.sh"
trap 'end_wine_server; rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
make_wine_prefix

folder="$WINEPREFIX/drive_c/Кроссворды"
mkdir -p "$folder"
iconv -f UTF-8 -t WINDOWS-1251 "$list" >"$folder/Антибиотики.csv"

status=0
wine "$exe" --layout 'C:\Кроссворды\Антибиотики.csv' --output 'C:\Кроссворды\Антибиотики.ipuz' \
    --title 'Антибиотики' --author 'Кафедра фармакологии' --seed 1 >"$work/out.log" 2>&1 ||
    status=$?
[ "$status" -eq 0 ] || fail "laying out the list ended with status $status"
python3 "$checker" "$folder/Антибиотики.ipuz" >"$work/check.log" 2>&1 ||
    fail "the crossword file is not one the trainer plays: $(cat "$work/check.log")"
entries=$(python3 "$checker" --entries "$folder/Антибиотики.ipuz" | wc -l)
[ "$entries" -eq "$(($(wc -l <"$list") - 1))" ] || fail "the crossword holds $entries entries"
python3 -c 'import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert (d["title"], d["author"]) == ("Антибиотики", "Кафедра фармакологии"), (d["title"], d["author"])' \
    "$folder/Антибиотики.ipuz" 2>"$work/check.log" || fail "title or author: $(cat "$work/check.log")"

# Lists that cannot be used, and what the report (redirected, so in the ANSI code page 1251)
# must say about each.
printf 'Ответ;Вопрос\r\nамоксициллин;Пенициллин\r\nцефтриаксон 2;Цефалоспорин\r\n' |
    iconv -f UTF-8 -t WINDOWS-1251 >"$folder/С ошибкой.csv"
cases=(
    'C:\Кроссворды\Нет такого.csv|Не удалось открыть список'
    'C:\Кроссворды\С ошибкой.csv|не принят'
)
for case in "${cases[@]}"; do
    input=${case%%|*} expected=${case#*|}
    status=0
    wine "$exe" --layout "$input" --output 'C:\Кроссворды\Не нужен.ipuz' >"$work/out.log" 2>&1 ||
        status=$?
    [ "$status" -eq 2 ] || fail "$input gave status $status instead of 2"
    report=$(iconv -f WINDOWS-1251 -t UTF-8 "$work/out.log")
    grep -qF "$expected" <<<"$report" || fail "$input: the report does not say '$expected': $report"
    [ ! -e "$folder/Не нужен.ipuz" ] || fail "$input: a crossword file was written"
done
grep -qF 'строка 3' <<<"$report" || fail "the report does not name the row: $report"
echo "maker.sh: a Windows-1251 list laid out into a crossword the trainer plays; unreadable lists refused in Russian"
