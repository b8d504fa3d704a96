#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/locus_overlays.h"
#include "calculation/locus_calculation.h"
#include "design/drawing/locus_overlay_layers.h"
#include "input/transfer_function.h"
#include "plot/drawing/locus_drawing.h"

// Redrawing the locus picture of an order-10 loop with every Design overlay (the damping
// grid, the shading and boundaries of three requirements, the root-locus rules), beside the
// plain picture: the difference is what toggling an overlay costs. The figures of the rules
// are worked out once per calculation, outside the loop, as the window keeps them.

namespace {

using namespace vireo;

// Poles at 0, -1, -2, -7, -3 ± j2, -5 ± j4 and -1 ± j5; zeros at -4 and -6 ± j3.
const LocusCalculation& OrderTenLoop() {
  static const std::unique_ptr<LocusCalculation> calculation = [] {
    const TransferFunctionRead read = ReadTransferFunction(
        "(s+4)(s^2+12s+45)", "s(s+1)(s+2)(s+7)(s^2+6s+13)(s^2+10s+41)(s^2+2s+26)");
    const MonicTransferFunction monic = NormaliseTransferFunction(read.function);
    std::unique_ptr<LocusStore> store;
    CalculationOutcome outcome = CalculateLocus(
        {monic.function, {0.0, 5000.0}, PlotDensity::Normal, monic.defaultGain, 574, 422}, store);
    return std::make_unique<LocusCalculation>(std::move(*outcome.calculation));
  }();
  return *calculation;
}

const LocusOverlays& AllOverlays() {
  static const LocusOverlays overlays = [] {
    Requirements r;
    r.maxOvershootPercent = 10.0;
    r.maxSettlingSeconds = 4.0;
    r.minNaturalFrequency = 1.0;
    return LocusOverlaysOf(OrderTenLoop(), true, r, true);
  }();
  return overlays;
}

void DrawPicture(benchmark::State& state, bool withOverlays) {
  const LocusCalculation& c = OrderTenLoop();
  const LocusOverlays& overlays = AllOverlays();
  const LocusOverlays none;
  Canvas canvas(574, 422);
  for (auto _ : state) {
    canvas.Fill(colors::White);
    DrawLocusPicture(canvas, c.Plot, {}, *c.Store, c.Zeros(), c.OpenLoopPoles(), true,
                     LocusOverlayLayers(withOverlays ? overlays : none, c.Plot, {}, *c.Store,
                                        c.Zeros(), c.OpenLoopPoles(), true));
    benchmark::DoNotOptimize(canvas.Pixel(300, 200));
  }
}

void BM_PlainLocusPicture(benchmark::State& state) {
  DrawPicture(state, false);
}
BENCHMARK(BM_PlainLocusPicture)->Unit(benchmark::kMillisecond);

void BM_LocusPictureWithEveryOverlay(benchmark::State& state) {
  DrawPicture(state, true);
}
BENCHMARK(BM_LocusPictureWithEveryOverlay)->Unit(benchmark::kMillisecond);

// The figures of the rules, once per calculation.
void BM_RulesFigures(benchmark::State& state) {
  const LocusCalculation& c = OrderTenLoop();
  for (auto _ : state) {
    const LocusOverlays overlays = LocusOverlaysOf(c, false, {}, true);
    benchmark::DoNotOptimize(overlays.arrows.size());
  }
}
BENCHMARK(BM_RulesFigures)->Unit(benchmark::kMillisecond);

}  // namespace
