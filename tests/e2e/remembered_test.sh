#!/usr/bin/env bash
# End to end: the real program remembers the player. A first run switches the language and grows the
# window, then quits with Ctrl+Q; the second run starts in that language at that size.
# Usage: remembered_test.sh PROGRAM OUTDIR   (screenshots: OUTDIR/remembered-first.png, remembered-second.png)
set -u
program=$1
out=$2
mkdir -p "$out"

source "$(dirname "$0")/common.sh"

caption_of() { xwininfo -id "$1" | sed -n 's/^xwininfo: Window id: [^ ]* "\(.*\)"$/\1/p'; }
size_of() { xwininfo -id "$1" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}'; }
# Waits up to ten seconds for the window's size to become $2.
wait_size() {
    for _ in $(seq 1 100); do
        [ "$(size_of "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

"$program" &
pid=$!
find_game_window
sleep 1
first=$(caption_of "$id")
# The start-up rule: Russian where the system has the Cyrillic code page, which the language button undoes.
if grep -q время <<<"$first"; then
    xdotool mousemove --window "$id" 457 11 click 1
fi
xdotool mousemove --window "$id" 267 11 click 1  # a fifth larger: 960 x 720 and the strip
wait_size "$id" 960x742 || fail "the grown window is $(size_of "$id"), expected 960x742"
xdotool windowfocus "$id" 2>/dev/null
import -window "$id" "$out/remembered-first.png" || fail "no screenshot"
xdotool key --window "$id" ctrl+q
for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Ctrl+Q did not end the program"
wait "$pid" || fail "the first run ended with an error"
[ -f "$XDG_CONFIG_HOME/tolvi-jigsaw/settings.ini" ] || fail "no settings file after the first run"

"$program" &
pid=$!
find_game_window
sleep 1
caption=$(caption_of "$id")
grep -q "time:" <<<"$caption" || fail "the second run's caption '$caption' is not in the language chosen"
[ "$(size_of "$id")" = 960x742 ] || fail "the second run's window is $(size_of "$id"), expected 960x742"
import -window "$id" "$out/remembered-second.png" || fail "no screenshot"
stop_game
echo "PASS: '$caption' at 960x742 again, screenshots in $out"
