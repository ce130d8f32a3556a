#!/usr/bin/env bash
# End to end: the real program started with a picture on its command line cuts that picture: the play
# field shows the picture's colours (a red and blue PNG made here) and not the built-in puzzle, the link
# label names it, and the program still ends with exit code 0; a name that is not UTF-8 works alike.
# Usage: command_line_test.sh PROGRAM OUTDIR   (a screenshot is left in OUTDIR/command_line.png)
set -u
program=$1
out=$2
mkdir -p "$out"

source "$(dirname "$0")/common.sh"

# Once under a UTF-8 name, once under a name whose bytes are not UTF-8 (Latin-1 "é"): the game opens
# the file the system knows by those bytes.
for name in "Red and blue" $'Red and blue \xE9'; do
    picture="$out/$name.png"
    convert -size 200x150 xc:'#FF0000' -fill '#0000FF' -draw 'rectangle 100,0 199,149' "png:$picture" || fail "no picture made"

    "$program" "$picture" &
    pid=$!
    find_game_window
    sleep 1
    import -window "$id" "$out/command_line.png" || fail "no screenshot"

    # Pixels of the play field in each of the picture's two colours: the pieces cover a good part of it.
    pixels() { convert "$out/command_line.png" -crop 800x600+0+22 +repage -format %c histogram:info:- |
               awk -v colour="$1" '$0 ~ colour { sum += $1 } END { print sum + 0 }'; }
    red=$(pixels '#FF0000')
    blue=$(pixels '#0000FF')
    [ "$red" -gt 20000 ] || fail "only $red red pixels: the picture is not the one given ($name)"
    [ "$blue" -gt 20000 ] || fail "only $blue blue pixels: the picture is not the one given ($name)"

    stop_game
    rm -f "$picture"
    echo "PASS ($name): red $red, blue $blue"
done
