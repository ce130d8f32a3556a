#!/usr/bin/env bash
# End to end on a HiDPI desktop: under QT_SCALE_FACTOR the real window keeps its logical size (800 x 622
# at the factor's device pixels), the play field is shown crisply: every device pixel is an RGB565
# colour as the frame holds it, never a blend of two, and at an integer factor each field pixel is a
# square block of the factor's size; and a piece taken with the mouse follows it exactly.
# Usage: hidpi_test.sh PROGRAM FACTOR OUTDIR   (the screenshot is left in OUTDIR/hidpi-FACTOR.png)
set -u
program=$1
factor=$2
out=$3
mkdir -p "$out"

# The window at factor 2 is taller than the usual virtual screen: this test asks for a larger one.
TOLVI_E2E_SCREEN=2560x1600x24
source "$(dirname "$0")/common.sh"

scaled() { awk -v n="$1" -v f="$factor" 'BEGIN { printf "%d", n * f + 0.5 }'; }

QT_SCALE_FACTOR=$factor "$program" &
pid=$!
find_game_window
sleep 1  # let the first frames arrive

info=$(xwininfo -id "$id")
width=$(sed -n 's/^ *Width: //p' <<<"$info")
height=$(sed -n 's/^ *Height: //p' <<<"$info")
[ "$width" = "$(scaled 800)" ] || fail "window width $width, expected $(scaled 800)"
[ "$height" = "$(scaled 622)" ] || fail "window height $height, expected $(scaled 622)"

shot="$out/hidpi-$factor.png"
import -window "$id" "$shot" || fail "no screenshot"
field="$(scaled 800)x$(scaled 600)+0+$(scaled 22)"

colours=$(convert "$shot" -crop "$field" +repage -unique-colors txt:- | wc -l)
[ "$colours" -gt 50 ] || fail "the play field shows only $colours colours"

# An RGB565 colour widened to 8 bits repeats its top bits in the low ones (5 bits: the top 3; 6 bits:
# the top 2); a blend of two neighbours almost never does.
blended=$(convert "$shot" -crop "$field" +repage -depth 8 rgb:- | od -An -v -tu1 -w3 |
          awk '$1 % 8 != int($1 / 32) || $2 % 4 != int($2 / 64) || $3 % 8 != int($3 / 32) { n++ } END { print n + 0 }')
[ "$blended" = 0 ] || fail "$blended device pixels of the play field are blends, not frame colours"

if [ "$(awk -v f="$factor" 'BEGIN { print (f == int(f)) }')" = 1 ]; then
    percent=$(awk -v f="$factor" 'BEGIN { print 100 / f }')
    convert "$shot" -crop "$field" +repage "$out/field-$factor.png"
    convert "$out/field-$factor.png" -sample "$percent%" -sample "$((factor * 100))%" "$out/blocks-$factor.png"
    differ=$(compare -metric AE "$out/field-$factor.png" "$out/blocks-$factor.png" null: 2>&1)
    [ "$differ" = 0 ] || fail "$differ device pixels break the ${factor} x ${factor} blocks of the field pixels"
fi

# The first piece dealt lies at the field's top-left corner, on top of the others, and (47, 47) is well
# inside it whichever way it is turned. With the animation stopped, a drag of (60, 40) field pixels
# carries what was under the pointer to the pointer's new place.
xdotool windowfocus "$id" 2>/dev/null
xdotool key --window "$id" p
sleep 1  # a few frames, even on a busy machine
x=$(scaled 47); y=$(scaled 69); dx=$(scaled 60); dy=$(scaled 40)
patch() { convert "$1" -crop "7x7+$(($2 - 3))+$(($3 - 3))" +repage "$4"; }
import -window "$id" "$out/before-$factor.png" || fail "no screenshot"
xdotool mousemove --window "$id" "$x" "$y" mousedown 1 \
        mousemove --window "$id" $((x + dx / 2)) $((y + dy / 2)) \
        mousemove --window "$id" $((x + dx)) $((y + dy)) mouseup 1
sleep 1  # a few frames, even on a busy machine
import -window "$id" "$out/after-$factor.png" || fail "no screenshot"
patch "$out/before-$factor.png" "$x" "$y" "$out/taken-$factor.png"
patch "$out/before-$factor.png" $((x + dx)) $((y + dy)) "$out/there-$factor.png"
patch "$out/after-$factor.png" $((x + dx)) $((y + dy)) "$out/carried-$factor.png"
moved=$(compare -metric AE "$out/taken-$factor.png" "$out/there-$factor.png" null: 2>&1)
[ "$moved" != 0 ] || fail "the drag's end already showed what lay under the press: nothing to tell"
followed=$(compare -metric AE "$out/taken-$factor.png" "$out/carried-$factor.png" null: 2>&1)
[ "$followed" = 0 ] || fail "$followed of 49 device pixels under the pointer changed with the drag: the piece did not follow it"

stop_game
echo "PASS: scale $factor, window ${width}x${height}, no blended pixels, the piece followed the pointer, screenshot $shot"
