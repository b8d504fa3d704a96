#!/usr/bin/env bash
# vireo-cli on the sweep's threads, each goal as a ratio measured in one run:
#   locus at the store's limit (order 20, Ultra Fine, the largest accepted gain range:
#   50,020 roots), the whole process with its rows sent into a pipe (hyperfine's medians),
#   over the sweep alone:
#   the same process doing the same sweep but writing one step's poles (poles --step 0),
#   tab-separated and JSON                                   goal: within 2
#   (the warm sweep of bench/gain_sweep_bench, SweepAtTheLimit/UltraFine, is printed too:
#   it runs on threads and a store already touched, in a process already started)
#   locus --batch of 10,000 order-4 loops on every core over the same batch held to one
#   thread (VIREO_THREADS=1), run in turn                     goal: 0.15 on 15 cores, 0.6 on 2
#   stability --batch --json of the same loops likewise       goal: 0.2 on 15 cores, 0.65 on 2
# The figures are medians; the core count and the machine's load are printed with them (on a
# busy machine the threads wait for cores). Held to two cores: taskset -c 0,1 bench/cli_threads.sh
#   bench/cli_threads.sh [BUILD-FOLDER]        (default build/release; builds what it runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
cmake --build "$build" --target vireo-cli gain_sweep_bench >&2
cli="$PWD/$build/src/cli/vireo-cli"
# hyperfine is this script's tool only (bench/cli_startup.sh installs it), not a dependency.
command -v hyperfine >/dev/null || { echo "bench/cli_threads.sh needs hyperfine" >&2; exit 1; }
sweepBench="$PWD/$build/bench/gain_sweep_bench"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The batch loops, the order-20 loop and the store's limit.
source bench/support/loops.sh
write_batch_loops "$work/loops"

atLimit=(locus "1 4 12 16 20" "$order20" --density ultra-fine --max "$limit")

# The words as one command line for hyperfine.
quoted() { printf '%q ' "$@"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The sweep alone, in milliseconds: the median of the benchmark's repetitions.
sweepMs() {
  "$sweepBench" --benchmark_filter='SweepAtTheLimit/UltraFine$' --benchmark_repetitions=9 \
    --benchmark_min_time=0.2 --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /_median"?$/ { print $3 }'
}

echo "cores: $(nproc)   load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "the sweep at the limit warm, in process (gain_sweep_bench): $(sweepMs) ms"
# The sweep alone as a process: the same start-up and sweep, one step's 20 poles written.
sweepOnly=(poles "${atLimit[@]:1}" --step 0)
for format in tsv json; do
  extra=()
  [ "$format" = json ] && extra=(--json)
  rows=$("$cli" "${atLimit[@]}" "${extra[@]}" | wc -l)
  [ "$rows" -ge 50045 ] || { echo "the run at the limit gave $rows lines" >&2; exit 1; }
  hyperfine --shell=none --output=pipe --warmup 3 --runs 30 --style none \
    --export-csv "$work/times.csv" "$(quoted "$cli" "${atLimit[@]}" "${extra[@]}")" \
    "$(quoted "$cli" "${sweepOnly[@]}" "${extra[@]}")" >/dev/null
  whole=$(awk -F, 'NR == 2 { print $4 }' "$work/times.csv")  # the medians
  sweep=$(awk -F, 'NR == 3 { print $4 }' "$work/times.csv")
  echo "  locus at the limit ($format): $(awk -v p="$whole" 'BEGIN { printf "%.1f", p * 1000 }') ms," \
    "the sweep alone (poles --step 0) $(awk -v p="$sweep" 'BEGIN { printf "%.1f", p * 1000 }') ms"
  echo "locus at the limit, $format, whole process / sweep alone:" \
    "$(awk -v p="$whole" -v s="$sweep" 'BEGIN { printf "%.2f", p / s }') (goal: within 2)"
done

# The batches' rows go to /dev/null (300 MB of them for locus): a pipe would time its reader.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", (b - a) / 1e9 }'
}

# A batch on every core over the same batch on one thread, run in turn, five pairs.
batchRatio() {
  local ratios=() threaded single
  for _ in 1 2 3 4 5; do
    threaded=$(seconds "$cli" "$@")
    single=$(VIREO_THREADS=1 seconds "$cli" "$@")
    echo "  $1 --batch: $threaded s on every core, $single s on one thread" >&2
    ratios+=("$(awk -v a="$threaded" -v b="$single" 'BEGIN { printf "%.3f", a / b }')")
  done
  printf '%s\n' "${ratios[@]}" | median
}
echo "locus --batch, 10,000 order-4 loops, every core / one thread: $(batchRatio locus --batch "$work/loops") (goal: 0.15 on 15 cores, 0.6 on 2)"
echo "stability --batch --json, the same loops, every core / one thread: $(batchRatio stability --batch "$work/loops" --json) (goal: 0.2 on 15 cores, 0.65 on 2)"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
