# Sourced by the Wine tests: make_wine_prefix makes a new Wine prefix in $work (replacing one left
# there) whose user speaks Russian (code page 1251, Russian dates and messages), with no Mono or
# Gecko prompts and no menu entries for the desktop (should some be made all the same, they land
# in $work/data, where the installer test looks for them). The sourcing script provides `fail`.
#
# wine, wineboot and wineserver are those of the Debian root of scripts/build-wine-roots
# (tests/wine/bin): 32-bit Windows, or 64-bit with CROSSWORD_WINE_KIND=wow64.
PATH="$(cd "$(dirname "${BASH_SOURCE[0]}")/bin" && pwd):$PATH"

make_wine_prefix() {
    export WINEPREFIX="$work/prefix" WINEDEBUG=-all XDG_DATA_HOME="$work/data"
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
    unset QT_QPA_PLATFORM
    # Wine's first start in a new prefix now and then fails on a busy machine before any of its
    # programs runs ("could not load kernel32.dll"). That is Wine's, and nothing of ours has run
    # yet, so it is tried once more from scratch.
    if ! new_wine_prefix; then
        echo "$(basename "$0"): Wine did not start in a new prefix; trying once more:" \
            "$(cat "$work/wineboot.log")" >&2
        new_wine_prefix || fail "wineboot failed: $(cat "$work/wineboot.log")"
    fi
    wineserver --wait
    # A 32-bit Windows, or a 64-bit one running the 32-bit program: the prefix says which it is.
    local arch=win32
    [ "${CROSSWORD_WINE_KIND:-i386}" = wow64 ] && arch=win64
    grep -qx "#arch=$arch" "$WINEPREFIX/system.reg" ||
        fail "the Wine prefix is not $arch: $(grep -m1 '^#arch' "$WINEPREFIX/system.reg")"
}

new_wine_prefix() { # ends the server of what is at $WINEPREFIX, removes it and starts Wine there
    end_wine_server
    rm -rf "$WINEPREFIX"
    wineboot --init >"$work/wineboot.log" 2>&1
}

# Ends the server of the prefix in $work, whatever WINEPREFIX holds (a test that fails before
# making its prefix must not end someone else's). Debian's Wine keeps a prefix's server socket in a
# folder of its own, /tmp/wine-XXXXXX, named in $WINEPREFIX/wineserver, and never removes it; any
# wineserver call makes it again. So it goes last, once the server has ended.
end_wine_server() {
    local folder
    local -x WINEPREFIX="$work/prefix"
    wineserver --kill >/dev/null 2>&1
    wineserver --wait >/dev/null 2>&1
    folder=$(cat "$WINEPREFIX/wineserver" 2>/dev/null) || return 0
    # Only a name of that form: the file is the prefix's, not a path to trust.
    [[ $folder =~ ^wine-[A-Za-z0-9]{6}$ ]] && rm -rf "/tmp/$folder"
    return 0
}
