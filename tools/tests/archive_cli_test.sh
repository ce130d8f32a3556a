#!/bin/sh
# Packs, lists and extracts an archive with tolvi-tool and checks its exit codes on bad input.
set -u
tool=$1
work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() { # expect CODE command...
    want=$1; shift
    "$@" >out.txt 2>err.txt
    got=$?
    [ "$got" -eq "$want" ] || fail "$* exited $got, wanted $want ($(cat err.txt))"
}

seq 1 3000 > numbers.txt
head -c 5000 /dev/urandom > noise.bin
printf 'abc' > tiny.bin
: > empty.bin
cat > manifest.txt <<'MANIFEST'
# a test archive
archive sample
raw numbers  fon0 numbers.txt
raw Noise    gla0 noise.bin
raw "tiny"   ani0 tiny.bin lzss
raw empty    bitm empty.bin stored
raw forced   fon0 numbers.txt huffman
MANIFEST

expect 0 "$tool" archive pack sample.zvk manifest.txt
expect 0 "$tool" archive list sample.zvk
grep -q '^numbers  *fon0  *[0-9][0-9]*  *[0-9][0-9]*  lzss\|huffman' out.txt || fail "numbers not listed as compressed: $(cat out.txt)"
grep -q '^Noise  *gla0  *5000  *5000  stored' out.txt || fail "noise not listed as stored: $(cat out.txt)"
grep -q '^tiny  *ani0  *3 .* lzss' out.txt || fail "tiny not listed as lzss: $(cat out.txt)"
grep -q '^forced .* huffman(3)' out.txt || fail "forced not listed as huffman: $(cat out.txt)"
for pair in numbers:numbers.txt noise:noise.bin TINY:tiny.bin empty:empty.bin forced:numbers.txt; do
    name=${pair%%:*}; file=${pair#*:}
    expect 0 "$tool" archive extract sample.zvk "$name" "out-$name"
    cmp -s "out-$name" "$file" || fail "extracted $name differs from $file"
done

# Input that cannot be loaded: exit 1 with one line on stderr.
expect 1 "$tool" archive list missing.zvk
[ "$(wc -l < err.txt)" -eq 1 ] || fail "more than one line of reason: $(cat err.txt)"
head -c 30 sample.zvk > short.zvk
expect 1 "$tool" archive list short.zvk
expect 1 "$tool" archive extract sample.zvk nosuch out-nosuch
printf 'raw a fon0 nowhere.bin\n' > bad1.txt
expect 1 "$tool" archive pack bad.zvk bad1.txt
printf 'raw a toolong nowhere.bin\n' > bad2.txt
expect 1 "$tool" archive pack bad.zvk bad2.txt
printf 'raw aaaaaaaaaaaaaaaa fon0 tiny.bin\n' > bad3.txt
expect 1 "$tool" archive pack bad.zvk bad3.txt
printf 'raw a fon0 tiny.bin\nraw A fon0 tiny.bin\n' > bad4.txt
expect 1 "$tool" archive pack bad.zvk bad4.txt

# Scene content from images and text: the pictures keep their size, the script its lines.
convert -size 12x7 xc:'#3070c0' back.png
convert -size 5x4 xc:none -fill red -draw 'rectangle 1,1 3,2' fish.png
printf 'fon0 back 1\n0\n' > script.txt
cat > scene.txt <<'MANIFEST'
picture back fon0 back.png
animation fish fish.png fish.png@1,0 at=2,2
cutout hole back fish.png
script scene.scn script.txt
MANIFEST
expect 0 "$tool" archive pack scene.zvk scene.txt
expect 0 "$tool" archive list scene.zvk
for pair in back:fon0:628 fish:ani0:36 hole:bitm:56 scene.scn:scn0:14; do
    name=${pair%%:*}; rest=${pair#*:}; type=${rest%%:*}; size=${rest#*:}
    grep -q "^$name  *$type  *$size " out.txt || fail "$name not listed as $type of $size bytes: $(cat out.txt)"
done
expect 0 "$tool" archive extract scene.zvk scene.scn out-script
printf 'fon0 back 1\000%s\000' 0 > want-script
cmp -s out-script want-script || fail "script lines: $(od -An -c out-script)"
printf 'picture back fon0 missing.png\n' > bad5.txt
expect 1 "$tool" archive pack bad.zvk bad5.txt

# Usage errors: exit 2.
expect 2 "$tool"
expect 2 "$tool" nosuchcommand
expect 2 "$tool" archive
expect 2 "$tool" archive list
expect 2 "$tool" archive extract sample.zvk numbers
expect 0 "$tool" --help

[ "$failures" -eq 0 ] && echo "all passed"
exit "$failures"
