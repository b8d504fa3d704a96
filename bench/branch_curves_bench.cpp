// Branches as curves on large sweeps: the sweep as Calculate runs it, then the matching and
// the refinement for the unzoomed picture (574 × 422, as the window's), for the default
// function and an order-10 loop at Ultra Fine. Compare the two to see what curves add to a
// calculation.

#include <benchmark/benchmark.h>

#include "locus/branch_curves.h"
#include "plot/plot_window.h"
#include "support/sweep_from_text.h"

namespace {

struct Loop {
  const char* numerator;
  const char* denominator;
  const char* maxGain;
};

const Loop Loops[] = {
    {"1 20", "1 0.1 5", "1e5"},
    {"1 3", "(s+1)(s+2)(s+4)(s+5)(s+6)(s+7)(s+8)(s+9)(s^2+s+10)", "3e3"},
};

void Sweep(benchmark::State& state) {
  const Loop& loop = Loops[state.range(0)];
  vireo::LocusStore store;
  for (auto _ : state) {
    const auto sweep = vireo::test_support::SweepFromText(
        loop.numerator, loop.denominator, "0", loop.maxGain, vireo::PlotDensity::UltraFine, store);
    benchmark::DoNotOptimize(sweep.result.lastStep);
  }
  state.counters["roots"] = store.rootCount;
}

void MatchAndRefine(benchmark::State& state) {
  const Loop& loop = Loops[state.range(0)];
  vireo::LocusStore store;
  const auto sweep = vireo::test_support::SweepFromText(
      loop.numerator, loop.denominator, "0", loop.maxGain, vireo::PlotDensity::UltraFine, store);
  const vireo::PlotWindow window = vireo::FitPlotWindow(store.extents, 574, 422);
  const vireo::Complex topLeft = vireo::PointAtPlotPosition(window, window.left, window.top);
  const vireo::Complex bottomRight =
      vireo::PointAtPlotPosition(window, window.right, window.bottom);
  const vireo::RefinementRequest request{1.0 / window.scale,
                                         {topLeft.re, bottomRight.re, bottomRight.im, topLeft.im},
                                         vireo::BranchRefinementRootBudget};
  std::size_t refinedSteps = 0;
  for (auto _ : state) {
    const std::vector<vireo::LocusStep> steps = vireo::StepsOfStore(store, sweep.polesPerStep);
    const std::vector<vireo::LocusStep> refined = vireo::RefineSteps(
        steps, sweep.monic.function.numerator, sweep.monic.function.denominator, request);
    refinedSteps = refined.size();
    benchmark::DoNotOptimize(vireo::MatchBranches(refined));
  }
  state.counters["roots"] = store.rootCount;
  state.counters["refinedSteps"] = static_cast<double>(refinedSteps);
}

BENCHMARK(Sweep)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(MatchAndRefine)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
