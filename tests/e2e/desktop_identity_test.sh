#!/usr/bin/env bash
# End to end: the real program's window tells the desktop who it is, so that the desktop file's icon and
# name go with it: the window class names the desktop file and the window carries the program's icon.
# Usage: desktop_identity_test.sh PROGRAM DESKTOP_FILE
set -u
program=$1
desktop_file=$2

source "$(dirname "$0")/common.sh"

"$program" &
pid=$!
find_game_window

name=$(basename "$desktop_file" .desktop)
wm_class=$(xprop -id "$id" WM_CLASS)
[[ "$wm_class" == *"\"$name\""* ]] || fail "window class $wm_class does not name $name"
grep -qx "StartupWMClass=$name" "$desktop_file" || fail "$desktop_file does not claim the window class $name"

icons=$(xprop -id "$id" -notype _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
for size in 16 32 48 64; do
    [[ "$icons" == *"Icon ($size x $size)"* ]] || fail "no $size px window icon (has: $icons)"
done

stop_game
echo "PASS: $wm_class; icons $icons"
