#!/usr/bin/env bash
# Measures the game in its real window under Xvfb beside KDE Palapeli when it is installed (a peer that is
# not installed is skipped; this script installs nothing): the share of one core used at rest and while
# dragging a piece 500 times 10 ms apart, and the frames the game shows per second during the drag. Each
# figure is the median of fresh processes. The photo is made here with ImageMagick. Tetzle opens on a
# dialog that wants an image added through a file chooser, which is not scripted here.
# Usage: scripts/side-by-side.sh [BUILD [EARLIER]]   (BUILD: a build folder with tolvi_drag_probe;
#        build-release, else build. EARLIER: the build folder of another version, measured in the same run
#        for comparison). TOLVI_RUNS: processes per figure (5); TOLVI_IDLE_SECONDS: seconds at rest (10).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-}
if [ -z "$build" ]; then
    build=$root/build-release
    [ -x "$build/tolvi_drag_probe" ] || build=$root/build
fi
probe=$build/tolvi_drag_probe
earlier=${2:-}
runs=${TOLVI_RUNS:-5}
export TOLVI_IDLE_SECONDS=${TOLVI_IDLE_SECONDS:-10}
for tool in xvfb-run xdotool convert import python3; do
    command -v "$tool" >/dev/null || { echo "needs $tool"; exit 1; }
done
[ -x "$probe" ] || { echo "no $probe: build the target tolvi_drag_probe"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
photo=$work/photo.jpg
convert -size 3000x2000 -seed 7 plasma:fractal -blur 0x2 -quality 90 "$photo" || { echo "no photo made"; exit 1; }

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One line per run of the game: idle share, drag share, frames per second.
tolvi_runs() {
    local probe=$1 screen=$2
    shift 2
    for _ in $(seq 1 "$runs"); do
        TOLVI_SCREEN=$screen "$root/bench/window/measure_drag.sh" "$probe" 500 "$@" 2>/dev/null |
            awk '/frames shown per second/ { fps = $NF } /CPU, share/ { drag = $6; idle = $10 } END { print idle, drag, fps }'
    done
}

# The same for Palapeli started by "$@" with its window made 1200 x 950 and the first puzzle of its
# library opened: at rest once it has settled, then a press on a piece found in a screenshot (a sky-blue
# pixel, far from the scene's colours) and the drag.
palapeli_runs() {
    local shot=$work/peer.png
    cat >"$work/peer.sh" <<'INNER'
#!/usr/bin/env bash
set -u
work=$1; shift
export HOME=$work/home
rm -rf "$HOME"; mkdir -p "$HOME"
"$@" >/dev/null 2>&1 &
pid=$!
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
share() { awk -v t="$1" -v ns="$2" -v hz="$hz" 'BEGIN { printf "%.1f", t / hz / (ns / 1e9) * 100 }'; }
sleep 6
main=""
for w in $(xdotool search --pid "$pid" 2>/dev/null); do
    case "$(xdotool getwindowname "$w")" in *Preview*) xdotool windowunmap "$w" ;; *) xdotool windowsize "$w" 1200 950; main=$w ;; esac
done
[ -n "$main" ] || { kill "$pid"; exit 1; }
# It opens on its library: the first puzzle of it, and its notice closed.
xdotool mousemove --window "$main" 60 135 click --repeat 2 --delay 80 1
sleep 8
xdotool key --window "$main" Return
for w in $(xdotool search --pid "$pid" 2>/dev/null); do
    case "$(xdotool getwindowname "$w")" in *Preview*) xdotool windowunmap "$w" ;; esac
done
sleep 3
c0=$(ticks); t0=$(date +%s%N)
sleep "$TOLVI_IDLE_SECONDS"
idle=$(share $(($(ticks) - c0)) $(($(date +%s%N) - t0)))
import -window root "$work/peer.png"
read -r gx gy < <(convert "$work/peer.png" -depth 8 rgb:- | python3 -c '
import sys
w, h = 1280, 1024
d = sys.stdin.buffer.read()
for y in range(200, 800, 7):
    for x in range(250, 900, 7):
        r, g, b = d[(y * w + x) * 3:(y * w + x) * 3 + 3]
        if b > 190 and b > r + 30:
            print(x, y); sys.exit()
print(600, 450)')
chain=(mousemove "$gx" "$gy" mousedown 1)
for i in $(seq 0 499); do
    if [ $(((i / 50) % 2)) = 0 ]; then dx=2; else dx=-2; fi
    chain+=(sleep 0.01 mousemove_relative -- "$dx" 0)
done
chain+=(mouseup 1)
c0=$(ticks); t0=$(date +%s%N)
xdotool "${chain[@]}"
drag=$(share $(($(ticks) - c0)) $(($(date +%s%N) - t0)))
kill "$pid"
echo "$idle $drag -"
INNER
    chmod +x "$work/peer.sh"
    for _ in $(seq 1 "$runs"); do
        xvfb-run -a -s "-screen 0 1280x1024x24" "$work/peer.sh" "$work" "$@" 2>/dev/null | tail -1
    done
}

report() {
    local name=$1 lines
    lines=$(cat)
    printf '| %s | %s | %s | %s |\n' "$name" "$(awk '{print $1}' <<<"$lines" | median)" \
        "$(awk '{print $2}' <<<"$lines" | median)" "$(awk '$3 != "-" {print $3}' <<<"$lines" | median)"
}

echo "Medians of $runs fresh processes each; $TOLVI_IDLE_SECONDS s at rest, then 500 moves 10 ms apart."
echo
echo "| Program and puzzle | at rest, % of a core | dragging, % of a core | frames shown per second |"
echo "|---|---:|---:|---:|"
for version in "$probe" ${earlier:+"$earlier/tolvi_drag_probe"}; do
    label=Tolvi
    [ "$version" = "$probe" ] || label="Tolvi (earlier build)"
    tolvi_runs "$version" 1280x1024x24 "$photo" 40 25 | report "$label, 40 x 25 of the 3000 x 2000 photo, 800 x 600 field"
    tolvi_runs "$version" 1280x1024x24 | report "$label, the built-in film puzzle, 800 x 600 field"
    tolvi_runs "$version" 2560x1600x24 "$photo" 60 60 1920 1080 | report "$label, 60 x 60 of the photo, 1920 x 1080 field"
done
palapeli=$(command -v palapeli || ls /usr/games/palapeli 2>/dev/null)
if [ -n "$palapeli" ]; then
    palapeli_runs "$palapeli" | report "Palapeli, its first library puzzle, 1200 x 950 window"
else
    echo "| Palapeli: not installed, skipped | | | |"
fi
if command -v tetzle >/dev/null || [ -x /usr/games/tetzle ]; then
    echo "| Tetzle: installed, not measured (its game starts from a file chooser) | | | |"
else
    echo "| Tetzle: not installed, skipped | | | |"
fi
