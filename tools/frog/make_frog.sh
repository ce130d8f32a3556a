#!/bin/sh
# Builds the frog video generator and encodes its loop into resources/builtin/frog.avi:
# MPEG-4 Part 2 picture at 15 frames per second, Microsoft ADPCM sound at 22050 Hz.
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../resources/builtin/frog.avi}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O2 -std=c++20 -Wall -Wextra -Wshadow "$here"/*.cpp -o "$work/make_frog"
"$work/make_frog" sound 22050 > "$work/sound.pcm"
"$work/make_frog" frames | ffmpeg -v error -y \
    -f rawvideo -pix_fmt rgb24 -s 640x480 -r 15 -i - \
    -f s16le -ar 22050 -ac 1 -i "$work/sound.pcm" \
    -c:v mpeg4 -q:v 2 -g 45 -pix_fmt yuv420p -c:a adpcm_ms -metadata title="Frog Puzzle" \
    -f avi "$out"
ls -l "$out"
