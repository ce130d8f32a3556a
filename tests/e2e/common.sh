# Shared by the end-to-end tests: they run under a virtual X display, fail with a reason, and find the
# game's window by its class (its caption changes with every tick of the clock).
# Sourced by each test after it has read its arguments; the test re-runs itself inside xvfb-run.

if [ -z "${TOLVI_E2E_INSIDE:-}" ]; then
    export TOLVI_E2E_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

# A test may define cleanup() for what it must remove when it fails.
fail() {
    echo "FAIL: $*"
    [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
    declare -F cleanup >/dev/null && cleanup
    exit 1
}

# Waits for the window of the game started as $pid and sets id to it.
find_game_window() {
    id=""
    for _ in $(seq 1 100); do
        id=$(xwininfo -root -tree 2>/dev/null | grep '("tolvi-jigsaw" ' | awk '{print $1}' | head -1)
        [ -n "$id" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
        sleep 0.1
    done
    fail "no window of class tolvi-jigsaw"
}

# Asks the game to stop with SIGTERM (or the signal named) as the close box would and checks it ends
# with exit code 0.
stop_game() {
    local signal=${1:-TERM}
    kill "-$signal" "$pid"
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end after SIG$signal"
    wait "$pid"
    local code=$?
    [ "$code" = 0 ] || fail "exit code $code, expected 0"
}
