#!/usr/bin/env bash
# The viewer's command line under Wine with Russian settings and no display: a folder of
# classroom journals exported to CSV (compared byte for byte with what the Linux build writes)
# and to an Excel workbook with a Cyrillic name, its numbers with a decimal point; a journal that
# cannot be read is reported, and in a console it reads in Russian whatever the console's code
# page.
#
#     journal-export.sh VITAMIN_JOURNAL_EXE DATA_DIR
set -euo pipefail
exe=$1
data=$(cd "$2" && pwd)
work=$(mktemp -d)
fail() { echo "journal-export.sh: $*" >&2; [ -f "$work/out.log" ] && cat "$work/out.log" >&2; exit 1; }

source "$(dirname "$0")/wine-prefix.sh"
trap 'end_wine_server; rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
make_wine_prefix

folder="$WINEPREFIX/drive_c/Журналы"
mkdir -p "$folder"
cp "$data/Reestr-PC01.dat" "$data/Reestr-PC02.dat" "$folder/"

status=0
wine "$exe" --export 'C:\Журналы\Итоги.csv' 'C:\Журналы' >"$work/out.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the CSV export ended with status $status"
cmp "$folder/Итоги.csv" "$data/expected.csv" || fail "the CSV differs from the expected bytes"

status=0
wine "$exe" --export 'C:\Журналы\Итоги.xlsx' 'C:\Журналы\Reestr-PC01.dat' 'C:\Журналы\нет.dat' \
    >"$work/out.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a missing journal gave status $status instead of 1"
[ -s "$folder/Итоги.xlsx" ] || fail "no workbook was written"
unzip -p "$folder/Итоги.xlsx" xl/sharedStrings.xml | grep -q 'Петрова' ||
    fail "the workbook does not hold the attempts"
# Numbers in the workbook do not follow the Russian decimal comma: Иванов's start, 10:02:15, is
# the fraction of a day 0.41822916...
values=$(unzip -Z1 "$folder/Итоги.xlsx" 'xl/worksheets/*.xml' | while read -r sheet; do
    unzip -p "$folder/Итоги.xlsx" "$sheet"
done | grep -o '<v>[^<]*</v>')
grep -q '^<v>0\.418229166' <<<"$values" || fail "no start time 0.418229166... in the workbook"
! grep -q '^<v>-\?[0-9]*,' <<<"$values" || fail "the workbook has decimal commas: $(grep -m3 , <<<"$values")"
# Redirected, the report stays in the ANSI code page (1251), as scripts have read it.
iconv -f WINDOWS-1251 -t UTF-8 "$work/out.log" | grep -q 'Не удалось прочитать' ||
    fail "the redirected report is not Windows-1251 Russian"

# Started from a terminal, the program gets a Wine console (code page 866 for Russian, where the
# program's ANSI code page is 1251); Wine shows the console's text on the terminal in UTF-8. Wine
# draws some spaces as cursor moves: they and the control sequences are left out of the match.
status=0
script -qec "wine '$exe' --export 'C:\Журналы\Итоги2.csv' 'C:\Журналы\нет.dat'" /dev/null \
    >"$work/console.log" 2>&1 </dev/null || status=$?
[ "$status" -eq 1 ] || fail "in a console a missing journal gave status $status instead of 1"
sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$work/console.log" | tr -d ' \r' | grep -q 'Неудалосьпрочитать' ||
    fail "the console shows: $(sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$work/console.log")"
echo "journal-export.sh: CSV and workbook written under Wine; the missing journal reported," \
    "in a console in Russian"
