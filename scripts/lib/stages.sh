# Sourced by scripts/test: its stages, and the long jobs that run beside them.

failed=()

# stage NAME COMMAND...: runs one stage, and notes it when it fails.
stage() {
    local name=$1 status=0
    shift
    echo "test: --- $name"
    "$@" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "test: FAILED: $name (status $status)" >&2
        failed+=("$name")
        return 1
    fi
}

# in_background NAME COMMAND...: starts a long job now, its output kept apart;
# wait_for NAME shows that output and waits for the job's end, with its status.
declare -A background_pid background_log
in_background() {
    local name=$1
    shift
    background_log[$name]=$(mktemp)
    "$@" >"${background_log[$name]}" 2>&1 &
    background_pid[$name]=$!
}
wait_for() {
    local status=0
    tail --pid="${background_pid[$1]}" -n +1 -f "${background_log[$1]}"
    wait "${background_pid[$1]}" || status=$?
    rm -f "${background_log[$1]}"
    return "$status"
}

# quietly COMMAND...: runs the command with its output left out (its errors shown).
quietly() {
    "$@" >/dev/null
}

check_format() {
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}

# The core's tests under Wine, in a throwaway prefix whose user speaks Russian: ANSI code page
# 1251, Russian messages. In a subshell: its Wine settings stay in it.
windows_core_tests() (
    work=$PWD/build-windows
    fail() { echo "test: $*" >&2; exit 1; }
    source tests/wine/wine-prefix.sh
    make_wine_prefix
    # One Wine server for all the tests: left to itself, the server ends with each test's process
    # and the next test's process starts another, racing the one that is ending. Wine's services
    # start here, away from the output of the tests, which they would otherwise keep open.
    wineserver --persistent >/dev/null 2>&1
    wine cmd /c exit >/dev/null 2>&1
    status=0
    ctest --preset windows || status=$?
    end_wine_server
    exit "$status"
)

# Tells at the end what failed or was left out; the status is not zero if a stage failed.
report() {
    if [ ${#failed[@]} -gt 0 ]; then
        echo "test: ${#failed[@]} stage(s) failed:" >&2
        printf 'test:   %s\n' "${failed[@]}" >&2
        return 1
    fi
    if [ "$wine_runs" -eq 0 ]; then
        echo "test: every stage passed; NOT RUN on this machine: the tests under Wine (its kernel" \
            "does not run 32-bit programs)"
        return 0
    fi
    echo "test: every stage passed"
}
