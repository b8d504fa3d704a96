// The gains that meet the design requirements, exactly, on an order-20 loop with all four
// requirements set: the crossings of the damping ray, the settling line and the frequency
// circle, and each stretch between them decided on its certified poles. The goal is under
// 20 ms, so that Locus Properties and vireo-cli design answer at once.

#include <benchmark/benchmark.h>
#include <utility>
#include <vector>

#include "design/requirements_analysis.h"

namespace {

vireo::Polynomial Coefficients(std::initializer_list<double> highestFirst) {
  vireo::Polynomial p;
  for (double c : highestFirst) p.c[p.count++] = c;
  return p;
}

// Ten pairs s² + 2ζω·s + ω² with ω = 1 .. 10 and ζ from 0.59 up to 0.95: twenty distinct
// open-loop poles, multiplied out in double.
vireo::Polynomial TenPairs() {
  std::vector<double> p{1.0};
  for (int k = 1; k <= 10; ++k) {
    const double w = k, zeta = 0.55 + 0.04 * k;
    const double pair[3] = {1.0, 2.0 * zeta * w, w * w};
    std::vector<double> product(p.size() + 2, 0.0);
    for (std::size_t i = 0; i < p.size(); ++i) {
      for (std::size_t j = 0; j < 3; ++j) product[i + j] += p[i] * pair[j];
    }
    p = std::move(product);
  }
  vireo::Polynomial result;
  for (double c : p) result.c[result.count++] = c;
  return result;
}

void Analyse(benchmark::State& state, const vireo::Polynomial& numerator,
             const vireo::Polynomial& denominator, const vireo::GainRange& range) {
  vireo::Requirements r;
  r.maxOvershootPercent = 20.0;
  r.maxSettlingSeconds = 8.0;
  r.minDampingRatio = 0.3;
  r.minNaturalFrequency = 0.5;
  std::size_t crossings = 0, intervals = 0;
  for (auto _ : state) {
    const vireo::RequirementsAnalysis a =
        vireo::AnalyseRequirements(numerator, denominator, range, r);
    crossings = a.crossings.size();
    intervals = a.intervals.size();
    benchmark::DoNotOptimize(a);
  }
  state.counters["crossings"] = static_cast<double>(crossings);
  state.counters["intervals"] = static_cast<double>(intervals);
}

// (s + 1)(s + 2)(s + 3) over ten distinct pairs, gains 0 to 1e15 (D(0) = 10!², about 1.3e13): the
// common case.
void BM_RequirementsAtOrder20(benchmark::State& state) {
  Analyse(state, Coefficients({1, 6, 11, 6}), TenPairs(), {0.0, 1e15});
}
BENCHMARK(BM_RequirementsAtOrder20)->Unit(benchmark::kMillisecond);

// (s + 1)(s + 2)(s + 3) over (s + 1)^20, gains 0 to 64, the worst case: just above K = 0 the
// poles leave the twenty-fold pole as a cluster that no double-precision disc separates
// (its coefficients in double move the roots by about (2^-53)^(1/20)), and the stretches
// there are decided by the exact isolation.
void BM_RequirementsAtOrder20Cluster(benchmark::State& state) {
  Analyse(state, Coefficients({1, 6, 11, 6}),
          Coefficients({1,     20,     190,    1140,   4845,   15504,  38760,
                        77520, 125970, 167960, 184756, 167960, 125970, 77520,
                        38760, 15504,  4845,   1140,   190,    20,     1}),
          {0.0, 64.0});
}
BENCHMARK(BM_RequirementsAtOrder20Cluster)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
