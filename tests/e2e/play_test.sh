#!/usr/bin/env bash
# End to end: in the real window, the key 'A' assembles the dealt puzzle, which then lies exactly on the
# picture's outline (the strips left and right of the picture hold nothing but the background) and the
# caption shows the total time.
# Usage: play_test.sh PROGRAM OUTDIR   (screenshots are left in OUTDIR/dealt.png and OUTDIR/assembled.png)
set -u
program=$1
out=$2
mkdir -p "$out"

if [ -z "${TOLVI_E2E_INSIDE:-}" ]; then
    export TOLVI_E2E_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

fail() { echo "FAIL: $*"; [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null; exit 1; }

# Colours in a part of the play field (below the 22-pixel toolbar strip) of a screenshot.
colours() { convert "$1" -crop "$2" +repage -unique-colors txt:- | tail -n +2 | wc -l; }

"$program" &
pid=$!
id=""
for _ in $(seq 1 100); do
    id=$(xwininfo -root -tree 2>/dev/null | grep '("tolvi-jigsaw" ' | awk '{print $1}' | head -1)
    [ -n "$id" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
done
[ -n "$id" ] || fail "no window of class tolvi-jigsaw"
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
sleep 0.3  # the frame after the last join lays the picture down
import -window "$id" "$out/assembled.png" || fail "no screenshot"
for strip in 80x600+0+22 80x600+720+22; do
    n=$(colours "$out/assembled.png" "$strip")
    [ "$n" = 1 ] || fail "$n colours in the strip $strip beside the picture: a piece lies off its place"
done
inside=$(colours "$out/assembled.png" 640x480+80+82)
[ "$inside" -gt 50 ] || fail "the picture shows only $inside colours"

kill -TERM "$pid"
wait "$pid"
echo "PASS: assembled, '$caption'"
