// The main window's two hot paths: Calculate at the store's limit (sweep and drawing), and
// one gain-scrollbar update (clean picture, squares, damping line, listing) on a sweep of
// about 2,500 steps of order 20, which dragging the thumb repeats for every position.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include "app/vireo_form.h"
#include "platform/message_box_double.h"
#include "platform/scroll_bar.h"

namespace {

// Order 20 with every pole in the left half-plane: (s + 1)^20 has binomial coefficients.
const char* const Order20 =
    "1 20 190 1140 4845 15504 38760 77520 125970 167960 184756 167960 125970 77520 38760 "
    "15504 4845 1140 190 20 1";

struct Window {
  Window() {
    form.show();
    form.NumEditInput->setText("1 3 2");
    form.DenEditInput->setText(Order20);
    form.UltraFineRadioButton->setChecked(true);
    form.MinGainEdit->setText("0");
  }
  vireo::ScopedMessageBoxDouble boxes;
  vireo::TVireoForm form{QStringList{"vireo"}};
};

void BM_CalculateAtTheLimit(benchmark::State& state) {
  Window w;
  w.form.MaxGainEdit->setText("64");  // 49,000 roots or so, just under the limit
  for (auto _ : state) w.form.CalcBitBtnClick();
  state.counters["steps"] = w.form.State.GainStepCount;
  state.counters["roots"] = (w.form.State.GainStepCount + 1) * w.form.State.PoleCount;
  state.counters["boxes"] = double(w.boxes.Count());
}
BENCHMARK(BM_CalculateAtTheLimit)->Unit(benchmark::kMillisecond);

void BM_ScrollbarUpdate(benchmark::State& state) {
  Window w;
  w.form.MaxGainEdit->setText("64");
  w.form.CalcBitBtnClick();
  w.form.YesRadioButton->click();
  const int last = w.form.GainScrollBar->Max();
  int position = 0;
  for (auto _ : state) {
    position = (position + 37) % (last + 1);
    w.form.GainScrollBar->SetPosition(position);
  }
  state.counters["steps"] = last + 1;
}
BENCHMARK(BM_ScrollbarUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
