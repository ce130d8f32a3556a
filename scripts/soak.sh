#!/usr/bin/env bash
# Soak run: the real program under a virtual display plays for MINUTES (10 by default) without a break —
# new puzzles from other pictures, a few automatic joins, save, a background switch, restore, automatic
# assembly to the finish with its name and Top 10 dialogs — while its resident memory is sampled every few
# seconds. Fails if the program ends or hangs; writes the samples, a summary (first, last, max, slope) and
# a chart of the samples.
# Usage: scripts/soak.sh [MINUTES] [PROGRAM] [OUTDIR]
#   defaults: 10, build-release/tolvi-jigsaw (else build/tolvi-jigsaw), build-release/soak
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-10}
program=${2:-}
if [ -z "$program" ]; then
    program="$root/build-release/tolvi-jigsaw"
    [ -x "$program" ] || program="$root/build/tolvi-jigsaw"
fi
out=${3:-$(dirname "$program")/soak}
[ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
mkdir -p "$out"
out=$(cd "$out" && pwd)

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# The end-to-end tests' runner: the virtual display, a home of its own with a copy of the program in it,
# finding the window, stopping the program.
source "$root/tests/e2e/common.sh"

csv="$out/memory.csv"
summary="$out/summary.txt"
log="$out/events.log"
file="$(dirname "$program")/soak.pzq"

# The pictures the new puzzles are cut from: a few made here in different sizes, and a real photograph
# of the extra corpus of test files when it is there.
pictures=()
for spec in "640x480 plasma:red-blue" "1024x768 gradient:yellow-navy" "400x300 plasma:green-purple" \
            "1600x1200 gradient:orange-teal"; do
    size=${spec%% *}
    picture="$out/picture-$size.png"
    [ -f "$picture" ] || convert -size "$size" -seed 7 "${spec#* }" "$picture" || exit 1
    pictures+=("$picture")
done
photo="${TOLVI_TESTDATA:-$root/../shared/testdata}/jpeg/dotnet-nature-greyscale.jpg"
[ -f "$photo" ] && pictures+=("$photo")

cleanup() { [ -n "${sampler:-}" ] && kill "$sampler" 2>/dev/null; }
fail() {
    echo "FAIL: $*" | tee -a "$log"
    [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
    cleanup
    exit 1
}
note() { echo "$(date -u +%H:%M:%S) $*" >>"$log"; }
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended during: $1"; }

"$program" &
pid=$!
find_game_window
: >"$log"

# Resident memory, sampled from the start until the program ends.
start=$(date +%s)
echo "seconds,vmrss_kb" >"$csv"
(
    while kill -0 "$pid" 2>/dev/null; do
        rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
        [ -n "$rss" ] && echo "$(($(date +%s) - start)),$rss" >>"$csv"
        sleep 5
    done
) &
sampler=$!

# Without a window manager nothing hands the focus back after a dialog: frames run only with it.
focus() { sleep 0.5; xdotool windowfocus "$id" 2>/dev/null; sleep 0.5; }
click() { xdotool mousemove --window "$id" "$1" "$2" click 1; sleep 1.5; }
window_named() {
    local found=""
    for _ in $(seq 1 "${2:-50}"); do
        found=$(xwininfo -root -tree 2>/dev/null | grep -E "\"($1)\":" | awk '{print $1}' | head -1)
        [ -n "$found" ] && break
        sleep 0.1
    done
    echo "$found"
}
caption() { xwininfo -id "$id" 2>/dev/null | sed -n 's/^xwininfo: Window id: [^ ]* "\(.*\)"$/\1/p'; }

# The new-puzzle button sits right of the language toolbar when there is one.
new_puzzle_x=498
focus

new_puzzle() {
    click "$new_puzzle_x" 11
    local dialog
    dialog=$(window_named 'New puzzle|Новая пазла' 30)
    if [ -z "$dialog" ] && [ "$new_puzzle_x" = 498 ]; then
        new_puzzle_x=458  # no language toolbar
        click "$new_puzzle_x" 11
        dialog=$(window_named 'New puzzle|Новая пазла' 30)
    fi
    [ -n "$dialog" ] || fail "no new-puzzle dialog"
    xdotool windowfocus "$dialog" 2>/dev/null
    sleep 0.3
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 5 "$1"
    sleep 0.5
    xdotool key Return
    focus
    note "new puzzle from $(basename "$1")"
}

some_joins() {
    xdotool key --window "$id" a
    sleep 2
    xdotool key --window "$id" a
    sleep 1
}

save() {
    rm -f "$file"
    click 51 11
    xdotool key ctrl+a
    xdotool type --delay 5 "$file"
    xdotool key Return
    focus
    [ -s "$file" ] || fail "nothing saved at $file"
    note "saved $(stat -c %s "$file") bytes"
}

switch_background() {
    click 359 11
    local dialog
    dialog=$(window_named 'Set Background|Выбор фона' 30)
    [ -n "$dialog" ] || { note "no background dialog"; return; }
    xdotool windowfocus "$dialog" 2>/dev/null
    sleep 0.3
    # The checked radio button has the focus: Up chooses the colour, Down the bitmap, turn about.
    if [ $((cycles % 2)) = 0 ]; then xdotool key Up; else xdotool key Down; fi
    sleep 0.3
    xdotool key Return
    focus
    note "background set to the $([ $((cycles % 2)) = 0 ] && echo colour || echo bitmap)"
}

restore() {
    click 16 11
    xdotool key Return
    focus
    note "restored"
}

assemble() {
    xdotool key --window "$id" a
    local text=""
    for _ in $(seq 1 1200); do
        text=$(caption)
        grep -Eq '^Tolvi! Jigsaw (Total time|время сбора):' <<<"$text" && break
        alive "assembling"
        sleep 0.1
    done
    grep -Eq '^Tolvi! Jigsaw (Total time|время сбора):' <<<"$text" || fail "not assembled: caption '$text'"
    local name top
    name=$(window_named 'Ваше имя \?|Enter you name' 30)
    if [ -n "$name" ]; then
        xdotool windowfocus "$name" 2>/dev/null
        sleep 0.2
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 10 "Soak"
        xdotool key Return
    fi
    top=$(window_named 'Первая десятка|Tolvi! Jigsaw Top 10' 30)
    if [ -n "$top" ]; then
        xdotool windowfocus "$top" 2>/dev/null
        sleep 0.2
        xdotool key Escape
    fi
    focus
    note "assembled: $text"
}

cycles=0
deadline=$((start + minutes * 60))
while [ "$(date +%s)" -lt "$deadline" ]; do
    picture=${pictures[$((cycles % ${#pictures[@]}))]}
    new_puzzle "$picture"; alive "a new puzzle"
    some_joins; alive "automatic joins"
    save; alive "saving"
    switch_background; alive "switching the background"
    restore; alive "restoring"
    assemble; alive "the finish"
    cycles=$((cycles + 1))
done

stop_game
wait "$sampler" 2>/dev/null
sampler=""

# First, last and highest sample, and the least-squares slope over the whole run and over its second half
# (the first half includes the caches filling up).
awk -F, -v cycles="$cycles" 'NR > 1 {
        n++; t[n] = $1; m[n] = $2; if ($2 > max) max = $2
    }
    function slope(from,   i, k, st, sm, stt, stm) {
        for (i = from; i <= n; i++) { k++; st += t[i]; sm += m[i]; stt += t[i] * t[i]; stm += t[i] * m[i] }
        return (k * stt - st * st) ? (k * stm - st * sm) / (k * stt - st * st) * 60 : 0
    }
    END {
        printf "cycles %d\nsamples %d\nseconds %d\nfirst_kb %d\nlast_kb %d\nmax_kb %d\n", cycles, n, t[n], m[1], m[n], max
        printf "slope_kb_per_min %.1f\nsecond_half_slope_kb_per_min %.1f\n", slope(1), slope(int(n / 2) + 1)
    }' "$csv" | tee "$summary"
python3 "$root/scripts/memory-chart.py" "$csv" "$out/memory.png"
echo "PASS: $cycles cycles, no crash; samples in $csv"
