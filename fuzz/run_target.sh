#!/usr/bin/env bash
# Runs one fuzz target for a fixed time: new inputs and any crash go to WORK, the seed folders stay as they are.
# One input running past a minute counts as a hang.
# Usage: fuzz/run_target.sh TARGET SECONDS WORK [SEED_FOLDER...]
set -euo pipefail
target=$1 seconds=$2 work=$3
shift 3
seeds=()
for folder in "$@"; do
  [ -d "$folder" ] && seeds+=("$folder")
done
mkdir -p "$work/corpus" "$work/crashes"
exec "$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -print_final_stats=1 \
     -artifact_prefix="$work/crashes/" "$work/corpus" "${seeds[@]}"
