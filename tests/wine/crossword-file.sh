#!/usr/bin/env bash
# The Windows program under Wine opened with a crossword file whose name and folder are Cyrillic,
# as Explorer opens it: the registration window, a registration, the crossword window with the
# file's title, closing it with Alt+F4; the attempt lands in the crossword's own journal
# C:\Pelmoras\Гормоны.dat, and the vitamin journal Reestr.dat is not written.
#
#     crossword-file.sh vitamin-crossword.exe CROSSWORD.ipuz
set -euo pipefail
exe=$1
crossword_file=$2
source "$(dirname "$0")/wine-session.sh"
title=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1], encoding="utf-8"))["title"])' \
    "$crossword_file")

start_wine
folder="$WINEPREFIX/drive_c/Мои кроссворды"
mkdir -p "$folder"
cp "$crossword_file" "$folder/Гормоны.ipuz"
run_program "$exe" 'C:\Мои кроссворды\Гормоны.ipuz'

register_student
crossword=$(wait_for_window "$title")
sleep 0.8
client_origin "$crossword" 1046 677
xdotool mousemove $((client_x + 600)) $((client_y + 300)) # over the crossword window
xdotool key alt+F4
wait_for_exit

expect_one_attempt "$WINEPREFIX/drive_c/Pelmoras/Гормоны.dat" 0 2
[ ! -e "$WINEPREFIX/drive_c/Pelmoras/Reestr.dat" ] || fail "Reestr.dat was written for another crossword"
echo "crossword-file.sh: the attempt on 'C:\\Мои кроссворды\\Гормоны.ipuz' is in C:\\Pelmoras\\Гормоны.dat"
