// The main window's two hot paths: Calculate at the store's limit (sweep and drawing; goal
// under 35 ms with two free cores, as the sweep runs on every core), and
// one gain-scrollbar update (clean picture, squares, damping line, listing) on a sweep of
// about 2,500 steps of order 20, which dragging the thumb repeats for every position. The
// window is driven as the user drives it, through the tests' driver.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "app/main_window_driver.h"

namespace {

// Order 20 with every pole in the left half-plane: (s + 1)^20 has binomial coefficients.
const char* const Order20 =
    "1 20 190 1140 4845 15504 38760 77520 125970 167960 184756 167960 125970 77520 38760 "
    "15504 4845 1140 190 20 1";
constexpr int PolesPerStep = 20;

// The process's peak resident memory so far, in MB: the window, its pictures and the locus
// store at the limit (the benchmark library adds little).
double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// The function typed in, Ultra Fine density, gains 0 to 64: 49,000 roots or so, just under
// the store's limit.
struct Window : vireo::testing::MainWindowDriver {
  Window() {
    Type("NumEditInput", "1 3 2");
    Type("DenEditInput", Order20);
    Type("MinGainEdit", "0");
    Type("MaxGainEdit", "64");
    Click("UltraFineRadioButton");
  }
};

void BM_CalculateAtTheLimit(benchmark::State& state) {
  Window w;
  for (auto _ : state) w.Click("CalcBitBtn");
  const int steps = w.GainScrollBar()->Max() + 1;
  state.counters["steps"] = steps;
  state.counters["roots"] = steps * PolesPerStep;
  state.counters["boxes"] = double(w.boxes.Count());
  state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_CalculateAtTheLimit)->Unit(benchmark::kMillisecond);

void BM_ScrollbarUpdate(benchmark::State& state) {
  Window w;
  w.Click("CalcBitBtn");
  w.Click("YesRadioButton");
  const int last = w.GainScrollBar()->Max();
  int step = 0;
  for (auto _ : state) {
    step = (step + 37) % (last + 1);
    w.SelectStep(step);
  }
  state.counters["steps"] = last + 1;
  state.counters["boxes"] = double(w.boxes.Count());
  state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_ScrollbarUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
