#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "plot/drawing/axes.h"
#include "plot/drawing/locus_drawing.h"
#include "plot/plot_window.h"

// Drawing a full locus picture: axes, grid and labels, then about 50,000 dots, one line call
// each, on the 574 x 422 picture of the main window.

namespace {

using namespace vireo;

// A store filled near its limit: 2,500 gain steps of 20 poles spread over the plane like
// the branches of a high-order locus.
const LocusStore& FullStore() {
  static const std::unique_ptr<LocusStore> store = [] {
    auto s = std::make_unique<LocusStore>();
    constexpr int poles = 20;
    constexpr int steps = 2500;
    for (int t = 0; t < steps; ++t) {
      const double radius = 1.0 + 9.0 * t / steps;
      for (int j = 0; j < poles; ++j) {
        const double angle = std::numbers::pi * (0.5 + (j + 0.5) / poles);
        s->roots[s->rootCount] = {radius * std::cos(angle), radius * std::sin(angle)};
        s->gains[s->rootCount] = t;
        ++s->rootCount;
      }
    }
    s->extents = {-10.0, 0.0, -10.0, 10.0};
    return s;
  }();
  return *store;
}

// Argument 1: the canvas records what it draws, as the window's plot pictures do for File >
// Export Picture (argument 0: not recording, as vireo-cli --png draws).
void BM_DrawLocusPicture(benchmark::State& state) {
  const LocusStore& store = FullStore();
  const ZoomState zoom;
  Canvas canvas(574, 422);
  if (state.range(0) == 1) canvas.StartRecording();
  for (auto _ : state) {
    canvas.Fill(colors::White);
    LocusExtents extents = store.extents;
    const PlotWindow window = FitPlotWindow(extents, canvas.Width(), canvas.Height());
    DrawAxes(canvas, window, true);
    DrawImaginaryGrid(canvas, window, zoom, true);
    DrawRealGrid(canvas, window, zoom, true);
    DrawLocusDots(canvas, window, zoom, store, true);
    benchmark::DoNotOptimize(canvas.Pixel(300, 200));
  }
  state.SetItemsProcessed(state.iterations() * store.rootCount);
}
BENCHMARK(BM_DrawLocusPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AxesAndGridOnly(benchmark::State& state) {
  const ZoomState zoom;
  Canvas canvas(574, 422);
  for (auto _ : state) {
    LocusExtents extents{-10.0, 0.0, -10.0, 10.0};
    const PlotWindow window = FitPlotWindow(extents, canvas.Width(), canvas.Height());
    DrawAxes(canvas, window, true);
    DrawImaginaryGrid(canvas, window, zoom, true);
    DrawRealGrid(canvas, window, zoom, true);
    benchmark::DoNotOptimize(canvas.Pixel(300, 200));
  }
}
BENCHMARK(BM_AxesAndGridOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
