// The whole gain sweep at the store's limit: a denominator of order 20 (20 closed-loop
// poles per step) and, for each density, the largest maximum gain whose sweep is still
// accepted, 2,499 counted steps or 49,980 roots; for Ultra Coarse, whose gain overflows long
// before it counts that many steps, the largest gain at which the closed loop stays finite
// (1e306, 1,200 steps).
//
// SweepAtTheLimit runs the sweep as Calculate does, on the threads it picks itself.
// OneThreadAgainstThreaded alternates the one-thread sweep and the threaded one in one run,
// so that both meet the same machine load, and reports their ratio (goal at Ultra Fine:
// under 0.6 with two free cores). DensityAgainstNormal alternates each density's sweep at
// the limit with Normal's, on all threads and on one, and reports the ratios (goal: every
// density within 2). SweepBySize does the same on small sweeps of several
// orders, split in two, to show from what size a second thread pays.

#include <benchmark/benchmark.h>

#include <chrono>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "input/transfer_function.h"
#include "locus/gain_sweep.h"
#include "locus/locus_store.h"

namespace {

// Lightly damped pole pairs, natural frequencies 1 to `pairs`, damping 0.3; ten of them
// give order 20.
std::string DampedPairsDenominator(int pairs = 10) {
  std::vector<std::complex<double>> c{1.0};
  for (int w = 1; w <= pairs; ++w) {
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

// The largest gain at which the closed loops of the benchmark stay finite (its largest
// numerator coefficient is 20), in round figures.
constexpr double LargestFiniteGain = 1e306;

// The largest maximum gain (from 0) whose counting pass stays within the limit, or
// LargestFiniteGain where the gain would pass it first.
double LargestAcceptedGain(vireo::PlotDensity density, int perStep) {
  const int steps = vireo::MaxLocusRoots / perStep - 1;  // counted steps, count < limit
  double k = 0.0;
  double previous = 0.0;
  for (int i = 0; i < steps; ++i) {
    previous = k;
    k = vireo::NextGain(k, 1.0, density);
    if (k > LargestFiniteGain) return LargestFiniteGain;
  }
  return (previous + k) / 2;
}

// The texts are read and normalised once, as Calculate does before it sweeps.
vireo::GainSweepInput SweepInput(const std::string& numerator, const std::string& denominator,
                                 const std::string& maxGain, vireo::PlotDensity density) {
  const vireo::TransferFunctionRead read = vireo::ReadTransferFunction(numerator, denominator);
  const vireo::MonicTransferFunction monic = vireo::NormaliseTransferFunction(read.function);
  return {monic.function.numerator, monic.function.denominator, vireo::ReadGainRange("0", maxGain),
          density, monic.defaultGain};
}

std::string Text(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

vireo::GainSweepInput InputAtTheLimit(vireo::PlotDensity density) {
  return SweepInput("1 4 12 16 20", DampedPairsDenominator(),
                    Text(LargestAcceptedGain(density, 20)), density);
}

void SweepAtTheLimit(benchmark::State& state, vireo::PlotDensity density) {
  const vireo::GainSweepInput input = InputAtTheLimit(density);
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
  state.SetLabel("max gain " + Text(input.range.max));
}

// Each iteration runs the sweep on one thread, then on `threads` (0: the count the sweep
// picks itself); the iteration time is the threaded one.
void OneThreadAgainst(benchmark::State& state, const vireo::GainSweepInput& input, int threads) {
  using Clock = std::chrono::steady_clock;
  vireo::LocusStore store;
  std::chrono::duration<double> one{};
  std::chrono::duration<double> many{};
  for (auto _ : state) {
    const auto start = Clock::now();
    const vireo::GainSweepResult single = vireo::ComputeGainSweepOnThreads(input, store, 1);
    const auto middle = Clock::now();
    const vireo::GainSweepResult split = vireo::ComputeGainSweepOnThreads(input, store, threads);
    const auto end = Clock::now();
    if (single.error || split.error) {
      state.SkipWithError("the sweep was refused");
      break;
    }
    benchmark::DoNotOptimize(store.roots.data());
    one += middle - start;
    many += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["one_thread_ms"] = one.count() * 1e3 / iterations;
  state.counters["threaded_ms"] = many.count() * 1e3 / iterations;
  state.counters["ratio"] = many.count() / one.count();
  state.counters["roots"] = store.rootCount;
}

void OneThreadAgainstThreaded(benchmark::State& state, vireo::PlotDensity density) {
  OneThreadAgainst(state, InputAtTheLimit(density), 0);
}

// Each iteration runs Normal's sweep at the limit and then every density's, on the threads
// the sweep picks and on one; the counters are each density's time over Normal's, measured
// side by side so that all meet the same load.
void DensityAgainstNormal(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int Densities = 7;
  std::vector<vireo::GainSweepInput> inputs;
  for (int d = 0; d < Densities; ++d) inputs.push_back(InputAtTheLimit(vireo::PlotDensity(d)));
  const int normal = static_cast<int>(vireo::PlotDensity::Normal);
  vireo::LocusStore store;
  std::vector<std::chrono::duration<double>> threaded(Densities);
  std::vector<std::chrono::duration<double>> single(Densities);
  for (auto _ : state) {
    for (int d = 0; d < Densities; ++d) {
      for (const int threads : {0, 1}) {
        const auto start = Clock::now();
        const vireo::GainSweepResult result =
            vireo::ComputeGainSweepOnThreads(inputs[d], store, threads);
        const auto time = Clock::now() - start;
        if (result.error) {
          state.SkipWithError(result.error->text.c_str());
          return;
        }
        benchmark::DoNotOptimize(store.roots.data());
        (threads == 0 ? threaded : single)[d] += time;
      }
    }
  }
  const char* names[Densities] = {"UltraFine", "VeryFine",   "Fine",       "Normal",
                                  "Coarse",    "VeryCoarse", "UltraCoarse"};
  const double iterations = static_cast<double>(state.iterations());
  state.counters["normal_threaded_ms"] = threaded[normal].count() * 1e3 / iterations;
  state.counters["normal_one_thread_ms"] = single[normal].count() * 1e3 / iterations;
  for (int d = 0; d < Densities; ++d) {
    if (d == normal) continue;
    state.counters[std::string(names[d]) + "_threaded"] = threaded[d] / threaded[normal];
    state.counters[std::string(names[d]) + "_one_thread"] = single[d] / single[normal];
  }
}

// A sweep of state.range(1) steps (Normal density, from 0) of the even order state.range(0),
// split in two.
void SweepBySize(benchmark::State& state) {
  const int order = static_cast<int>(state.range(0));
  const int steps = static_cast<int>(state.range(1));
  double k = 0.0;
  for (int i = 1; i < steps; ++i) k = vireo::NextGain(k, 1.0, vireo::PlotDensity::Normal);
  const vireo::GainSweepInput input =
      SweepInput("1 2", DampedPairsDenominator(order / 2), Text(k), vireo::PlotDensity::Normal);
  OneThreadAgainst(state, input, 2);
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

BENCHMARK_CAPTURE(SweepAtTheLimit, UltraCoarse, vireo::PlotDensity::UltraCoarse)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(DensityAgainstNormal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_CAPTURE(OneThreadAgainstThreaded, UltraFine, vireo::PlotDensity::UltraFine)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneThreadAgainstThreaded, Normal, vireo::PlotDensity::Normal)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Around the size from which the sweep splits itself (src/locus/sweep_steps.cpp): steps ×
// order² of 8,000 to 40,000.
BENCHMARK(SweepBySize)
    ->Args({2, 2000})
    ->Args({2, 5000})
    ->Args({6, 250})
    ->Args({6, 600})
    ->Args({20, 20})
    ->Args({20, 40})
    ->Args({20, 100})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
