#!/usr/bin/env bash
# End to end: SIGTERM or SIGINT with a modal window open (Top 10, Restore, the save chooser, the
# background dialog, a message box) ends the real program with exit code 0 and its temporary files
# removed; saved puzzles naming a web address, "pipe:0", a FIFO or a missing picture each end in the
# chooser that asks for the picture, never in a request or a freeze, and a FIFO as the saved puzzle in
# the restore-failure message.
# Usage: termination_test.sh PROGRAM SAVED_PUZZLE OUTDIR   (a screenshot per case is left in OUTDIR)
set -u
program=$1
seed=$2
out=$3
rm -rf "$out" && mkdir -p "$out"

source "$(dirname "$0")/common.sh"

folder=$(dirname "$program")
cleanup() { [ -n "${server:-}" ] && kill "$server" 2>/dev/null; }

# Ends the game with the signal and checks the exit code and that its temporary files are gone.
stop_with() {
    echo "$2: SIG$1"
    stop_game "$1"
    pid=""
    local left
    left=$(ls "$folder" | grep -E '^~~tmp~pzq|^~~~tmp_bmp' || true)
    [ -z "$left" ] || fail "$2: temporary files left behind: $left"
}

# A window whose title holds the text, as the X server lists it.
window_titled() {
    for _ in $(seq 1 50); do
        xwininfo -root -tree 2>/dev/null | grep -qF "$1" && return 0
        sleep 0.1
    done
    return 1
}

# The seed saved puzzle with its picture path replaced, written as the game writes its blocks.
patched() {
    python3 - "$seed" "$1" "$2" <<'PY'
import struct, sys, zlib
seed, picture, target = sys.argv[1], sys.argv[2].encode(), sys.argv[3]
data, content, at = open(seed, 'rb').read(), b'', 0
while at < len(data):
    raw, stored = struct.unpack_from('<II', data, at)
    content += zlib.decompressobj(-15).decompress(data[at + 8:at + 8 + stored])
    at += 8 + stored
length = struct.unpack_from('<I', content, 0)[0]
content = struct.pack('<I', len(picture)) + picture + b'\0' + content[4 + length + 1:]
content += b'\0' * (-len(content) % 65536)
with open(target, 'wb') as out:
    for block in range(0, len(content), 65536):
        packer = zlib.compressobj(9, zlib.DEFLATED, -13)
        stream = packer.compress(content[block:block + 65536]) + packer.flush()
        out.write(struct.pack('<II', 65536, len(stream)) + stream)
PY
}

# Modal windows opened from the toolbar.
for case in "top10 428 TERM" "restore 16 INT" "save 51 TERM" "background 359 INT"; do
    set -- $case
    "$program" &
    pid=$!
    find_game_window
    sleep 1
    xdotool windowfocus "$id" 2>/dev/null
    sleep 0.3
    xdotool mousemove --window "$id" "$2" 11 click 1
    sleep 1.5
    import -window root "$out/$1.png"
    stop_with "$3" "$1"
done

# A message box during start-up: an unreadable saved puzzle on the command line.
: > "$out/empty.pzq"
"$program" "$out/empty.pzq" &
pid=$!
window_titled '"Tolvi! Jigsaw"' || fail "no restore-failure message for an empty saved puzzle"
import -window root "$out/message.png"
stop_with TERM "message box at start"

# Hostile saved puzzles. A listener on the loopback counts what reaches it.
python3 - "$out/port" "$out/requests" <<'PY' &
import socket, sys
server = socket.socket()
server.bind(('127.0.0.1', 0))
server.listen(4)
open(sys.argv[1], 'w').write(str(server.getsockname()[1]))
while True:
    client, _ = server.accept()
    open(sys.argv[2], 'a').write('request\n')
    client.close()
PY
server=$!
for _ in $(seq 1 50); do [ -s "$out/port" ] && break; sleep 0.1; done
port=$(cat "$out/port")
mkfifo "$out/fifo.avi"
mkfifo "$out/fifo-saved.pzq"
for case in "web http://127.0.0.1:$port/web.avi web.avi" "pipe pipe:0.avi pipe:0.avi" "fifo $out/fifo.avi fifo.avi" \
            "missing /nowhere/Lake.avi Lake.avi"; do
    set -- $case
    patched "$2" "$out/$1.pzq" || fail "cannot write $1.pzq"
    "$program" "$out/$1.pzq" < /dev/zero &
    pid=$!
    window_titled "$3?" || fail "$1: no chooser asking for $3"
    import -window root "$out/$1.png"
    stop_with TERM "$1"
done
"$program" "$out/fifo-saved.pzq" &
pid=$!
window_titled '"Tolvi! Jigsaw"' || fail "no restore-failure message for a FIFO as the saved puzzle"
import -window root "$out/fifo-saved.png"
stop_with INT "fifo as the saved puzzle"
kill "$server"
[ ! -s "$out/requests" ] || fail "a request reached the listener"
echo "PASS: every window closed with exit code 0; screenshots in $out"
