#!/usr/bin/env bash
# Whole-process times of vireo-cli, start-up included, measured with hyperfine:
#   a run without a picture (stability)                            goal: under  10 ms
#   the locus at the store's limit (order 20, Ultra Fine, the
#   largest accepted gain range: 2,501 steps, 50,020 roots; its
#   sweep runs on every core)                                      goal: under  55 ms
#   each picture of --png (locus, step, freq, bode)                goal: under 120 ms
# Results go to a pipe that hyperfine reads, pictures to a temporary folder.
# Side by side, GNU Octave jobs doing the same work (the closed-loop roots at the same
# gains, the margins with the control package, stability by roots), each given as the
# ratio of vireo-cli's time to Octave's, with the machine's load before and after (the
# threaded sweep needs free cores to gain).
#   bench/cli_startup.sh [BUILD-FOLDER]          (default build/release; builds vireo-cli)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
cmake --build "$build" --target vireo-cli >&2
cli="$PWD/$build/src/cli/vireo-cli"

# hyperfine is this script's tool only, not one of the project's dependencies.
if [ -z "$(command -v hyperfine)" ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq hyperfine
fi

# Octave and its control package likewise: a yardstick of this script, never a dependency.
if [ -z "$(command -v octave-cli)" ] || ! dpkg -s octave-control >/dev/null 2>&1; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq octave octave-control
fi

pictures="$(mktemp -d)"
trap 'rm -rf "$pictures"' EXIT

# The order-20 loop and the store's limit.
source bench/support/loops.sh

# The pictures are those of the window's first loop, (s + 20)/(s² + 0.1 s + 5).
loop='"1 20" "1 0.1 5"'
commands=(
  "$cli stability 1 \"1 3 2 0\""
  "$cli locus \"1 4 12 16 20\" \"$order20\" --density ultra-fine --max $limit"
  "$cli locus $loop --png $pictures/locus.png"
  "$cli step $loop --step 30 --png $pictures/step.png"
  "$cli freq $loop --step 30 --png $pictures/freq.png"
  "$cli bode $loop --step 30 --png $pictures/bode.png"
)
names=(stability locus-at-limit locus-png step-png freq-png bode-png)
goals=(10 55 120 120 120 120)

# The Octave jobs, each beside the vireo-cli run that does its work:
#   stability: the closed-loop roots of 1/(s(s + 1)(s + 2)) at 2,001 gains over 0 .. 100,
#     and the gains where the loop turns stable or unstable (vireo-cli finds them exactly);
#   locus: the zeros, the poles and the closed-loop roots at the sweep's own gains
#     (K <- (K + 0.001)·1.002 from 0, the default gain 1 and the end), every root printed;
#   margins: margin() of the control package, beside bode --margins at the gain 1.
cat >"$pictures/stability.m" <<'OCTAVE'
n = [0 0 0 1]; d = [1 3 2 0];
k = linspace(0, 100, 2001);
stable = false(size(k));
for i = 1:numel(k)
  stable(i) = all(real(roots(d + k(i) * n)) < 0);
end
printf("%.17g\n", k(find(diff(stable))));
OCTAVE
cat >"$pictures/locus.m" <<OCTAVE
n = [1 4 12 16 20]; d = str2num("$order20");
np = [zeros(1, numel(d) - numel(n)) n];
k = 0; gains = [];
while k <= $limit
  gains(end + 1) = k;
  k = (k + 0.001) * 1.002;
end
gains = unique([gains 1 $limit]);
r = [roots(n); roots(d)];
printf("%.17g\t%.17g\n", [real(r) imag(r)]');
for g = gains
  r = roots(d + g * np);
  printf("%.17g\t%.17g\t%.17g\n", [g * ones(numel(r), 1) real(r) imag(r)]');
end
OCTAVE
cat >"$pictures/margins.m" <<'OCTAVE'
pkg load control
[gm, pm, wpc, wgc] = margin(tf(1, [1 3 2 0]));
printf("%.17g\t%.17g\t%.17g\t%.17g\n", 20 * log10(gm), pm, wpc, wgc);
OCTAVE
octave=(octave-cli --no-gui --norc --quiet)
commands+=(
  "$cli bode 1 \"1 3 2 0\" --gain 1 --margins"
  "${octave[*]} $pictures/stability.m"
  "${octave[*]} $pictures/locus.m"
  "${octave[*]} $pictures/margins.m"
)
names+=(margins octave-stability octave-locus octave-margins)
goals+=(- - - -)

rows=$("$cli" locus "1 4 12 16 20" "$order20" --density ultra-fine --max "$limit" | wc -l)
if [ "$rows" -ne 50045 ]; then
  echo "the run at the limit gave $rows lines, not 50,045" >&2
  exit 1
fi

octaveRows=$("${octave[@]}" "$pictures/locus.m" | wc -l)
if [ "$octaveRows" -lt 50000 ]; then
  echo "the Octave locus job gave $octaveRows lines, not the sweep's roots" >&2
  exit 1
fi

csv="$pictures/times.csv"
echo "load before: $(uptime)" >&2
hyperfine --shell=none --output=pipe --warmup 3 --runs 20 --style basic --export-csv "$csv" \
  "${commands[@]}" >&2

# On a busy machine a run waits for a core: the processor time (user + system) says what
# the program itself costs.
echo
printf '%-16s %9s %9s %9s %9s %6s\n' run "mean ms" "median ms" "min ms" "cpu ms" goal
tail -n +2 "$csv" | awk -F, -v names="${names[*]}" -v goals="${goals[*]}" '
  BEGIN { split(names, n, " "); split(goals, g, " ") }
  { i = NR; mean = $2 * 1000; median = $4 * 1000; cpu = ($5 + $6) * 1000; min = $7 * 1000
    printf "%-16s %9.1f %9.1f %9.1f %9.1f %6s%s\n", n[i], mean, median, min, cpu, g[i],
      (g[i] == "-" || median < g[i] ? "" : "  (median over the goal)") }'

# vireo-cli's median time over Octave's for the same work, and the load it was measured at.
echo
printf '%-16s %9s\n' work "vireo/octave"
tail -n +2 "$csv" | awk -F, -v names="${names[*]}" '
  BEGIN { split(names, n, " ") }
  { median[n[NR]] = $4 }
  END {
    split("stability locus-at-limit margins", v, " ")
    split("octave-stability octave-locus octave-margins", o, " ")
    for (i = 1; i <= 3; i++) printf "%-16s %9.3f\n", v[i], median[v[i]] / median[o[i]]
  }'
echo "load after: $(uptime)"
