#!/usr/bin/env bash
# The installer under Wine: made by CPack from the build folder, installed silently into a
# throwaway prefix that already holds a journal, with a Russian publisher in the list of installed
# programs and .ipuz and .puz files opening in the trainer (Windows XP and Vista refused in words,
# Windows 7 SP1 taken); the installed program starts, and so does a crossword file opened as Explorer opens
# it; the silent uninstall removes the programs, their Start-menu entries and the file association
# and leaves the journal as it was. No menu entries
# for the Linux desktop are made on the way. With CROSSWORD_WINE_KIND=wow64, on 64-bit Windows:
# the 32-bit installer puts the programs into "Program Files (x86)".
#
#     installer.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/wine-session.sh"

start_wine
cpack -G NSIS --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
setup=$(find "$work/package" -maxdepth 1 -name '*-setup.exe' | head -n 1)
[ -n "$setup" ] || fail "cpack made no installer: $(cat "$work/cpack.log")"
# The finish page's title is short enough for its room (the standard one, with the program's name,
# is cut off); silent installs show no pages, so the script CPack made is read.
script=$(find "$work/package" -name project.nsi | head -n 1)
grep -qxF '!define MUI_FINISHPAGE_TITLE "Установка завершена"' "$script" ||
    fail "the finish page has the standard title"

drive_c="$WINEPREFIX/drive_c"
mkdir -p "$drive_c/Pelmoras"
printf ' \r\n\xD2\xE5\xF1\xF2\xEE\xE2 \xD2\xE5\xF1\xF2 \xD2\xE5\xF1\xF2\xEE\xE2\xE8\xF7 101\r\n' >"$drive_c/Pelmoras/Reestr.dat"
cp "$drive_c/Pelmoras/Reestr.dat" "$work/journal-before"

program_files='Program Files'
registry_software='HKLM\Software'
older_windows=(winxp vista)
if [ "${CROSSWORD_WINE_KIND:-i386}" = wow64 ]; then
    program_files='Program Files (x86)'
    registry_software='HKLM\Software\Wow6432Node'
    older_windows=(winxp64 vista) # 64-bit Windows XP is a Windows of its own
fi
folder="$drive_c/$program_files/Кроссворд по витаминам"
uninstall_key="$registry_software\Microsoft\Windows\CurrentVersion\Uninstall\vitamin-crossword"

# An older Windows is refused in words (silently: with the exit status), and nothing installed.
for old_windows in "${older_windows[@]}"; do
    winecfg -v "$old_windows" >/dev/null 2>&1 || fail "Wine cannot be set to $old_windows"
    status=0
    wine "$setup" /S >"$work/setup-$old_windows.log" 2>&1 || status=$?
    # ERROR_OLD_WIN_VERSION, 1150; a Linux exit status keeps its lowest 8 bits, 126.
    [ "$status" -eq $((1150 % 256)) ] ||
        fail "on $old_windows the installer ended with status $status, not 1150"
    [ ! -e "$folder" ] || fail "on $old_windows the installer installed all the same"
done
# Windows 7 SP1, the oldest Windows the programs run on.
winecfg -v win7 >/dev/null 2>&1 || fail "Wine cannot be set to Windows 7"
wine "$setup" /S >"$work/setup.log" 2>&1 || fail "the installer failed: $(cat "$work/setup.log")"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Кроссворд по витаминам.lnk"
for file in "$folder/vitamin-crossword.exe" "$folder/Прочтите.txt" "$folder/Uninstall.exe" "$shortcut"; do
    [ -f "$file" ] || fail "the installer did not make ${file#"$drive_c/"}"
done
# The teacher's viewer, where the build has it, with its own Start-menu entry.
viewer_shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Журнал результатов кроссворда.lnk"
if [ -f "$build/vitamin-journal.exe" ]; then
    for file in "$folder/vitamin-journal.exe" "$viewer_shortcut"; do
        [ -f "$file" ] || fail "the installer did not make ${file#"$drive_c/"}"
    done
fi
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 ||
    fail "no entry in the list of installed programs"

# Registry keys as text: reg export writes UTF-16, whatever the console's code page.
export_key() { # KEY: its values, one a line, or nothing when there is no such key
    rm -f "$drive_c/key.reg"
    wine reg export "$1" 'C:\key.reg' /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$drive_c/key.reg" | tr -d '\r'
}
expect_value() { # KEY LINE: the key's export holds LINE
    grep -qxF -- "$2" <<<"$(export_key "$1")" || fail "$1 does not hold $2: $(export_key "$1")"
}
expect_value "$uninstall_key" '"Publisher"="Разработчики кроссворда по витаминам"'
trainer="C:\\\\$program_files\\\\Кроссворд по витаминам\\\\vitamin-crossword.exe"
for extension in ipuz puz; do
    expect_value "HKLM\\Software\\Classes\\.$extension" "@=\"VitaminCrossword.$extension\""
    expect_value "HKLM\\Software\\Classes\\VitaminCrossword.$extension" '@="Кроссворд для тренажёра"'
    expect_value "HKLM\\Software\\Classes\\VitaminCrossword.$extension\\DefaultIcon" \
        "@=\"$trainer,0\""
    expect_value "HKLM\\Software\\Classes\\VitaminCrossword.$extension\\shell\\open\\command" \
        "@=\"\\\"$trainer\\\" \\\"%1\\\"\""
done

# The installed program starts: its registration window shows; Alt+F4 ends it.
run_program "C:\\$program_files\\Кроссворд по витаминам\\vitamin-crossword.exe"
registration=$(wait_for_window "^ $")
sleep 0.5
form_origin "$registration" trainer/loadFRM.cpp
click_control trainer/loadFRM.cpp Edit1 # into the surname field
xdotool key alt+F4
wait_for_exit

# A crossword file opened as Explorer opens it (through its association) plays in the trainer,
# into its own journal.
mkdir -p "$drive_c/Мои кроссворды"
cp "$(dirname "$0")/../../examples/Гормоны.ipuz" "$drive_c/Мои кроссворды/"
run_program start /wait 'C:\Мои кроссворды\Гормоны.ipuz'
register_student
crossword=$(wait_for_window "Гормоны")
sleep 0.8
form_origin "$crossword" trainer/PrimFRM.cpp
xdotool mousemove $((client_x + 600)) $((client_y + 300)) # over the crossword window
xdotool key alt+F4
wait_for_exit
# Its journal starts with the registration, the bytes the vitamin journal already holds.
cmp -s -n 29 "$work/journal-before" "$drive_c/Pelmoras/Гормоны.dat" ||
    fail "no registration in Гормоны.dat: $(od -c "$drive_c/Pelmoras/Гормоны.dat" 2>&1 | head -3)"

# The uninstaller hands over to a copy of itself and returns at once: wait for its work.
wine "C:\\$program_files\\Кроссворд по витаминам\\Uninstall.exe" /S >"$work/uninstall.log" 2>&1 ||
    fail "the uninstaller failed: $(cat "$work/uninstall.log")"
for _ in $(seq 100); do
    [ -e "$folder" ] || break
    sleep 0.2
done
[ -e "$folder" ] && fail "the uninstaller left $(ls "$folder")"
[ -e "$shortcut" ] && fail "the uninstaller left the Start-menu entry"
[ -e "$viewer_shortcut" ] && fail "the uninstaller left the viewer's Start-menu entry"
wine reg query "$uninstall_key" >/dev/null 2>&1 &&
    fail "the uninstaller left the entry in the list of installed programs"
cmp -s "$work/journal-before" "$drive_c/Pelmoras/Reestr.dat" ||
    fail "the journal changed: $(od -c "$drive_c/Pelmoras/Reestr.dat" | head)"
for key in 'HKLM\Software\Classes\.ipuz' 'HKLM\Software\Classes\VitaminCrossword.ipuz' \
    'HKLM\Software\Classes\.puz' 'HKLM\Software\Classes\VitaminCrossword.puz'; do
    [ -z "$(export_key "$key")" ] || fail "the uninstaller left $key: $(export_key "$key")"
done
# Wine's menu builder would have written them under XDG_DATA_HOME, a throwaway folder here.
entries=$(find "$XDG_DATA_HOME" -name '*.desktop' 2>/dev/null || true)
[ -z "$entries" ] || fail "menu entries for the desktop were made: $entries"
echo "installer.sh: installed with the .ipuz association, started, opened a crossword file," \
    "uninstalled; the journal is untouched"
