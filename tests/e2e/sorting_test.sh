#!/usr/bin/env bash
# End to end: in the real window, on a field grown twice, 'D' lays every piece of a red and blue picture
# out around the picture's outline (nothing of it is left inside), 'E' hides the inner pieces and shows
# them again, and 'G' brings the edge pieces back along the sides.
# Usage: sorting_test.sh PROGRAM OUTDIR   (screenshots: OUTDIR/spread.png, edges.png, gathered.png)
set -u
program=$1
out=$2
mkdir -p "$out"

source "$(dirname "$0")/common.sh"

picture="$out/Sorting red and blue.png"
convert -size 200x150 xc:'#FF0000' -fill '#0000FF' -draw 'rectangle 100,0 199,149' "$picture" || fail "no picture made"
cleanup() { rm -f "$picture"; }

"$program" "$picture" &
pid=$!
find_game_window
sleep 1
xdotool windowfocus "$id" 2>/dev/null
sleep 0.3

# "increase window size", the fourth toolbar's first button, twice: 800 x 600 becomes 1152 x 864.
eval "$(xdotool getwindowgeometry --shell "$id")"
for _ in 1 2; do
    xdotool mousemove $((X + 266)) $((Y + 11)) click 1
    sleep 0.6
    eval "$(xdotool getwindowgeometry --shell "$id")"
done
[ "$WIDTH" = 1152 ] || fail "the field did not grow: the window is $WIDTH wide"
xdotool windowfocus "$id" 2>/dev/null
sleep 0.3

# Pixels of the picture's two colours in a part of the play field (below the 22-pixel strip).
pixels() { convert "$1" -crop "$2" +repage -format %c histogram:info:- |
           awk '/#FF0000|#0000FF/ { sum += $1 } END { print sum + 0 }'; }
# The 640 x 480 picture's place in the middle of the 1152 x 864 field, inside its outline.
inside=638x478+257+215
field=1152x864+0+22

xdotool key --window "$id" d
sleep 1.5
import -window "$id" "$out/spread.png" || fail "no screenshot"
left=$(pixels "$out/spread.png" "$inside")
[ "$left" = 0 ] || fail "$left pixels of pieces are still inside the picture's place after the spread"
all=$(pixels "$out/spread.png" "$field")
[ "$all" -gt 100000 ] || fail "only $all pixels of pieces on the field"

xdotool key --window "$id" e
sleep 0.5
import -window "$id" "$out/edges.png" || fail "no screenshot"
edges=$(pixels "$out/edges.png" "$field")
# 32 of the 80 pieces are edge pieces.
[ "$edges" -lt $((all * 6 / 10)) ] || fail "$edges of $all pixels still shown with the edge pieces alone"
[ "$edges" -gt $((all * 2 / 10)) ] || fail "only $edges of $all pixels shown with the edge pieces alone"
xdotool key --window "$id" e
sleep 0.5
import -window "$id" "$out/all.png" || fail "no screenshot"
again=$(pixels "$out/all.png" "$field")
# All come back; the top group may be another one now, whose shadow darkens other pixels.
diff=$((again > all ? again - all : all - again))
[ "$diff" -lt $((all / 50)) ] || fail "$again pixels of pieces after showing all again, $all before"

xdotool key --window "$id" g
sleep 1.5
import -window "$id" "$out/gathered.png" || fail "no screenshot"
gathered=$(pixels "$out/gathered.png" "$inside")
[ "$gathered" = 0 ] || fail "$gathered pixels of pieces inside the picture's place after gathering the edges"

stop_game
cleanup
echo "PASS: $all pixels of pieces, $edges of edge pieces"
