#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop finds there: the program, its desktop
# file with the file types it opens, the icon that file names and the AppStream data that launches it,
# each valid, and the data the game reads.
# Usage: check_install.sh BUILD_DIR PREFIX
set -u
build=$1
prefix=$2
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$prefix"
# cmake --install leaves its list of installed files in the build folder; a list this check made goes again.
manifest="$build/install_manifest.txt"
[ -e "$manifest" ] || trap 'rm -f "$manifest"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

[ -x "$prefix/bin/tolvi-jigsaw" ] || fail "no executable bin/tolvi-jigsaw"
desktop="$prefix/share/applications/tolvi-jigsaw.desktop"
[ -f "$desktop" ] || fail "no share/applications/tolvi-jigsaw.desktop"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not the installed program"

metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml 2>/dev/null)
[ "$(wc -w <<<"$metainfo")" = 1 ] || fail "expected one metainfo file, found: $metainfo"
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "metainfo file $(basename "$metainfo") is not named after its id $id"
grep -q "<launchable type=\"desktop-id\">tolvi-jigsaw.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch tolvi-jigsaw.desktop"

# Every file type the desktop file offers to open is either the desktop's own or declared by the game.
mime="$prefix/share/mime/packages/tolvi-jigsaw.xml"
[ -f "$mime" ] || fail "no share/mime/packages/tolvi-jigsaw.xml"
grep -q '^Exec=[^ ]* %f$' "$desktop" || fail "Exec does not take the file to open (%f)"
known=/usr/share/mime/packages/freedesktop.org.xml
for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
    case $type in
    application/x-tolvi-*) grep -q "<mime-type type=\"$type\">" "$mime" || fail "MimeType $type is not declared by the game" ;;
    *) [ ! -f "$known" ] || grep -q -e "<mime-type type=\"$type\">" -e "<alias type=\"$type\"/>" "$known" ||
           fail "MimeType $type is not a type the desktop knows" ;;
    esac
done
grep -q '<glob pattern="\*.pzq"/>' "$mime" || fail "saved puzzles (*.pzq) have no file type"

# The read-only data the installed game finds from its executable, and the package's documents.
for file in share/tolvi-jigsaw/fon0.bmp share/tolvi-jigsaw/samples/pond.zvk share/doc/tolvi-jigsaw/copyright \
            share/doc/tolvi-jigsaw/changelog.gz share/man/man6/tolvi-jigsaw.6.gz; do
    [ -s "$prefix/$file" ] || fail "no $file"
done

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >/dev/null || { appstreamcli validate --no-net "$metainfo"; fail "appstreamcli validate"; }
fi
echo "PASS: installed into $prefix"
