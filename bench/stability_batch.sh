#!/usr/bin/env bash
# vireo-cli stability --batch of 10,000 order-4 loops (random coefficients, numerators of
# order 0 to 2, the same loops every run): the median wall and CPU time of five runs, and,
# with a second vireo-cli given, both side by side in one run and their ratios.
#   bench/stability_batch.sh [VIREO_CLI [BASELINE_VIREO_CLI]]
# Goal: within 2x the wall time of the analysis decided with floating tolerances.
set -euo pipefail
cli="${1:-build/release/src/cli/vireo-cli}"
baseline="${2:-}"
loops="$(mktemp)"
trap 'rm -f "$loops"' EXIT
source "$(dirname "$0")/support/loops.sh"
write_batch_loops "$loops"

# Median wall and user seconds of five runs of one program.
measure() {
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f "%e %U" "$1" stability --batch "$loops" --json 2>&1 >/dev/null | tail -1
  done | sort -n | awk 'NR == 3 { print $1, $2 }'
}
echo "cores: $(nproc)   load: $(cut -d' ' -f1-3 /proc/loadavg)"
read -r wall user < <(measure "$cli")
echo "vireo-cli stability --batch, 10,000 order-4 loops: ${wall} s wall, ${user} s CPU"
if [ -n "$baseline" ]; then
  read -r bwall buser < <(measure "$baseline")
  echo "baseline: ${bwall} s wall, ${buser} s CPU"
  awk -v a="$wall" -v b="$bwall" -v c="$user" -v d="$buser" \
    'BEGIN { printf "ratio: %.2f wall, %.2f CPU (goal: wall within 2)\n", a / b, c / d }'
fi
