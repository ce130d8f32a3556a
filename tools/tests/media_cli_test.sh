#!/usr/bin/env bash
# tolvi-tool bmp render and picture render of metafiles: sizes, pixels against ImageMagick, exit codes.
# The BMPs are ImageMagick's; the metafiles are the metafile fuzz target's seeds.
# Usage: media_cli_test.sh TOOL METAFILE_SEED_FOLDER WORKDIR
set -u
tool=$1
seeds=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
size() { identify -format '%wx%h' "$1"; }

# A 24-bit BMP: the same size, and pixels equal to ImageMagick's once both are cut to 5-6-5 bits.
picture=(-size 127x64 xc: -channel R -fx i/w -channel G -fx j/h -channel B -fx '(i*j%7)/6' +channel)
convert "${picture[@]}" -type TrueColor -compress None "BMP3:$work/rgb24.bmp" || fail "ImageMagick made no BMP"
convert "${picture[@]}" -type TrueColorAlpha "BMP:$work/rgb32.bmp" || fail "ImageMagick made no 32-bit BMP"
"$tool" bmp render "$work/rgb24.bmp" "$work/rgb24.png" || fail "bmp render"
[ "$(size "$work/rgb24.png")" = 127x64 ] || fail "bmp render is $(size "$work/rgb24.png")"
cut565() { convert "$1" -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
sys.stdout.buffer.write(bytes(v & m for v, m in zip(d, [0xF8, 0xFC, 0xF8] * (len(d) // 3))))' | md5sum; }
[ "$(cut565 "$work/rgb24.png")" = "$(cut565 "$work/rgb24.bmp")" ] || fail "bmp pixels differ from ImageMagick's"
"$tool" bmp render "$work/rgb32.bmp" "$work/x.png" 2>/dev/null; [ $? = 1 ] || fail "a 32-bit BMP must exit 1"
"$tool" bmp render "$work/rgb24.bmp" 2>/dev/null; [ $? = 2 ] || fail "a missing output must exit 2"

# Metafiles: a placeable WMF at its box at 96 pixels per inch (1369 units at 1200 per inch: 110),
# an EMF at its bounds, both with ink on white.
"$tool" picture render "$seeds/placeable.wmf" "$work/wmf.png" || fail "wmf render"
[ "$(size "$work/wmf.png")" = 110x110 ] || fail "wmf render is $(size "$work/wmf.png")"
"$tool" picture render "$seeds/ellipse.emf" "$work/emf.png" --size 200x100 || fail "emf render"
[ "$(size "$work/emf.png")" = 200x100 ] || fail "emf render is $(size "$work/emf.png")"
for f in wmf emf; do
    colours=$(convert "$work/$f.png" -format '%k' info:)
    [ "$colours" -gt 1 ] || fail "$f render has $colours colour"
done
echo "Not a metafile, only a text file under its name." > "$work/notes.wmf"
"$tool" picture render "$work/notes.wmf" "$work/x.png" 2>/dev/null; [ $? = 1 ] || fail "a text file named .wmf must exit 1"
echo PASS
