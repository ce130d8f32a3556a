#!/usr/bin/env bash
# Every tolvi-tool sub-command given a FIFO (or a manifest naming one) refuses it at once with exit 1,
# without waiting for a writer.
# Usage: fifo_cli_test.sh TOOL WORKDIR
set -u
tool=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

for name in fifo.jpg fifo.png fifo.avi fifo.zvk fifo.wmf fifo.emf fifo.bmp fifo.pzq fifo.txt fifo.raw fifo.image.png; do
    mkfifo "$work/$name" || fail "mkfifo $name"
done
printf 'archive names\nraw data raw0 fifo.raw\n' > "$work/raw.manifest"
printf 'archive names\npicture pict gla0 fifo.image.png\n' > "$work/picture.manifest"

refused() {
    timeout 10 "$tool" "$@" > /dev/null 2> "$work/err.txt"
    local code=$?
    [ $code = 124 ] && fail "$* waited on a FIFO"
    [ $code = 1 ] || fail "$* must exit 1, not $code"
}
for picture in fifo.jpg fifo.png fifo.avi fifo.zvk fifo.wmf fifo.emf; do
    refused picture render "$work/$picture" "$work/out.png"
done
refused bmp render "$work/fifo.bmp" "$work/out.png"
refused pzq info "$work/fifo.pzq"
refused archive list "$work/fifo.zvk"
refused archive extract "$work/fifo.zvk" NAME "$work/out.bin"
refused archive pack "$work/out.zvk" "$work/fifo.txt"
refused archive pack "$work/out.zvk" "$work/raw.manifest"
refused archive pack "$work/out.zvk" "$work/picture.manifest"
echo PASS
