#!/usr/bin/env bash
# What a picture adds to a run, measured in one run with hyperfine (see cli_startup.sh):
#   the locus at the store's limit with --png over the same locus alone   goal: under 1.5x
#   a plain --png of a small loop (the window's first one), whole process
#   bench/picture_times.sh [BUILD-FOLDER]          (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
cmake --build "$build" --target vireo-cli vireo_cli_drawing >&2
cli="$PWD/$build/src/cli/vireo-cli"
pictures="$(mktemp -d)"
trap 'rm -rf "$pictures"' EXIT
# The order-20 loop and the store's limit.
source bench/support/loops.sh
atLimit="$cli locus \"1 4 12 16 20\" \"$order20\" --density ultra-fine --max $limit"
csv="$pictures/times.csv"
hyperfine --shell=none --output=pipe --warmup 3 --runs 30 --style basic --export-csv "$csv" \
  "$atLimit" "$atLimit --png $pictures/limit.png" \
  "$cli locus \"1 20\" \"1 0.1 5\" --png $pictures/small.png" >&2
tail -n +2 "$csv" | awk -F, -v cores="$(nproc)" '
  { median[NR] = $4 * 1000 }
  END {
    printf "locus at the limit          %7.1f ms (median)\n", median[1]
    printf "the same with --png         %7.1f ms, %.2f x the locus alone (goal 1.5)\n", median[2], median[2] / median[1]
    printf "a small loop with --png     %7.1f ms\n", median[3]
    printf "cores: %d\n", cores
  }'
