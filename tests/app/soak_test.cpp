// A long run of Calculate and gain-scan moves in one window: after the first cycles have
// filled what the window and Qt keep for good, the memory in use stays where it was.

#include <malloc.h>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "app/main_window_driver.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VIREO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VIREO_ASAN 1
#endif
#ifdef VIREO_ASAN
#include <sanitizer/allocator_interface.h>
#endif

using vireo::testing::MainWindowDriver;

namespace {

// The bytes the program holds on the heap now (the sanitizer's allocator keeps its own
// count).
std::size_t HeapInUse() {
#ifdef VIREO_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

void TurnWheel(vireo::ScrollBar* bar, int eighths) {
  const QPointF point(bar->width() / 2.0, bar->height() / 2.0);
  QWheelEvent wheel(point, bar->mapToGlobal(point), QPoint(), QPoint(0, eighths), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(bar, &wheel);
}

// Calculate, then the slider walked up by the wheel, "Use Default" (its caption turns
// red), and a click on the bar's upper arrow (blue again).
void CalculateAndScan(MainWindowDriver& window) {
  vireo::ScrollBar* bar = window.GainScrollBar();
  window.Click("CalcBitBtn");
  for (int notch = 0; notch < 3; ++notch) TurnWheel(bar, 120);
  window.Click("DefaultBitBtn");
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 3));
  QCoreApplication::processEvents();
}

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void CalculateAndScanKeepTheHeapFlat() {
    MainWindowDriver window;
    window.Calculate("1 20", "1 0.1 5");
    for (int cycle = 0; cycle < 30; ++cycle) CalculateAndScan(window);
    // The growth of each of five blocks of cycles. A cache of Qt's or of the allocator may
    // grow once now and then (a table doubled: tens of kilobytes, kept for good); what the
    // program keeps cycle after cycle grows every block. So the middle one of the five must
    // stay small: a kilobyte a cycle would be 40 kB in every block.
    constexpr int Blocks = 5;
    constexpr int CyclesPerBlock = 40;
    std::vector<long long> growth;
    std::size_t before = HeapInUse();
    for (int block = 0; block < Blocks; ++block) {
      for (int cycle = 0; cycle < CyclesPerBlock; ++cycle) CalculateAndScan(window);
      const std::size_t now = HeapInUse();
      growth.push_back(static_cast<long long>(now) - static_cast<long long>(before));
      before = now;
    }
    std::vector<long long> sorted = growth;
    std::sort(sorted.begin(), sorted.end());
    QString blocks;
    for (const long long g : growth) blocks += QString::number(g) + " ";
    QVERIFY2(sorted[Blocks / 2] <= 16 * 1024,
             qPrintable("the heap grew by " + blocks + "bytes in blocks of 40 cycles"));
  }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
