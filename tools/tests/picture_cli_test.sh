#!/usr/bin/env bash
# tolvi-tool picture render and cut: outputs of the asked size, and the exit codes for bad input and usage.
# Usage: picture_cli_test.sh TOOL WORKDIR
set -u
tool=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
size() { identify -format '%wx%h' "$1"; }

picture=$work/picture.jpg
convert -size 128x96 gradient:red-blue -quality 90 "$picture" || fail "ImageMagick made no JPEG"

"$tool" picture render "$picture" "$work/native.png" || fail "render at the native size"
[ "$(size "$work/native.png")" = "$(size "$picture")" ] || fail "native render is $(size "$work/native.png")"
"$tool" picture render "$picture" "$work/small.png" --size 200x150 || fail "render at 200x150"
[ "$(size "$work/small.png")" = 200x150 ] || fail "small render is $(size "$work/small.png")"

"$tool" cut --cols 7 --rows 5 --nodes 100 --knobs 100 --seed 3 --size 320x240 "$work/cut.png" || fail "cut"
[ "$(size "$work/cut.png")" = 320x240 ] || fail "cut is $(size "$work/cut.png")"
# Zero variations cut plain rectangles: the top-left pixel is a black cut line, the middle of the first
# piece is white.
"$tool" cut --cols 2 --rows 2 --nodes 0 --knobs 0 --seed 1 --size 100x100 "$work/plain.png" || fail "plain cut"
[ "$(convert "$work/plain.png" -format '%[pixel:p{0,0}]' info:)" = "srgba(0,0,0,1)" ] || fail "corner is not a cut line"
[ "$(convert "$work/plain.png" -format '%[pixel:p{25,25}]' info:)" = "srgba(255,255,255,1)" ] || fail "inside is not white"

"$tool" picture render "$work/missing.jpg" "$work/x.png" 2>/dev/null; [ $? = 1 ] || fail "a missing picture must exit 1"
"$tool" picture render "$picture" "$work/x.png" --size 0x5 2>/dev/null; [ $? = 2 ] || fail "a bad size must exit 2"
"$tool" cut --cols 1 --rows 2 --size 10x10 "$work/x.png" 2>/dev/null; [ $? = 2 ] || fail "one column must exit 2"
echo PASS
