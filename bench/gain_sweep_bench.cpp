// The whole gain sweep at the store's limit: a denominator of order 20 (20 closed-loop
// poles per step) and, for each density, the largest maximum gain whose sweep is still
// accepted, 2,499 counted steps or 49,980 roots. Ultra Coarse is left out: its gain
// overflows long before it counts that many steps.

#include <benchmark/benchmark.h>

#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "input/transfer_function.h"
#include "locus/gain_sweep.h"
#include "locus/locus_store.h"

namespace {

// Ten lightly damped pole pairs, natural frequencies 1 to 10, damping 0.3.
std::string OrderTwentyDenominator() {
  std::vector<std::complex<double>> c{1.0};
  for (int w = 1; w <= 10; ++w) {
    const std::complex<double> pole(-0.3 * w, w * 0.9539392014169456);  // w·√(1 - 0.3²)
    for (const auto& root : {pole, std::conj(pole)}) {
      c.push_back(0.0);
      for (std::size_t i = c.size() - 1; i > 0; --i) c[i] -= root * c[i - 1];
    }
  }
  std::string line;
  char word[40];
  for (const auto& x : c) {
    std::snprintf(word, sizeof word, "%.10g ", x.real());
    line += word;
  }
  return line;
}

// The largest maximum gain (from 0) whose counting pass stays within the limit.
double LargestAcceptedGain(vireo::PlotDensity density, int perStep) {
  const int steps = vireo::MaxLocusRoots / perStep - 1;  // counted steps, count < limit
  double k = 0.0;
  double previous = 0.0;
  for (int i = 0; i < steps; ++i) {
    previous = k;
    k = vireo::NextGain(k, 1.0, density);
  }
  return (previous + k) / 2;
}

void SweepAtTheLimit(benchmark::State& state, vireo::PlotDensity density) {
  char maxGain[40];
  std::snprintf(maxGain, sizeof maxGain, "%.17g", LargestAcceptedGain(density, 20));
  // The texts are read and normalised once, as Calculate does before it sweeps.
  const vireo::TransferFunctionRead read =
      vireo::ReadTransferFunction("1 4 12 16 20", OrderTwentyDenominator());
  const vireo::MonicTransferFunction monic = vireo::NormaliseTransferFunction(read.function);
  const vireo::GainSweepInput input{monic.function.numerator, monic.function.denominator,
                                    vireo::ReadGainRange("0", maxGain), density, monic.defaultGain};
  vireo::LocusStore store;
  int lastStep = 0;
  for (auto _ : state) {
    const vireo::GainSweepResult result = vireo::ComputeGainSweep(input, store);
    if (result.error) {
      state.SkipWithError(result.error->text.c_str());
      break;
    }
    lastStep = result.lastStep;
    benchmark::DoNotOptimize(store.roots.data());
  }
  state.counters["steps"] = lastStep + 1;
  state.counters["roots"] = store.rootCount;
  state.SetLabel(std::string("max gain ") + maxGain);
}

}  // namespace

BENCHMARK_CAPTURE(SweepAtTheLimit, UltraFine, vireo::PlotDensity::UltraFine)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SweepAtTheLimit, VeryFine, vireo::PlotDensity::VeryFine)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SweepAtTheLimit, Fine, vireo::PlotDensity::Fine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SweepAtTheLimit, Normal, vireo::PlotDensity::Normal)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SweepAtTheLimit, Coarse, vireo::PlotDensity::Coarse)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SweepAtTheLimit, VeryCoarse, vireo::PlotDensity::VeryCoarse)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
