#!/usr/bin/env bash
# The maker under Xvfb with real X input, as a teacher uses it: the title and fifteen rows of
# spreadsheet cells pasted through the clipboard, Ctrl+Enter lays them out, Ctrl+S saves through
# the file dialog; the saved crossword is read back.
#
#     maker-under-xvfb.sh PROGRAM TERMS_CSV
set -euo pipefail
program=$1
terms=$2
source "$(dirname "$0")/../e2e/xsession.sh"

start_display
export HOME="$work/home" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
unset QT_QPA_PLATFORM
mkdir -p "$HOME"

paste_text() { # TEXT: through the clipboard, then Ctrl+V into the focused control
    printf '%s' "$1" | xclip -selection clipboard -i
    sleep 0.3
    xdotool key ctrl+v
    sleep 0.5
}

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
window=$(wait_for_window "Конструктор кроссвордов")
xdotool windowfocus --sync "$window"
sleep 1

# The title field has the focus when the window opens; Tab, Tab reaches the table.
paste_text "Антибиотики"
xdotool key Tab Tab
sleep 0.3
cells=$(tail -n +2 "$terms" | sed 's/;"\(.*\)"$/\t\1/; s/;/\t/')
paste_text "$cells"

xdotool key ctrl+Return
# Saving is possible once the layout is there: Ctrl+S until the dialog opens.
dialog=
for _ in $(seq 60); do
    xdotool key ctrl+s
    sleep 1
    dialog=$(xdotool search --onlyvisible --name "Сохранить кроссворд" 2>/dev/null | head -n 1) || true
    [ -n "$dialog" ] && break
done
[ -n "$dialog" ] || fail "the save dialog did not open"
xdotool windowfocus --sync "$dialog"
sleep 0.5
# The file name field has the focus, with the title as the name.
xdotool key ctrl+a
xdotool type --delay 30 "$work/saved.ipuz"
xdotool key Return
for _ in $(seq 100); do
    [ -s "$work/saved.ipuz" ] && break
    sleep 0.1
done
[ -s "$work/saved.ipuz" ] || fail "no file was saved"

python3 - "$work/saved.ipuz" <<'PY' || fail "the saved crossword is not the list"
import json, sys
ipuz = json.load(open(sys.argv[1], encoding="utf-8"))
assert ipuz["title"] == "Антибиотики", ipuz["title"]
clues = ipuz["clues"]["Across"] + ipuz["clues"]["Down"]
assert len(clues) == 15, len(clues)
assert any(text.startswith("Цефалоспорин III поколения") for _, text in clues)
letters = sum(cell != "#" for row in ipuz["solution"] for cell in row)
assert letters > 100, letters
PY
echo "maker-under-xvfb: pasted, laid out and saved 15 words"
