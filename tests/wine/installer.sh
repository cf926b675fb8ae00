#!/usr/bin/env bash
# The installer under Wine: made by CPack from the build folder. On Windows Vista and XP it refuses
# and installs nothing; on Windows 7 it installs silently into a throwaway prefix that already
# holds a journal, with a Russian publisher in the list of installed programs; the installed
# program starts; the silent uninstall removes the program and its Start-menu entry and leaves the
# journal as it was; no desktop menu entries are left behind.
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

drive_c="$WINEPREFIX/drive_c"
mkdir -p "$drive_c/Pelmoras"
printf ' \r\n\xD2\xE5\xF1\xF2\xEE\xE2 \xD2\xE5\xF1\xF2 \xD2\xE5\xF1\xF2\xEE\xE2\xE8\xF7 101\r\n' >"$drive_c/Pelmoras/Reestr.dat"
cp "$drive_c/Pelmoras/Reestr.dat" "$work/journal-before"

folder="$drive_c/Program Files/Кроссворд по витаминам"
for old in vista winxp64; do
    wine winecfg -v "$old" >/dev/null 2>&1
    status=0
    wine "$setup" /S >"$work/setup.log" 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "the installer did not refuse Windows $old"
    [ -e "$folder" ] && fail "the installer refused Windows $old but installed"
done
wine winecfg -v win7 >/dev/null 2>&1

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
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\vitamin-crossword' \
    /v UninstallString >/dev/null 2>&1 || fail "no entry in the list of installed programs"
# The publisher as the list of installed programs shows it (reg export writes UTF-16).
wine reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\vitamin-crossword' \
    'C:\uninstall-entry.reg' >/dev/null 2>&1 || fail "the entry could not be exported"
publisher=$(iconv -f UTF-16 -t UTF-8 "$drive_c/uninstall-entry.reg" | tr -d '\r' | grep '^"Publisher"=')
[ "$publisher" = '"Publisher"="Разработчики кроссворда по витаминам"' ] ||
    fail "the list of installed programs names the publisher $publisher"

# The installed program starts: its registration window shows; Alt+F4 ends it.
run_program 'C:\Program Files\Кроссворд по витаминам\vitamin-crossword.exe'
registration=$(wait_for_window "^ $")
sleep 0.5
client_origin "$registration" 307 264
click $((client_x + 200)) $((client_y + 75)) # into the surname field
xdotool key alt+F4
wait_for_exit

# The uninstaller hands over to a copy of itself and returns at once: wait for its work.
wine 'C:\Program Files\Кроссворд по витаминам\Uninstall.exe' /S >"$work/uninstall.log" 2>&1 ||
    fail "the uninstaller failed: $(cat "$work/uninstall.log")"
for _ in $(seq 100); do
    [ -e "$folder" ] || break
    sleep 0.2
done
[ -e "$folder" ] && fail "the uninstaller left $(ls "$folder")"
[ -e "$shortcut" ] && fail "the uninstaller left the Start-menu entry"
[ -e "$viewer_shortcut" ] && fail "the uninstaller left the viewer's Start-menu entry"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\vitamin-crossword' \
    >/dev/null 2>&1 && fail "the uninstaller left the entry in the list of installed programs"
cmp -s "$work/journal-before" "$drive_c/Pelmoras/Reestr.dat" ||
    fail "the journal changed: $(od -c "$drive_c/Pelmoras/Reestr.dat" | head)"
# Wine's menu builder would write them under XDG_DATA_HOME (a throwaway folder here).
entries=$(find "$XDG_DATA_HOME" -name '*.desktop' 2>/dev/null || true)
[ -z "$entries" ] || fail "desktop menu entries were made: $entries"
echo "installer.sh: installed, started, uninstalled; the journal is untouched"
