#!/usr/bin/env bash
# End to end: the real program's window tells the desktop who it is, so that the desktop file's icon and
# name go with it: the window class names the desktop file and the window carries the program's icon.
# Usage: desktop_identity_test.sh PROGRAM DESKTOP_FILE
set -u
program=$1
desktop_file=$2

if [ -z "${TOLVI_E2E_INSIDE:-}" ]; then
    export TOLVI_E2E_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

fail() { echo "FAIL: $*"; [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null; exit 1; }

"$program" &
pid=$!
id=""
for _ in $(seq 1 100); do
    # By its caption, which shows the running clock after the first tick.
    id=$(xwininfo -root -tree 2>/dev/null | grep -E '^ *0x[0-9a-f]+ "Tolvi! ?Jigsaw' | awk '{print $1}' | head -1)
    [ -n "$id" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
done
[ -n "$id" ] || fail "no window captioned Tolvi!Jigsaw or Tolvi! Jigsaw with the clock"

name=$(basename "$desktop_file" .desktop)
wm_class=$(xprop -id "$id" WM_CLASS)
[[ "$wm_class" == *"\"$name\""* ]] || fail "window class $wm_class does not name $name"
grep -qx "StartupWMClass=$name" "$desktop_file" || fail "$desktop_file does not claim the window class $name"

icons=$(xprop -id "$id" -notype _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
for size in 16 32 48 64; do
    [[ "$icons" == *"Icon ($size x $size)"* ]] || fail "no $size px window icon (has: $icons)"
done

kill -TERM "$pid"
wait "$pid"
echo "PASS: $wm_class; icons $icons"
