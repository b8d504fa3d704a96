// One frame of a drag of a compensator zero on the locus picture (the loop recalculated:
// sweep, drawing, listing of the selected gain), as the mouse delivers it: goal under 16 ms
// for an order-10 loop at the default density and under 33 ms at the store's limit, where a
// drag sweeps coarser, on two cores (taskset -c 0,1). The window is driven as the user
// drives it, through the tests' driver.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/main_window_driver.h"

namespace {

// (s + 2)^9, so that with the compensator's pole the loop is of order 10.
const char* const Order9 = "1 18 144 672 2016 4032 5376 4608 2304 512";
// (s + 1)^20, as the main window's benchmark takes it to the store's limit.
const char* const Order20 =
    "1 20 190 1140 4845 15504 38760 77520 125970 167960 184756 167960 125970 77520 38760 "
    "15504 4845 1140 190 20 1";

// The compensator's marks are the picture's only orange pixels; a zero's square is the one
// whose top edge is a run of 12 or more of them. The press goes to its centre.
QPoint ZeroMark(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
      run = image.pixel(x, y) == 0xFFFF8000u ? run + 1 : 0;
      if (run >= 12 && (x + 1 == image.width() || image.pixel(x + 1, y) != 0xFFFF8000u)) {
        return {x - run / 2, y + 6};
      }
    }
  }
  return {-1, -1};
}

// Adds real elements to the compensator in the dialog (its Add list's first row is a zero,
// its second a pole) and types their values.
void AddElements(vireo::testing::MainWindowDriver& w,
                 std::initializer_list<std::pair<int, const char*>> elements) {
  w.Trigger("CompensatorMenu");
  auto* form = w.Window().findChild<QDialog*>("CompensatorForm");
  auto* table = form->findChild<QTableWidget*>("ElementsTable");
  for (const auto& [kind, value] : elements) {
    form->findChild<QComboBox*>("AddKindCombo")->setCurrentIndex(kind);
    auto* add = form->findChild<QPushButton*>("AddButton");
    QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
    table->item(table->rowCount() - 1, 1)->setText(value);
    QCoreApplication::processEvents();  // the dialog answers an edit once it has settled
  }
}

void RunDrag(benchmark::State& state, vireo::testing::MainWindowDriver& w, int polesPerStep) {
  w.SelectStep(w.GainScrollBar()->Max() / 2);
  const QPoint mark = ZeroMark(w.Visible());
  if (mark.x() < 0) {
    state.SkipWithError("no compensator zero on the picture to drag");
    return;
  }
  QWidget* picture = w.Picture();
  QTest::mousePress(picture, Qt::LeftButton, {}, mark);
  int frame = 0;
  for (auto _ : state) {
    frame = (frame + 1) % 8;
    QTest::mouseMove(picture, mark + QPoint(2 * frame + 1, 0));
  }
  // The sweep of the frames, before the release sweeps at the density chosen.
  state.counters["steps_in_drag"] = w.GainScrollBar()->Max() + 1;
  state.counters["roots_in_drag"] = (w.GainScrollBar()->Max() + 1) * polesPerStep;
  QTest::mouseRelease(picture, Qt::LeftButton, {}, mark);
  state.counters["mark_x"] = mark.x();
  state.counters["boxes"] = double(w.boxes.Count());
}

void BM_DragFrameOrder10(benchmark::State& state) {
  vireo::testing::MainWindowDriver w;
  w.Calculate("1 2", Order9, "0", "100");
  AddElements(w, {{1, "-10"}, {0, "-3"}});  // a pole, then the zero dragged
  RunDrag(state, w, 10);
}
BENCHMARK(BM_DragFrameOrder10)->Unit(benchmark::kMillisecond);

// Ultra Fine density, gains 0 to 64: about 49,000 roots at the density chosen.
void BM_DragFrameAtTheLimit(benchmark::State& state) {
  vireo::testing::MainWindowDriver w;
  w.Click("UltraFineRadioButton");
  w.Calculate("1 2", Order20, "0", "64");
  AddElements(w, {{0, "-3"}});
  RunDrag(state, w, 20);
}
BENCHMARK(BM_DragFrameAtTheLimit)->Unit(benchmark::kMillisecond);

}  // namespace
