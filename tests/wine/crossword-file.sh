#!/usr/bin/env bash
# The Windows program under Wine opened with a crossword file whose name and folder are Cyrillic,
# as Explorer opens it: the registration window, a registration, the crossword window with the
# file's title, every entry answered through its number button on the board, closing with
# Alt+F4; the attempt lands in the crossword's own journal C:\Pelmoras\NAME.dat with grade 5 and
# each question's outcome, and the vitamin journal Reestr.dat is not written.
#
#     crossword-file.sh vitamin-crossword.exe NAME.ipuz|NAME.puz
set -euo pipefail
exe=$1
crossword_file=$2
source "$(dirname "$0")/wine-session.sh"
read_crossword_file "$crossword_file"

start_wine
folder="$WINEPREFIX/drive_c/Мои кроссворды"
mkdir -p "$folder"
name=$(basename "$crossword_file")
stem=${name%.*}
cp "$crossword_file" "$folder/$name"
run_program "$exe" "C:\\Мои кроссворды\\$name"

register_student
crossword=$(wait_for_window "$(literal_name "$title")")
sleep 0.8
form_origin "$crossword" trainer/PrimFRM.cpp
board_geometry "$form_width" "$form_height"
for entry in "${entries[@]}"; do
    read -r row column direction answer <<<"$entry"
    read -r x y < <(number_button_centre "$client_x" "$client_y" "$row" "$column")
    click "$x" "$y"
    click_control trainer/PrimFRM.cpp Edit2 # the answer field
    paste "${answer,,}"
    xdotool key Return
    sleep 0.5
    # A right answer shows nothing; a message box means a wrong entry or answer.
    ! xdotool search --onlyvisible --name "vitamin-crossword" >/dev/null 2>&1 ||
        fail "$direction at row $((row + 1)), column $((column + 1)), $answer: a message box"
done
xdotool mousemove $((client_x + 600)) $((client_y + 300)) # over the crossword window
xdotool key alt+F4
wait_for_exit

questions="Вопросов ${#entries[@]}: 1 верно"
for ((n = 2; n <= ${#entries[@]}; n++)); do
    questions+="; $n верно"
done
expect_one_attempt "$WINEPREFIX/drive_c/Pelmoras/$stem.dat" "${#entries[@]}" 5 "$questions"
[ ! -e "$WINEPREFIX/drive_c/Pelmoras/Reestr.dat" ] || fail "Reestr.dat was written for another crossword"
echo "crossword-file.sh: 'C:\\Мои кроссворды\\$name' played to grade 5 into C:\\Pelmoras\\$stem.dat"
