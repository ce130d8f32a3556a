#!/usr/bin/env bash
# End to end: the real program under a virtual X display opens its window with the right size and
# caption, draws its toolbar strip and the built-in puzzle, and ends with exit code 0 when asked to close,
# leaving none of its temporary files behind.
# Usage: window_test.sh PROGRAM OUTDIR   (a screenshot is left in OUTDIR/window.png)
set -u
program=$1
out=$2
mkdir -p "$out"

source "$(dirname "$0")/common.sh"

"$program" &
pid=$!

find_game_window
sleep 1  # let the first frames arrive
info=$(xwininfo -id "$id")
caption=$(sed -n 's/^xwininfo: Window id: [^ ]* "\(.*\)"$/\1/p' <<<"$info")
grep -Eq '^Tolvi! Jigsaw  (time|время):' <<<"$caption" || fail "caption '$caption' shows no running clock"

width=$(sed -n 's/^ *Width: //p' <<<"$info")
height=$(sed -n 's/^ *Height: //p' <<<"$info")
[ "$width" = 800 ] || fail "window width $width, expected 800"
[ "$height" = 622 ] || fail "window height $height, expected 622 (22 toolbar + 600 play field)"

import -window "$id" "$out/window.png" || fail "no screenshot"
# The strip right of the toolbars is the window's light grey.
strip=$(convert "$out/window.png" -crop 1x1+600+1 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1)
[ "$strip" = "#C0C0C0" ] || fail "toolbar strip colour $strip, expected #C0C0C0"

# The play field shows the puzzle: its colours are many, not one blank fill.
colours=$(convert "$out/window.png" -crop 800x600+0+22 +repage -unique-colors txt:- | wc -l)
[ "$colours" -gt 50 ] || fail "the play field shows only $colours colours"

stop_game
left=$( (ls "$(dirname "$program")"; ls "$TMPDIR") | grep -E '^~~tmp~pzq|^~~~tmp_bmp|^tolvi-jigsaw-run-' || true)
[ -z "$left" ] || fail "temporary files left behind: $left"
echo "PASS: window ${width}x${height} '$caption', screenshot $out/window.png"
