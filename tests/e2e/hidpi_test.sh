#!/usr/bin/env bash
# End to end on a HiDPI desktop: under QT_SCALE_FACTOR the real window keeps its logical size (800 x 622
# at the factor's device pixels), and the play field is shown crisply: every device pixel is an RGB565
# colour as the frame holds it, never a blend of two, and at an integer factor each field pixel is a
# square block of the factor's size.
# Usage: hidpi_test.sh PROGRAM FACTOR OUTDIR   (the screenshot is left in OUTDIR/hidpi-FACTOR.png)
set -u
program=$1
factor=$2
out=$3
mkdir -p "$out"

# The window at factor 2 is taller than the usual virtual screen: this test asks for a larger one.
if [ -z "${TOLVI_E2E_INSIDE:-}" ]; then
    export TOLVI_E2E_INSIDE=1
    exec xvfb-run -a -s "-screen 0 2560x1600x24" "$0" "$@"
fi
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

stop_game
echo "PASS: scale $factor, window ${width}x${height}, no blended pixels, screenshot $shot"
