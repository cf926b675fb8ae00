#!/usr/bin/env bash
# Checks that a Windows program stands on its own: a GUI-subsystem program whose import table
# names only DLLs every Windows has, carrying its icon and version information.
#
#     check-exe.sh PROGRAM.exe VERSION
set -euo pipefail
# objdump speaks the locale's language; its field names are read below.
export LC_ALL=C
exe=$1
version=$2
fail() { echo "check-exe.sh: $(basename "$exe"): $*" >&2; exit 1; }

headers=$(x86_64-w64-mingw32-objdump -p "$exe")

grep -qE '^Subsystem[[:space:]]+0+2[[:space:]]' <<<"$headers" ||
    fail "not a GUI-subsystem program: $(grep '^Subsystem' <<<"$headers")"

# The DLLs of Windows itself (and the API sets that stand for them). Anything else (Qt, libjpeg,
# the C++ runtime, libwinpthread) would have to be shipped beside the program.
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|imm32|dwmapi|uxtheme|winmm|ws2_32|version|netapi32|userenv|shlwapi|wtsapi32|authz|shcore|d3d9|d3d11|dxgi|msvcrt|winspool\.drv|comctl32|setupapi|crypt32|bcrypt|mpr|api-ms-win-[a-z0-9-]+)(\.dll)?$'
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
[ -n "$imports" ] || fail "no import table found"
foreign=$(grep -vE "$system_dlls" <<<"$imports" || true)
[ -z "$foreign" ] || fail "imports DLLs that Windows does not have: $(echo $foreign)"

# Resources: an icon group (type 14) named IDI_ICON1, the name Qt gives its windows' icon by, and
# the version block (type 16) with this version.
resources=$(sed -n '/The .rsrc Resource Directory/,$p' <<<"$headers")
types=$(sed -nE 's/^[0-9a-f]+   Entry: ID: (0x[0-9a-f]+),.*/\1/p' <<<"$resources")
grep -qx '0x00000e' <<<"$types" || fail "no icon among the resources"
icon_names=$(awk '/^[0-9a-f]+   Entry: ID: / { type = $4 }
    /^[0-9a-f]+    [ ]?Entry: name: / && type == "0x00000e," { sub(/.*\]: /, ""); sub(/, Value:.*/, ""); print }' \
    <<<"$resources")
grep -qx 'IDI_ICON1' <<<"$icon_names" || fail "the icon is not named IDI_ICON1: ${icon_names:-an ID}"
grep -qx '0x000010' <<<"$types" || fail "no version information among the resources"
strings -el "$exe" | grep -qx 'FileVersion' || fail "no version information"
strings -el "$exe" | grep -qx "$version" || fail "the version information does not say $version"

echo "check-exe.sh: $(basename "$exe"): GUI subsystem, imports only $(echo $imports)"
