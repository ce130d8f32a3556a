#!/usr/bin/env python3
"""Draws the resident memory samples of a soak run (seconds,vmrss_kb CSV) as a line chart PNG."""
import csv
import subprocess
import sys

rows = [(int(r["seconds"]), int(r["vmrss_kb"])) for r in csv.DictReader(open(sys.argv[1]))]
if not rows:
    sys.exit("no samples")
left, top, width, height = 60, 24, 600, 220
end = max(rows[-1][0], 1)
high = max(kb for _, kb in rows) * 1.1 / 1024  # MiB, with room above the highest sample


def point(seconds, kb):
    return left + seconds / end * width, top + height - kb / 1024 / high * height


draw = ["-font", "DejaVu-Sans", "-pointsize", "10", "-fill", "none", "-stroke", "black",
        "-draw", f"line {left},{top} {left},{top + height}",
        "-draw", f"line {left},{top + height} {left + width},{top + height}"]
step = max(1, int(high / 5 / 10) * 10)
for mib in range(0, int(high) + 1, step):
    y = top + height - mib / high * height
    draw += ["-stroke", "#DDDDDD", "-draw", f"line {left + 1},{y:.0f} {left + width},{y:.0f}",
             "-stroke", "none", "-fill", "black", "-draw", f"text 8,{y + 4:.0f} '{mib} MiB'", "-fill", "none"]
for minute in range(0, end // 60 + 1):
    x = left + minute * 60 / end * width
    draw += ["-stroke", "none", "-fill", "black", "-draw", f"text {x - 4:.0f},{top + height + 14} '{minute}'",
             "-fill", "none"]
line = " ".join(f"{x:.1f},{y:.1f}" for x, y in (point(s, kb) for s, kb in rows))
draw += ["-stroke", "#4F81BD", "-strokewidth", "2", "-draw", f"polyline {line}", "-strokewidth", "1",
         "-stroke", "none", "-fill", "black", "-pointsize", "11",
         "-draw", f"text {left},16 'resident memory (VmRSS) over the run, minutes'"]
subprocess.run(["convert", "-size", f"{left + width + 20}x{top + height + 24}", "xc:white", *draw, sys.argv[2]],
               check=True)
