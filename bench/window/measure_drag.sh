#!/usr/bin/env bash
# Measures a drag in the real window under Xvfb: xdotool takes the top piece and moves it STEPS times
# (500 by default), 10 ms apart; prints the frames shown per second during the drag and the share of one
# core the program used, beside the same share while it only ticks.
# Usage: measure_drag.sh PROBE [STEPS [PICTURE COLS ROWS [FIELD_WIDTH FIELD_HEIGHT]]]
#   PROBE: the tolvi_drag_probe executable of the build; the rest goes to it (the built-in puzzle without).
#   TOLVI_IDLE_SECONDS: how long the ticks alone are measured (3); TOLVI_SCREEN: Xvfb's screen (1280x1024x24).
set -u
probe=$1
steps=${2:-500}
shift $(($# < 2 ? $# : 2))
idle_seconds=${TOLVI_IDLE_SECONDS:-3}

if [ -z "${TOLVI_MEASURE_INSIDE:-}" ]; then
    export TOLVI_MEASURE_INSIDE=1
    # The script again by its full path: xvfb-run looks a bare name up on PATH, not in the current folder.
    self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
    exec xvfb-run -a -s "-screen 0 ${TOLVI_SCREEN:-1280x1024x24}" bash "$self" "$probe" "$steps" "$@"
fi
export SDL_AUDIODRIVER=dummy
# The measured run's settings and data are its own: it neither starts from nor changes the user's (a
# puzzle the user left would be resumed in place of the one measured, and the run's would be left behind).
home=$(mktemp -d)
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
trap 'rm -rf "$home"' EXIT

fail() { echo "FAIL: $*"; [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null; exit 1; }
now_ns() { date +%s%N; }
# User and system time of the program in clock ticks (fields 14 and 15; its name has no blanks).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
# Share of one core used between two readings: percent = ticks / hz / seconds * 100.
share() { awk -v t="$1" -v ns="$2" -v hz="$hz" 'BEGIN { printf "%.1f", t / hz / (ns / 1e9) * 100 }'; }

out=$(mktemp)
"$probe" "$@" >"$out" &
pid=$!
id=""
for _ in $(seq 1 100); do
    id=$(xwininfo -root -tree 2>/dev/null | grep "(\"$(basename "$probe")\" " | awk '{print $1}' | head -1)
    [ -n "$id" ] && grep -q '^grab ' "$out" && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
done
[ -n "$id" ] || fail "no window of the program"
read -r _ gx gy < <(grep '^grab ' "$out")
[ -n "${gy:-}" ] || fail "no piece to take"
xdotool windowfocus "$id" 2>/dev/null
sleep 1

# Ticks only: the picture plays or stands, nothing moves.
c0=$(cpu_ticks); t0=$(now_ns)
sleep "$idle_seconds"
idle=$(share $(($(cpu_ticks) - c0)) $(($(now_ns) - t0)))

# The drag: 2 pixels a step, turning round every 50 steps so that the piece stays in the field.
chain=(mousemove --window "$id" "$gx" "$gy" mousedown 1)
for i in $(seq 0 $((steps - 1))); do
    if [ $(((i / 50) % 2)) = 0 ]; then dx=2; else dx=-2; fi
    chain+=(sleep 0.01 mousemove_relative -- "$dx" 0)
done
chain+=(mouseup 1)
c0=$(cpu_ticks); t0=$(now_ns)
xdotool "${chain[@]}" || fail "xdotool failed"
busy=$(share $(($(cpu_ticks) - c0)) $(($(now_ns) - t0)))
sleep 0.2

kill -TERM "$pid"
wait "$pid"
line=$(grep '^drag ' "$out")
rm -f "$out"
[ -n "$line" ] || fail "the program reported no drag"
echo "$line"
read -r ms shown < <(sed -n 's/^drag \([0-9]*\) ms: \([0-9]*\) frames shown.*/\1 \2/p' <<<"$line")
awk -v ms="$ms" -v n="$shown" 'BEGIN { printf "frames shown per second while dragging: %.1f\n", n / (ms / 1000) }'
echo "CPU, share of one core: $busy % while dragging, $idle % while only ticking"
