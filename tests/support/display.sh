# Sourced wherever a program is shown on an X server of its own: the tests under Xvfb and Wine,
# the screenshots, the benchmarks and the VNC mode. Provides:
#   start_xvfb [SIZE [ARGUMENTS...]]  Xvfb on a free display, SIZE 1280x1024 unless told, with
#                           further server arguments; DISPLAY is set and $xvfb_pid is the server.
#                           Its messages go to $xvfb_log when set. Fails unless the server
#                           answers (not asked when $xvfb_unchecked is set: a server that takes
#                           only clients with a cookie for its display, known once it is chosen).
start_xvfb() {
    local size=${1:-1280x1024} display_number= display_fd
    shift || true
    # Xvfb picks a free display and tells its number.
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 "${size}x24" -nolisten tcp "$@" \
        >"${xvfb_log:-/dev/null}" 2>&1 &
    xvfb_pid=$!
    read -r -t 10 display_number <&"$display_fd" || true
    exec {display_fd}<&-
    [ -n "$display_number" ] || return 1
    export DISPLAY=":$display_number"
    # The server answers before anything is started on it.
    [ -z "${xvfb_unchecked:-}" ] && command -v xdpyinfo >/dev/null || return 0
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
