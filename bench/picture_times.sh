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
# The order-20 denominator and the limit of cli_startup.sh.
order20="1 33 860.2 14810.4 214070.2608 2431705.637 23828060.36 193268927 1368093745"
order20+=" 8153986855 4.252158016e+10 1.865651757e+11 7.131390735e+11 2.256398669e+12"
order20+=" 6.154714291e+12 1.336350733e+13 2.461855755e+13 3.299393335e+13 3.706849864e+13"
order20+=" 2.31415253e+13 1.316818944e+13"
limit=$(awk 'BEGIN { k = 0; p = 0
  for (i = 0; i < int(50000 / 20) - 1; i++) { p = k; k = (k + 0.001) * 1.002 }
  printf "%.17g", (p + k) / 2 }')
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
