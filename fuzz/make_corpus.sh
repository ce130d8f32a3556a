#!/bin/sh
# Makes the seed corpora of the archive fuzz targets with the packer: whole archives for the
# container target, single entry blocks (method byte, size, stream) for the decoder targets; and the
# BMP target's seeds with ImageMagick.
# Usage: fuzz/make_corpus.sh PATH/TO/tolvi-tool
set -eu
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Sample contents: text, a palette-like picture row pattern, runs, all byte values, short bits.
seq 1 400 | sed 's/^/move /' > text.txt
awk 'BEGIN { for (y = 0; y < 48; y++) { for (x = 0; x < 64; x++) printf "%c", 65 + (x / 8 + y / 6) % 6 + (x * y % 23 == 0); } }' > picture.bin
head -c 3000 /dev/zero > zeros.bin
awk 'BEGIN { for (i = 0; i < 512; i++) printf "%c", i % 256 }' > bytes.bin
printf 'arc0\000fons back 0\000\000' > script.scn
printf 'ab' > tiny.bin

mkdir -p "$here/corpus/archive_container_fuzz" "$here/corpus/lzss_fuzz" "$here/corpus/huffman_fuzz"

cat > all.txt <<'MANIFEST'
archive seeds
raw back   fons picture.bin
raw lines  text text.txt lzss
raw runs   ani0 zeros.bin huffman
raw every  bitm bytes.bin
raw pond.scn text script.scn stored
raw tiny   gla0 tiny.bin lzss
MANIFEST
"$tool" archive pack "$here/corpus/archive_container_fuzz/mixed.zvk" all.txt
printf 'archive one\nraw only fon0 text.txt huffman\n' > one.txt
"$tool" archive pack "$here/corpus/archive_container_fuzz/one.zvk" one.txt
printf 'archive none\n' > none.txt
"$tool" archive pack "$here/corpus/archive_container_fuzz/empty.zvk" none.txt

# A one-entry archive's only block runs from its data offset (header bytes 36-39) to the end.
for method in lzss huffman; do
    for sample in text.txt picture.bin zeros.bin bytes.bin tiny.bin; do
        printf 'raw e fon0 %s %s\n' "$sample" "$method" > m.txt
        "$tool" archive pack block.zvk m.txt
        offset=$(od -An -tu4 -j36 -N4 block.zvk | tr -d ' ')
        tail -c +$((offset + 1)) block.zvk > "$here/corpus/${method}_fuzz/${sample%.*}.block"
    done
done

# BMPs of a small picture of many colours at each depth ImageMagick writes; one 8-bit file packed by runs.
bmps="$here/corpus/bmp_fuzz"
mkdir -p "$bmps"
picture=(-size 23x11 xc: -channel R -fx i/w -channel G -fx j/h -channel B -fx '(i*j%7)/6' +channel)
for colours in 2:pal1 16:pal4 200:pal8; do
    convert "${picture[@]}" -dither None -colors "${colours%%:*}" -type Palette -compress None "BMP3:$bmps/${colours#*:}.bmp"
done
convert "${picture[@]}" -dither None -colors 200 -type Palette "BMP3:$bmps/pal8-runs.bmp"
convert "${picture[@]}" -type TrueColor -compress None "BMP3:$bmps/rgb24.bmp"
convert "${picture[@]}" -type TrueColorAlpha "BMP:$bmps/rgba32.bmp"
