#!/usr/bin/env bash
# tolvi-tool pzq info: the exact lines for saved puzzles the game wrote, the preview as PNG, and exit 1
# with the game's message for files the game refuses.
# Usage: pzq_cli_test.sh TOOL SEED_FOLDER WORKDIR
set -u
tool=$1
seeds=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

expected="picture: /home/player/Pictures/Lake.avi
grid: 7 x 7
rotation: 1
clock: 1
elapsed-ms: 1234567
groups: 7
group-sizes: 7 7 7 7 7 7 7"
[ "$("$tool" pzq info "$seeds/rows.pzq")" = "$expected" ] || fail "rows.pzq lines"
"$tool" pzq info "$seeds/unturned.pzq" | grep -qx 'rotation: 0' || fail "unturned.pzq rotation"
"$tool" pzq info "$seeds/finished.pzq" | grep -qx 'group-sizes: 49' || fail "finished.pzq sizes"

"$tool" pzq info "$seeds/small.pzq" --preview "$work/preview.png" > "$work/small.txt" || fail "preview"
[ "$(identify -format '%wx%h' "$work/preview.png")" = 200x150 ] || fail "preview size"
grep -qx 'grid: 2 x 2' "$work/small.txt" || fail "small.pzq grid"

refused() {
    "$tool" pzq info "$1" > "$work/out.txt" 2> "$work/err.txt"
    [ $? = 1 ] || fail "$2 must exit 1"
    [ "$(cat "$work/err.txt")" = "Restore broking" ] || fail "$2 message"
    [ ! -s "$work/out.txt" ] || fail "$2 printed lines"
}
head -c 5 "$seeds/rows.pzq" > "$work/header.pzq"
refused "$work/header.pzq" "a file cut inside its block header"
head -c 4000 "$seeds/rows.pzq" > "$work/stream.pzq"
refused "$work/stream.pzq" "a file cut inside its stream"
: > "$work/empty.pzq"
refused "$work/empty.pzq" "an empty file"
refused "$work/missing.pzq" "a missing file"

"$tool" pzq show "$seeds/rows.pzq" 2>/dev/null; [ $? = 2 ] || fail "an unknown action must exit 2"
"$tool" pzq info 2>/dev/null; [ $? = 2 ] || fail "no file must exit 2"
echo PASS
