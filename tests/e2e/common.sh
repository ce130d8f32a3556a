# Shared by the end-to-end tests: they run under a virtual X display, fail with a reason, and find the
# game's window by its class (its caption changes with every tick of the clock).
# Sourced by each test after it has read its arguments; the test re-runs itself inside xvfb-run (its
# screen TOLVI_E2E_SCREEN, 1280x1024x24 unless the test sets another), with a
# home folder of its own: the player's data, settings and documents and the game's temporary files stay
# in it, and it goes when the test ends. The program runs from a copy in that home, with the files it
# reads beside it, so nothing it does beside itself touches the build folder.

if [ -z "${TOLVI_E2E_INSIDE:-}" ]; then
    export TOLVI_E2E_INSIDE=1
    TOLVI_E2E_HOME=$(mktemp -d "${TMPDIR:-/tmp}/tolvi-e2e-XXXXXX") || exit 1
    export HOME=$TOLVI_E2E_HOME XDG_DATA_HOME=$TOLVI_E2E_HOME/.local/share XDG_CONFIG_HOME=$TOLVI_E2E_HOME/.config \
           XDG_CACHE_HOME=$TOLVI_E2E_HOME/.cache TMPDIR=$TOLVI_E2E_HOME/tmp
    mkdir -p "$TMPDIR"
    xvfb-run -a -s "-screen 0 ${TOLVI_E2E_SCREEN:-1280x1024x24}" "$0" "$@"
    code=$?
    rm -rf "$TOLVI_E2E_HOME"
    exit $code
fi

# Where the game keeps the player's files.
data_folder="$XDG_DATA_HOME/tolvi-jigsaw"

mkdir -p "$HOME/program"
for file in "$program" "$(dirname "$program")/fon0.bmp" "$(dirname "$program")/samples"; do
    [ -e "$file" ] && cp -r "$file" "$HOME/program/"
done
program="$HOME/program/$(basename "$program")"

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

# Drags with the left button from ($1, $2) to ($3, $4) of the game's window in eight steps, as a hand would.
drag() {
    xdotool mousemove --window "$id" "$1" "$2" mousedown 1
    for s in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --window "$id" $(($1 + ($3 - $1) * s / 8)) $(($2 + ($4 - $2) * s / 8))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.3
}

# The play field of screenshot $1 without the pieces' contents, written to $2: the background it shows
# white and the rest black; differing counts the pixels in which two such layouts differ.
layout() { convert "$1" -crop 800x600+0+22 +repage -fill white -opaque '#A5A2A5' -fill black +opaque white "$2"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1; }
