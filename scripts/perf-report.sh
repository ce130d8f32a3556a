#!/usr/bin/env bash
# Builds the benchmarks in Release in their own folder, runs them once with JSON output and writes the
# table of figures against their baselines and the chart of the ratios.
# Usage: scripts/perf-report.sh [OUTDIR]   (default docs/perf: run.json, table.md, ratios.png)
# TOLVI_BENCH_BUILD names another build folder; TOLVI_BENCH_PREFIX goes before the command (e.g. taskset).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/perf}
build=${TOLVI_BENCH_BUILD:-$root/build-release}
mkdir -p "$out"
out=$(cd "$out" && pwd)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target tolvi_bench >/dev/null
# Run from its folder, so the report names the program by a path of the build, not of this machine.
(cd "$build" && ${TOLVI_BENCH_PREFIX:-} ./tolvi_bench --benchmark_format=console --benchmark_out_format=json \
                                                      --benchmark_out="$out/run.json")
python3 "$root/scripts/perf-table.py" "$out/run.json" "$out/ratios.png" >"$out/table.md"
echo "wrote $out/table.md and $out/ratios.png"
