// Branches as curves on large sweeps: the sweep as Calculate runs it, then the matching and
// the refinement for the unzoomed picture (574 × 422, as the window's) and for a zoom into a
// band of 120 × 90 pixels. CalculateWithCurves times the sweep and the curves in the same
// run and reports what the curves add: `ratio` is (sweep + curves) / sweep. The loops: the
// default function, and loops of order 10 and 20 at the 50,000-root limit.

#include <benchmark/benchmark.h>

#include <chrono>

#include "calculation/picture_refinement.h"
#include "locus/branch_curves.h"
#include "plot/plot_window.h"
#include "plot/zoom.h"
#include "support/sweep_from_text.h"

namespace {

struct Loop {
  const char* numerator;
  const char* denominator;
  const char* maxGain;
  vireo::PlotDensity density;
  vireo::Complex zoomCentre;  // where the zoom's band is centred
};

const Loop Loops[] = {
    {"1 20", "1 0.1 5", "1e5", vireo::PlotDensity::UltraFine, {-20.0, 20.07}},
    {"1 3",
     "(s+1)(s+2)(s+4)(s+5)(s+6)(s+7)(s+8)(s+9)(s^2+s+10)",
     "1e4",
     vireo::PlotDensity::UltraFine,
     {-3.0, 0.0}},
    {"1 3",
     "(s+1)(s+2)(s+4)(s+5)(s+6)(s+7)(s+8)(s+9)(s^2+s+10)(s^2+2s+5)(s^2+4s+13)(s^2+6s+25)"
     "(s^2+2s+17)(s+10)(s+11)",
     "3e10",
     vireo::PlotDensity::VeryFine,
     {-3.0, 0.0}},
};

vireo::test_support::TextSweep SweepOf(const Loop& loop, vireo::LocusStore& store) {
  return vireo::test_support::SweepFromText(loop.numerator, loop.denominator, "0", loop.maxGain,
                                            loop.density, store);
}

// The curves of a sweep as the window draws them: its steps refined and matched into
// branches on the sweep's threads; the number of points.
std::size_t Curves(const vireo::LocusStore& store, const vireo::test_support::TextSweep& sweep,
                   const vireo::RefinementRequest& request) {
  const std::vector<vireo::LocusStep> steps = vireo::StepsOfStore(store, sweep.polesPerStep);
  const std::vector<vireo::BranchPolyline> branches = vireo::RefinedBranches(
      steps, sweep.monic.function.numerator, sweep.monic.function.denominator, request);
  std::size_t points = 0;
  for (const vireo::BranchPolyline& branch : branches) points += branch.size();
  return points;
}

// The same on one thread, refined first and then matched: what the curves cost without the
// threads and without reusing the refinement's pairings; the number of steps.
std::size_t CurvesOnOneThread(const vireo::LocusStore& store,
                              const vireo::test_support::TextSweep& sweep,
                              const vireo::RefinementRequest& request) {
  const std::vector<vireo::LocusStep> steps = vireo::StepsOfStore(store, sweep.polesPerStep);
  const std::vector<vireo::LocusStep> refined = vireo::RefineSteps(
      steps, sweep.monic.function.numerator, sweep.monic.function.denominator, request);
  benchmark::DoNotOptimize(vireo::MatchBranches(refined));
  return refined.size();
}

void Sweep(benchmark::State& state) {
  const Loop& loop = Loops[state.range(0)];
  vireo::LocusStore store;
  for (auto _ : state) {
    const auto sweep = SweepOf(loop, store);
    benchmark::DoNotOptimize(sweep.result.lastStep);
  }
  state.counters["roots"] = store.rootCount;
}

// Matched and refined on one thread, for the unzoomed picture.
void MatchAndRefine(benchmark::State& state) {
  const Loop& loop = Loops[state.range(0)];
  vireo::LocusStore store;
  const auto sweep = SweepOf(loop, store);
  const vireo::PlotWindow window = vireo::FitPlotWindow(store.extents, 574, 422);
  const vireo::RefinementRequest request = vireo::PictureRefinementRequest(window, {});
  std::size_t refinedSteps = 0;
  for (auto _ : state) refinedSteps = CurvesOnOneThread(store, sweep, request);
  state.counters["roots"] = store.rootCount;
  state.counters["refinedSteps"] = static_cast<double>(refinedSteps);
}

// Calculate with curves on: the sweep, then the curves for its unzoomed picture, each timed.
void CalculateWithCurves(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Loop& loop = Loops[state.range(0)];
  vireo::LocusStore store;
  Clock::duration sweepTime{};
  Clock::duration curvesTime{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const auto sweep = SweepOf(loop, store);
    const Clock::time_point swept = Clock::now();
    const vireo::PlotWindow window = vireo::FitPlotWindow(store.extents, 574, 422);
    benchmark::DoNotOptimize(Curves(store, sweep, vireo::PictureRefinementRequest(window, {})));
    curvesTime += Clock::now() - swept;
    sweepTime += swept - start;
  }
  const double sweepMs = std::chrono::duration<double, std::milli>(sweepTime).count();
  const double curvesMs = std::chrono::duration<double, std::milli>(curvesTime).count();
  const double runs = static_cast<double>(state.iterations());
  state.counters["roots"] = store.rootCount;
  state.counters["sweep_ms"] = sweepMs / runs;
  state.counters["curves_ms"] = curvesMs / runs;
  state.counters["ratio"] = (sweepMs + curvesMs) / sweepMs;
}

// Refinement after a zoom: the band of 120 × 90 pixels about the loop's zoom centre.
void RefineAfterZoom(benchmark::State& state) {
  const Loop& loop = Loops[state.range(0)];
  vireo::LocusStore store;
  const auto sweep = SweepOf(loop, store);
  const vireo::PlotWindow window = vireo::FitPlotWindow(store.extents, 574, 422);
  const vireo::PixelPoint centre = vireo::PixelOf(window, {}, loop.zoomCentre);
  const vireo::PixelRect band{centre.x - 60, centre.y - 45, centre.x + 60, centre.y + 45};
  const vireo::ZoomedPlot zoomed =
      vireo::ZoomPlotWindow(window, band, vireo::ZoomFactorFor(window, 1.0, band));
  const vireo::RefinementRequest request =
      vireo::PictureRefinementRequest(zoomed.window, zoomed.zoom);
  std::size_t points = 0;
  for (auto _ : state) points = Curves(store, sweep, request);
  state.counters["roots"] = store.rootCount;
  state.counters["points"] = static_cast<double>(points);
}

BENCHMARK(Sweep)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(MatchAndRefine)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculateWithCurves)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(RefineAfterZoom)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
