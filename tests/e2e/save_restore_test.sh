#!/usr/bin/env bash
# End to end: in the real window a half-solved puzzle is saved through the toolbar's save chooser,
# changed, and restored through the Restore Puzzles dialog; the pieces lie where they lay when saved
# (the background left uncovered is the same, whatever frame the video shows inside the pieces).
# Usage: save_restore_test.sh PROGRAM OUTDIR   (screenshots saved.png, changed.png, browser.png and
# restored.png are left in OUTDIR)
set -u
program=$1
out=$2
mkdir -p "$out"

source "$(dirname "$0")/common.sh"

cleanup() { rm -f "$file"; }

# The browser opens in the documents folder (the home folder, which has none) on its first file: the
# one this test saves.
folder=$HOME
file="$folder/e2e-save-restore.pzq"
rm -f "$file"
others=$(ls "$folder" | grep -i '\.pzq$' || true)
[ -z "$others" ] || fail "saved puzzles already in $folder: $others"

"$program" &
pid=$!
find_game_window
sleep 1
# Without a window manager nothing hands the focus back after a dialog: frames run only with it.
focus() { sleep 0.5; xdotool windowfocus "$id" 2>/dev/null; sleep 0.5; }
focus
click() { xdotool mousemove --window "$id" "$1" "$2" click 1; sleep 1.5; }

# Half solved: a few joins of automatic assembly, then a piece carried aside.
xdotool key --window "$id" a
sleep 2
xdotool key --window "$id" a
sleep 1.5
drag 300 80 420 330
xdotool mousemove --window "$id" 700 590
sleep 0.5
import -window "$id" "$out/saved.png" || fail "no screenshot"

click 51 11  # "Save puzzle": the chooser offers a name; type the whole path instead
xdotool key ctrl+a
xdotool type --delay 10 "$file"
xdotool key Return
focus
[ -s "$file" ] || fail "nothing saved at $file"

xdotool key --window "$id" a
sleep 2
xdotool key --window "$id" a
sleep 1.5
drag 420 330 100 500
xdotool mousemove --window "$id" 700 590
sleep 0.5
import -window "$id" "$out/changed.png" || fail "no screenshot"

click 16 11  # "Restore puzzle": the browser shows the file and its preview
import -window root "$out/browser.png"
xdotool key Return  # "to Puzzle"
focus
xdotool mousemove --window "$id" 700 590
sleep 0.5
import -window "$id" "$out/restored.png" || fail "no screenshot"

layout "$out/saved.png" "$out/saved-layout.png"
layout "$out/changed.png" "$out/changed-layout.png"
layout "$out/restored.png" "$out/restored-layout.png"
moved=$(differing "$out/saved-layout.png" "$out/changed-layout.png")
back=$(differing "$out/saved-layout.png" "$out/restored-layout.png")
[ "$moved" -gt 2000 ] || fail "the change moved too little to tell ($moved pixels)"
[ "$back" -lt 200 ] || fail "$back pixels of the layout differ after restoring"

stop_game
rm -f "$file"
echo "PASS: changed $moved pixels of the layout, $back differ after restoring"
