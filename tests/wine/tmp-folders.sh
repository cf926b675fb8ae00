#!/usr/bin/env bash
# Debian's Wine makes a folder in /tmp for each prefix's server (/tmp/wine-XXXXXX) and leaves it
# there; the Wine tests remove theirs. Run before them, `record LIST` notes the folders already
# there; run after them, `compare LIST` fails on any folder made since that is still there.
#
#     tmp-folders.sh record|compare LIST
set -euo pipefail
list=$2
folders() { find /tmp -maxdepth 1 -name 'wine-??????' -type d | LC_ALL=C sort; }

case $1 in
record) folders >"$list" ;;
compare)
    left=$(folders | LC_ALL=C comm -13 "$list" -)
    [ -z "$left" ] || {
        echo "tmp-folders.sh: the Wine tests left these folders in /tmp (or another program made" \
            "a Wine prefix meanwhile):" "${left//$'\n'/ }" >&2
        exit 1
    }
    ;;
*) exit 2 ;;
esac
