# The loops the whole-process benchmarks share, sourced by bench/*.sh.

# The denominator of bench/gain_sweep_bench.cpp: ten lightly damped pole pairs, natural
# frequencies 1 to 10, damping 0.3, to ten digits.
order20="1 33 860.2 14810.4 214070.2608 2431705.637 23828060.36 193268927 1368093745"
order20+=" 8153986855 4.252158016e+10 1.865651757e+11 7.131390735e+11 2.256398669e+12"
order20+=" 6.154714291e+12 1.336350733e+13 2.461855755e+13 3.299393335e+13 3.706849864e+13"
order20+=" 2.31415253e+13 1.316818944e+13"
# The largest maximum gain whose counting pass stays below the store's limit with 20 poles a
# step: halfway between the gains of the last two counted Ultra Fine steps,
# K <- (K + 0.001)·1.002 (awk computes in doubles, as the sweep does).
limit=$(awk 'BEGIN { k = 0; p = 0
  for (i = 0; i < int(50000 / 20) - 1; i++) { p = k; k = (k + 0.001) * 1.002 }
  printf "%.17g", (p + k) / 2 }')

# Writes 10,000 order-4 loops with random coefficients and numerators of order 0 to 2, one
# "numerator; denominator" a line, to the file $1.
write_batch_loops() {
  awk 'BEGIN {
    srand(7)
    for (i = 0; i < 10000; i++) {
      m = int(rand() * 3); n = ""
      for (j = 0; j <= m; j++) n = n sprintf("%.3f ", 0.1 + rand() * 9.9)
      d = "1"
      for (j = 0; j < 4; j++) d = d sprintf(" %.3f", 0.1 + rand() * 19.9)
      print n "; " d
    }
  }' >"$1"
}
