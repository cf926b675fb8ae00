#!/usr/bin/env bash
# The crossword maker's command line under Wine with Russian settings and no display: a
# Windows-1251 list with semicolons, in a folder with a Cyrillic name, laid out into a crossword
# file with a Cyrillic name that the examples' checker accepts as a crossword the trainer plays;
# unreadable lists end with status 2 and say why in Russian; an Excel workbook's list laid out,
# a damaged one refused; a crossword file marked read-only is left as it was.
#
#     maker.sh VITAMIN_CROSSWORD_MAKER_EXE LIST.csv CHECK_IPUZ.py WORKBOOKS_FOLDER
set -euo pipefail
exe=$1
list=$2
checker=$3
workbooks=$4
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
# An Excel workbook: its first sheet's first two columns, read with the libraries built for
# Windows; a damaged one refused by name.
cp "$workbooks/excel-shared-strings.xlsx" "$folder/Термины.xlsx"
cp "$workbooks/bad-checksum.xlsx" "$folder/Повреждён.xlsx"
status=0
wine "$exe" --layout 'C:\Кроссворды\Термины.xlsx' --output 'C:\Кроссворды\Термины.ipuz' \
    --author 'Кафедра фармакологии' >"$work/out.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "laying out the workbook ended with status $status"
entries=$(python3 -c 'import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
print(sum(len(v) for v in d["clues"].values()))' "$folder/Термины.ipuz")
[ "$entries" -eq 3 ] || fail "the workbook's crossword holds $entries entries, not 3"
status=0
wine "$exe" --layout 'C:\Кроссворды\Повреждён.xlsx' --output 'C:\Кроссворды\Не нужен.ipuz' \
    >"$work/out.log" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a damaged workbook gave status $status instead of 2"
grep -qF 'книга Excel повреждена' <<<"$(iconv -f WINDOWS-1251 -t UTF-8 "$work/out.log")" ||
    fail "a damaged workbook: no word of it"

# A crossword file marked read-only is not replaced: the earlier file stays, and status 2.
cp "$folder/Термины.ipuz" "$work/before.ipuz"
wine cmd /c attrib +r 'C:\Кроссворды\Термины.ipuz' >/dev/null 2>&1
status=0
wine "$exe" --layout 'C:\Кроссворды\Антибиотики.csv' --output 'C:\Кроссворды\Термины.ipuz' \
    --author 'Кафедра фармакологии' >"$work/out.log" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "writing over a read-only file gave status $status instead of 2"
cmp -s "$work/before.ipuz" "$folder/Термины.ipuz" || fail "the read-only file was changed"
grep -qF 'Не удалось записать файл' <<<"$(iconv -f WINDOWS-1251 -t UTF-8 "$work/out.log")" ||
    fail "writing over a read-only file: no word of it"
echo "maker.sh: a Windows-1251 list laid out into a crossword the trainer plays; unreadable lists refused in Russian; a workbook read; a read-only crossword file kept"
