#!/usr/bin/env bash
# End to end: in the real window, the key 'A' assembles the dealt puzzle; the caption shows the total time,
# the player's name is asked and the Top 10 shown; then the picture lies exactly on its outline (the strip
# left of the picture holds nothing but the background) under the finish screen.
# Usage: play_test.sh PROGRAM OUTDIR   (screenshots: OUTDIR/dealt.png, top10.png, finished.png)
set -u
program=$1
out=$2
mkdir -p "$out"

source "$(dirname "$0")/common.sh"

# The test's own data folder starts without a Top 10, so the result always places and the name is asked.
records="$data_folder/Tolvi! Jigsaw.rcrd"

# Colours in a part of the play field (below the 22-pixel toolbar strip) of a screenshot.
colours() { convert "$1" -crop "$2" +repage -unique-colors txt:- | tail -n +2 | wc -l; }

"$program" &
pid=$!
find_game_window
sleep 1
xdotool windowfocus "$id" 2>/dev/null

# The 640 x 480 picture is centred in the 800 x 600 field: 80 pixels on either side of it.
import -window "$id" "$out/dealt.png" || fail "no screenshot"
left=$(colours "$out/dealt.png" 80x600+0+22)
[ "$left" -gt 1 ] || fail "no piece is dealt left of the picture"

xdotool key --window "$id" a
caption=""
for _ in $(seq 1 600); do
    caption=$(xwininfo -id "$id" | sed -n 's/^xwininfo: Window id: [^ ]* "\(.*\)"$/\1/p')
    grep -Eq '^Tolvi! Jigsaw (Total time|время сбора):' <<<"$caption" && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended while assembling"
    sleep 0.1
done
grep -Eq '^Tolvi! Jigsaw (Total time|время сбора):' <<<"$caption" || fail "caption '$caption' shows no total time"

# The finish: the name is asked first, then the Top 10 table is shown.
window_named() {
    local found=""
    for _ in $(seq 1 100); do
        found=$(xwininfo -root -tree 2>/dev/null | grep -E "\"($1)\":" | awk '{print $1}' | head -1)
        [ -n "$found" ] && break
        sleep 0.1
    done
    echo "$found"
}
name=$(window_named 'Ваше имя \?|Enter you name')
[ -n "$name" ] || fail "no name-entry dialog after the finish"
xdotool windowfocus "$name" 2>/dev/null
sleep 0.2
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "Tester"
xdotool key Return
top=$(window_named 'Первая десятка|Tolvi! Jigsaw Top 10')
[ -n "$top" ] || fail "no Top 10 dialog after the name"
sleep 0.3
import -window "$top" "$out/top10.png" || fail "no screenshot of the Top 10"
xdotool windowfocus "$top" 2>/dev/null
xdotool key Escape
sleep 0.8  # the rest of that frame lays the picture down; the finish screen follows

import -window "$id" "$out/finished.png" || fail "no screenshot"
n=$(colours "$out/finished.png" 80x600+0+22)
[ "$n" = 1 ] || fail "$n colours in the strip left of the picture: the picture is not on its outline"
inside=$(colours "$out/finished.png" 640x480+80+82)
[ "$inside" -gt 50 ] || fail "the picture shows only $inside colours"
# The finish screen darkens a panel at the top middle for the caption and the product's logo.
panel=$(convert "$out/finished.png" -crop 1x1+400+27 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1)
sky=$(convert "$out/finished.png" -crop 1x1+400+200 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1)
[ "$panel" != "$sky" ] || fail "no finish panel over the picture"

stop_game
[ "$(stat -c %s "$records" 2>/dev/null)" = 3124 ] || fail "no Top 10 table in $data_folder"
[ ! -e "$data_folder/autosave.pzq" ] || fail "the finished puzzle was kept to be resumed"
echo "PASS: assembled, '$caption'"
