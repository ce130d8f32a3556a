#!/usr/bin/env python3
"""Turns one JSON run of tolvi_bench into a Markdown table (figure, baseline, ratio) and a bar chart."""
import json
import math
import re
import subprocess
import sys

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def ns_of(bench):
    return bench["real_time"] * UNIT_NS[bench.get("time_unit", "ns")]


def shown(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def sibling(name):
    # A baseline that is a benchmark of its own in the same run: time of ours over time of it.
    def ratio(bench, by_name):
        other = by_name.get(name)
        return (ns_of(bench) / ns_of(other), name) if other else (None, name + " (missing)")
    return ratio


def counter(key, label, invert=False, scale=1.0):
    def ratio(bench, _):
        value = bench.get(key)
        if value is None:
            return None, "none"
        value *= scale
        return (1.0 / value if invert and value else value), label
    return ratio


# Per benchmark: what its baseline is and how its ratio (time over the baseline's time) is read.
RULES = [
    (r"^BM_Memcpy", None),
    (r"^BM_ZlibInflate$", None),
    (r"^BM_LibjpegDecodeRgb$", None),
    (r"^BM_ZlibLevel9SameContent$", None),
    (r"^BM_MasksAlone40x30$", None),
    (r"^BM_(Lzss|Huffman)Decode", counter("vs_zlib", "zlib inflate of the same bytes", invert=True)),
    (r"^BM_(Compress|Decompress)Block|^BM_PuzzleStreamRoundTrip", counter("vs_zlib", "zlib on the same block")),
    (r"^BM_DecodeJpegMemory", counter("ratio", "libjpeg decode to RGB")),
    (r"^BM_MixSixteenLoopingSounds", counter("core_percent", "real time of the chunk", scale=0.01)),
    (r"^BM_Draw(Frog|Mjpeg)Video", counter("frame_percent", "the video's frame period", scale=0.01)),
    (r"^SceneTick", counter("tick_share", "one 66 ms tick")),
    (r"^BM_SavePuzzle40x30", sibling("BM_ZlibLevel9SameContent")),
    (r"^BM_RestorePuzzle40x30", sibling("BM_MasksAlone40x30")),
    (r".", counter("vs_memcpy", "memcpy of the same bytes")),
]


def rule_for(name):
    for pattern, rule in RULES:
        if re.search(pattern, name):
            return rule
    return None


def chart(rows, path):
    # Horizontal bars on a log scale: 1 is the baseline; left of it faster, right of it slower.
    rows = [r for r in rows if r[3] is not None and r[3] > 0]
    if not rows:
        return
    lo = math.floor(min(math.log10(r[3]) for r in rows + [(0, 0, 0, 1)]))
    hi = math.ceil(max(math.log10(r[3]) for r in rows + [(0, 0, 0, 1)]))
    hi = max(hi, lo + 1)
    label_w, bar_w, row_h, top = 330, 420, 16, 30
    width, height = label_w + bar_w + 20, top + row_h * len(rows) + 30
    x_of = lambda value: label_w + (math.log10(value) - lo) / (hi - lo) * bar_w
    draw = ["-font", "DejaVu-Sans", "-pointsize", "10"]
    for power in range(lo, hi + 1):
        x = x_of(10 ** power)
        draw += ["-fill", "none", "-stroke", "#CCCCCC", "-draw", f"line {x:.0f},{top - 4} {x:.0f},{height - 24}",
                 "-stroke", "none", "-fill", "black", "-draw", f"text {x - 8:.0f},{height - 10} '1e{power}'"]
    one = x_of(1)
    for i, (name, _, _, ratio) in enumerate(rows):
        y = top + i * row_h
        x = x_of(ratio)
        colour = "#4F81BD" if ratio <= 1 else "#C0504D"
        draw += ["-stroke", "none", "-fill", colour,
                 "-draw", f"rectangle {min(one, x):.0f},{y + 2} {max(one, x) + 1:.0f},{y + row_h - 3}",
                 "-fill", "black", "-draw", f"text 4,{y + 11} '{name}'"]
    draw += ["-fill", "none", "-stroke", "black", "-draw", f"line {one:.0f},{top - 6} {one:.0f},{height - 24}",
             "-stroke", "none", "-fill", "black", "-pointsize", "11",
             "-draw", "text 4,16 'time / baseline time (log scale; 1 = baseline, red = slower than it)'"]
    subprocess.run(["convert", "-size", f"{width}x{height}", "xc:white", *draw, path], check=True)


def main():
    run = json.load(open(sys.argv[1]))
    chart_path = sys.argv[2] if len(sys.argv) > 2 else None
    benches = [b for b in run["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
    by_name = {b["name"]: b for b in benches}
    rows = []
    for bench in benches:
        rule = rule_for(bench["name"])
        if rule is None:
            rows.append((bench["name"], shown(ns_of(bench)), "is a baseline", None))
            continue
        ratio, label = rule(bench, by_name)
        rows.append((bench["name"], shown(ns_of(bench)), label, ratio))
    ctx = run.get("context", {})
    print(f"Run {ctx.get('date', '?')} on {ctx.get('host_name', '?')}: {ctx.get('num_cpus', '?')} CPUs at "
          f"{ctx.get('mhz_per_cpu', '?')} MHz, the game built Release.\n")
    print("| Benchmark | Time | Baseline | Ratio (time / baseline) |")
    print("|---|---:|---|---:|")
    for name, time, label, ratio in rows:
        print(f"| `{name}` | {time} | {label} | {'—' if ratio is None else f'{ratio:.3g}'} |")
    if chart_path:
        chart(rows, chart_path)


main()
