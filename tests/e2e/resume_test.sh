#!/usr/bin/env bash
# End to end: a puzzle left in the middle when the game is told to stop (SIGTERM, as a logout or the
# close box) comes back at the next start, its groups where they lay, and the data folder holds it;
# a stale run folder and a stale temporary file of a write killed half way are gone after that start.
# Usage: resume_test.sh PROGRAM OUTDIR   (screenshots left.png and resumed.png are left in OUTDIR)
set -u
program=$1
out=$2
mkdir -p "$out"

source "$(dirname "$0")/common.sh"

start_game() {
    "$program" &
    pid=$!
    find_game_window
    sleep 1
    xdotool windowfocus "$id" 2>/dev/null
    sleep 0.5
}
shot() { xdotool mousemove --window "$id" 790 610; sleep 0.5; import -window "$id" "$1" || fail "no screenshot"; }

start_game
shot "$out/dealt.png"
xdotool key --window "$id" a
sleep 2
xdotool key --window "$id" a
sleep 1.5
drag 300 80 420 330
shot "$out/left.png"
stop_game
[ -s "$data_folder/autosave.pzq" ] || fail "the puzzle was not kept in $data_folder"

# What a run killed during its writes would have left.
mkdir -p "$TMPDIR/tolvi-jigsaw-run-killed"
: >"$TMPDIR/tolvi-jigsaw-run-killed/.lock"
: >"$TMPDIR/tolvi-jigsaw-run-killed/~~tmp~pzq.avi"
sh -c 'exit 0' & ended=$!
wait $ended
stale="$data_folder/autosave.pzq.tmp-$ended-0"
: >"$stale"

start_game
shot "$out/resumed.png"
[ ! -e "$TMPDIR/tolvi-jigsaw-run-killed" ] || fail "the folder of a run that is over is still there"
[ ! -e "$stale" ] || fail "the temporary file of an interrupted write is still there"
stop_game

for f in dealt left resumed; do layout "$out/$f.png" "$out/$f-layout.png"; done
played=$(differing "$out/dealt-layout.png" "$out/left-layout.png")
back=$(differing "$out/left-layout.png" "$out/resumed-layout.png")
[ "$played" -gt 2000 ] || fail "the play moved too little to tell ($played pixels)"
[ "$back" -lt 200 ] || fail "$back pixels of the layout differ after resuming"
echo "PASS: play changed $played pixels of the layout, $back differ after resuming"
