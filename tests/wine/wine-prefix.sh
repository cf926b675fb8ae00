# Sourced by the Wine tests: make_wine_prefix makes a throwaway Wine prefix in $work whose user
# speaks Russian (code page 1251, Russian dates and messages), with no Mono or Gecko prompts and
# no menu entries for the desktop (should some be made all the same, they land in $work/data,
# where the installer test looks for them). The sourcing script provides `fail MESSAGE`.

make_wine_prefix() {
    export WINEPREFIX="$work/prefix" WINEDEBUG=-all XDG_DATA_HOME="$work/data"
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
    unset QT_QPA_PLATFORM
    wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(cat "$work/wineboot.log")"
    wineserver --wait
}
