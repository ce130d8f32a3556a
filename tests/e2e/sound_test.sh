#!/usr/bin/env bash
# End to end: the real program under a virtual X display, with SDL writing its sound output to a file
# (the disk driver), clicks once at start: the output stream holds the click's waveform.
# Usage: sound_test.sh PROGRAM CLICK_WAV OUTDIR   (the stream is left in OUTDIR/sound.raw)
set -u
program=$1
click=$2
out=$3
mkdir -p "$out"

source "$(dirname "$0")/common.sh"

stream="$out/sound.raw"
rm -f "$stream"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$stream" "$program" &
pid=$!

find_game_window
sleep 1.5  # the click and some stream after it

stop_game
[ -s "$stream" ] || fail "no sound stream written to $stream"

# The stream is signed 16-bit stereo at 44100 Hz; the click is 8-bit mono at 22000 Hz after a 44-byte
# header. Find the first loud frame, then the offset near it where the stream best matches the click
# resampled to 44100 Hz, and report that match as a normalised correlation (1 is the same waveform).
result=$( { od -An -v -tu1 -j44 "$click"; echo "--"; od -An -v -td2 -w4 "$stream"; } | awk '
    BEGIN { inStream = 0; nc = 0; n = 0 }
    $1 == "--" { inStream = 1; next }
    !inStream { for (i = 1; i <= NF; i++) clickSample[nc++] = $i; next }
    { left[n++] = $1 }
    END {
        span = 3000  # the audible part of the click at 44100 Hz
        for (k = 0; k < span; k++) {
            pos = k * 22000 / 44100; i = int(pos); f = pos - i
            a = clickSample[i]; b = (i + 1 < nc) ? clickSample[i + 1] : a
            t[k] = (a + (b - a) * f - 128) * 256; tt += t[k] * t[k]
        }
        onset = -1
        for (j = 0; j < n; j++) if (left[j] > 4000 || left[j] < -4000) { onset = j; break }
        if (onset < 0) { print "silent", n; exit }
        best = -2
        for (d = -64; d <= 16; d++) {
            s = onset + d; if (s < 0 || s + span > n) continue
            xt = 0; xx = 0
            for (k = 0; k < span; k++) { x = left[s + k]; xt += x * t[k]; xx += x * x }
            if (xx > 0) { c = xt / sqrt(xx * tt); if (c > best) best = c }
        }
        printf "%d %.4f %d\n", onset, best, n
    }')
read -r onset match frames <<<"$result"
[ "$onset" != silent ] || fail "the stream of $match frames is silent"
awk -v m="$match" 'BEGIN { exit !(m >= 0.7) }' || fail "no click in the stream (best match $match at frame $onset)"
awk -v o="$onset" 'BEGIN { exit !(o < 3 * 44100) }' || fail "the click comes late, at frame $onset"
echo "PASS: click at $(awk -v o="$onset" 'BEGIN { printf "%.3f", o / 44100 }') s of $frames frames, match $match"
