// The Live Responses window's update after a change of the selected gain, at order 20 (goal:
// under 10 ms): the responses and their exact figures computed, then the window drawn at its
// opening size; and, beside it, one gain-scrollbar step of the main window with the window
// open, which adds that update to the scan update of main_window_bench.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "app/main_window_driver.h"
#include "live/live_responses.h"
#include "live/window/live_responses_form.h"
#include "locus/gain_sweep.h"
#include "support/sweep_from_text.h"

namespace {

using namespace vireo;

// (s + 1)(s + 2)/(s + 1)^20 at K = 3: every closed-loop pole in the left half-plane, so that
// the metrics follow the response until it has settled.
const char* const Numerator = "1 3 2";
const char* const Order20 =
    "1 20 190 1140 4845 15504 38760 77520 125970 167960 184756 167960 125970 77520 38760 "
    "15504 4845 1140 190 20 1";

struct Order20Loop {
  TransferFunction function;
  OpenLoopRoots roots;
  std::vector<Complex> poles;
  LiveLoop loop;
  double gain = 3.0;
  Order20Loop() {
    function =
        NormaliseTransferFunction(ReadTransferFunction(Numerator, Order20).function).function;
    roots = FindOpenLoopRoots(function.numerator, function.denominator);
    poles = ClosedLoopPolesAt(function.numerator, function.denominator, gain).poles;
    loop = {function.numerator, function.denominator,
            std::span(roots.zeros).first(static_cast<std::size_t>(function.numerator.count - 1)),
            std::span(roots.poles).first(static_cast<std::size_t>(function.denominator.count - 1))};
  }
};

Requirements StatedRequirements() {
  Requirements r;
  r.maxOvershootPercent = 10.0;
  r.maxSettlingSeconds = 20.0;
  return r;
}

void BM_ComputeLiveResponses(benchmark::State& state) {
  const Order20Loop l;
  for (auto _ : state) {
    LiveResponses r = ComputeLiveResponses(l.loop, l.gain, l.poles, DefaultSettlingBand);
    benchmark::DoNotOptimize(r.gain);
  }
}
BENCHMARK(BM_ComputeLiveResponses)->Unit(benchmark::kMillisecond);

// The whole update: computed, given to the window, and the window painted.
void BM_LiveWindowUpdate(benchmark::State& state) {
  const Order20Loop l;
  const Requirements requirements = StatedRequirements();
  TLiveResponsesForm form;
  form.show();
  QImage image(form.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    form.ShowResponses(ComputeLiveResponses(l.loop, l.gain, l.poles, DefaultSettlingBand),
                       requirements);
    form.render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_LiveWindowUpdate)->Unit(benchmark::kMillisecond);

// A scrollbar step of the order-20 loop over gains 0 to 64 at the default density, with the
// Live Responses window open and painted after each step.
void BM_ScrollbarStepWithLiveWindow(benchmark::State& state) {
  vireo::testing::MainWindowDriver w;
  w.Calculate(Numerator, Order20, "0", "64");
  w.Trigger("LiveResponsesMenu");
  auto* form = w.Window().findChild<QWidget*>("LiveResponsesForm");
  QImage image(form->size(), QImage::Format_RGB32);
  const int last = w.GainScrollBar()->Max();
  int step = 0;
  for (auto _ : state) {
    step = 1 + (step + 37) % last;  // never step 0, whose gain 0 has no responses to compute
    w.SelectStep(step);
    form->render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
  state.counters["steps"] = last + 1;
  state.counters["boxes"] = double(w.boxes.Count());
}
BENCHMARK(BM_ScrollbarStepWithLiveWindow)->Unit(benchmark::kMillisecond);

}  // namespace
