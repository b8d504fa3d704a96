// The Analysis menu at the store's limit: opening Locus Properties (the analysis, its text,
// the dialog shown and closed) on a calculation of about 49,000 roots of order 20, the first
// time (when the dialog is made) and again, and the analysis alone. The goal is an opening
// within 50 ms. The window is driven as the user drives it, through the tests' driver.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <memory>

#include "analysis/locus_properties.h"
#include "analysis/properties_text.h"
#include "app/main_window_driver.h"
#include "calculation/locus_calculation.h"
#include "input/transfer_function.h"

namespace {

// A numerator of order 2 over (s + 1)^20, Ultra Fine density, gains 0 to 64: about 49,000
// roots, just under the store's limit.
const char* const Numerator = "1 3 2";
const char* const Order20 =
    "1 20 190 1140 4845 15504 38760 77520 125970 167960 184756 167960 125970 77520 38760 "
    "15504 4845 1140 190 20 1";

struct Window : vireo::testing::MainWindowDriver {
  Window() {
    Type("NumEditInput", Numerator);
    Type("DenEditInput", Order20);
    Type("MinGainEdit", "0");
    Type("MaxGainEdit", "64");
    Click("UltraFineRadioButton");
    Click("CalcBitBtn");
  }
  // Locus Properties from the menu, closed as soon as it is up; whether it was.
  bool Open() {
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        shown = true;
        dialog->accept();
      }
    });
    Trigger("LocusPropertiesMenu");
    return shown;
  }
};

// The dialog is created at its first opening: a new window for every iteration.
void BM_FirstOpeningAtTheLimit(benchmark::State& state) {
  int shown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<Window>();
    state.ResumeTiming();
    shown += w->Open();
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["shown"] = shown;
}
BENCHMARK(BM_FirstOpeningAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpeningAgainAtTheLimit(benchmark::State& state) {
  Window w;
  w.Open();
  int shown = 0;
  for (auto _ : state) shown += w.Open();
  state.counters["roots"] = (w.GainScrollBar()->Max() + 1) * 20;
  state.counters["shown"] = shown;
  state.counters["boxes"] = double(w.boxes.Count());
}
BENCHMARK(BM_OpeningAgainAtTheLimit)->Unit(benchmark::kMillisecond);

void BM_AnalyseLocusAtTheLimit(benchmark::State& state) {
  const vireo::TransferFunctionRead read = vireo::ReadTransferFunction(Numerator, Order20);
  const vireo::MonicTransferFunction monic = vireo::NormaliseTransferFunction(read.function);
  std::unique_ptr<vireo::LocusStore> store;
  const vireo::CalculationOutcome outcome = vireo::CalculateLocus(
      {monic.function, {0.0, 64.0}, vireo::PlotDensity::UltraFine, monic.defaultGain, 574, 422},
      store);
  for (auto _ : state) {
    const vireo::LocusProperties properties = vireo::AnalyseLocus(*outcome.calculation);
    benchmark::DoNotOptimize(vireo::LocusPropertiesText(*outcome.calculation, properties));
  }
  state.counters["roots"] = outcome.calculation->Store->rootCount;
}
BENCHMARK(BM_AnalyseLocusAtTheLimit)->Unit(benchmark::kMillisecond);

// The analysis alone on an order-20 loop of distinct poles: ten lightly damped pairs
// (natural frequencies 1 to 10, damping 0.3, coefficients to ten digits) and four zeros,
// over gains from -1000 to 1000: every exact question on conditions of degree up to 40.
void BM_AnalyseLocusOrderTwentyDistinctPoles(benchmark::State& state) {
  const vireo::TransferFunctionRead read = vireo::ReadTransferFunction(
      "1 4 12 16 20",
      "1 33 860.2 14810.4 214070.2608 2431705.637 23828060.36 193268927 1368093745 "
      "8153986855 4.252158016e+10 1.865651757e+11 7.131390735e+11 2.256398669e+12 "
      "6.154714291e+12 1.336350733e+13 2.461855755e+13 3.299393335e+13 3.706849864e+13 "
      "2.31415253e+13 1.316818944e+13");
  const vireo::MonicTransferFunction monic = vireo::NormaliseTransferFunction(read.function);
  std::unique_ptr<vireo::LocusStore> store;
  const vireo::CalculationOutcome outcome = vireo::CalculateLocus(
      {monic.function, {0.0, 1000.0}, vireo::PlotDensity::Normal, monic.defaultGain, 574, 422},
      store);
  for (auto _ : state) {
    const vireo::LocusProperties properties = vireo::AnalyseLocus(*outcome.calculation);
    benchmark::DoNotOptimize(vireo::LocusPropertiesText(*outcome.calculation, properties));
  }
}
BENCHMARK(BM_AnalyseLocusOrderTwentyDistinctPoles)->Unit(benchmark::kMillisecond);

}  // namespace
