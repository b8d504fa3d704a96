// A long run of Calculate and gain-scan moves in one window: after the first cycles have
// filled what the window and Qt keep for good, the memory in use stays where it was.

#include <malloc.h>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <cstddef>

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
    const std::size_t warm = HeapInUse();
    for (int cycle = 0; cycle < 200; ++cycle) CalculateAndScan(window);
    const std::size_t after = HeapInUse();
    // A kilobyte a cycle would be 200 kB here.
    QVERIFY2(after <= warm + 64 * 1024,
             qPrintable(QString("the heap grew from %1 to %2 bytes").arg(warm).arg(after)));
  }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
