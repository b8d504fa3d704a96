// Input faster than the window handles it: a burst of wheel notches over the gain
// scrollbar, and Calculate pressed again and again, all arriving while the update or the
// command they ask for is running and letting window messages run.

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

#include "app/main_window_driver.h"

using vireo::testing::MainWindowDriver;

namespace {

// How deeply a handler runs inside itself, told by what it writes when it starts and
// when it ends: one more start before the matching end is one level deeper.
struct NestingCount {
  int depth = 0;
  int deepest = 0;
  int runs = 0;
  void Start() {
    ++runs;
    deepest = std::max(deepest, ++depth);
  }
  void End() { --depth; }
};

// One notch of a common mouse wheel, up (away from the user) or down, over the bar.
QWheelEvent* WheelNotch(QWidget* bar, bool up) {
  const QPointF centre = QRectF(bar->rect()).center();
  return new QWheelEvent(centre, bar->mapToGlobal(centre), QPoint(), QPoint(0, up ? 120 : -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
}

QMouseEvent* LeftMouse(QWidget* widget, QEvent::Type type) {
  const QPointF centre = QRectF(widget->rect()).center();
  return new QMouseEvent(type, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                         type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                         Qt::NoModifier);
}

void PostClick(QWidget* widget) {
  QCoreApplication::postEvent(widget, LeftMouse(widget, QEvent::MouseButtonPress));
  QCoreApplication::postEvent(widget, LeftMouse(widget, QEvent::MouseButtonRelease));
}

void SendClick(QWidget* widget) {
  std::unique_ptr<QMouseEvent> press(LeftMouse(widget, QEvent::MouseButtonPress));
  std::unique_ptr<QMouseEvent> release(LeftMouse(widget, QEvent::MouseButtonRelease));
  QApplication::sendEvent(widget, press.get());
  QApplication::sendEvent(widget, release.get());
}

bool Contains(const QPlainTextEdit* memo, const char* text) {
  return memo->toPlainText().contains(QLatin1String(text));
}

// Counts the scan updates and the Calculate commands by what they write: an update lists
// its poles first and copies the listing last; Calculate clears the listing before it
// lets messages run, and lists the zeros and poles after.
void Watch(const MainWindowDriver& window, NestingCount& updates, NestingCount& calculations) {
  auto* marked = window.Find<QPlainTextEdit>("MarkedPointsMemo");
  auto* kept = window.Find<QPlainTextEdit>("DummyMemo");
  QObject::connect(marked, &QPlainTextEdit::textChanged, marked, [marked, &updates, &calculations] {
    if (Contains(marked, "MARKED LOCUS POINTS")) updates.Start();
    if (marked->toPlainText().isEmpty()) calculations.Start();
    if (Contains(marked, "OPEN-LOOP POLES")) calculations.End();
  });
  QObject::connect(kept, &QPlainTextEdit::textChanged, kept, [&updates] { updates.End(); });
}

}  // namespace

class FastInputTest : public QObject {
  Q_OBJECT

 private slots:
  // 6,000 notches queued up, then one more turned: the update it runs lets the queue be
  // delivered. Each notch moves the bar, but the update runs inside no other update, and
  // once more after the first with the position the burst left.
  void WheelBurstUpdatesOnceMoreAtTheLastPosition() {
    MainWindowDriver window;
    window.Calculate("1 20", "1 0.1 5");
    QCoreApplication::processEvents();
    NestingCount updates;
    NestingCount calculations;
    Watch(window, updates, calculations);

    vireo::ScrollBar* bar = window.GainScrollBar();
    QVERIFY(bar->Max() > 10);
    QCOMPARE(window.SelectedStep(), 0);
    for (int i = 0; i < 3000; ++i) {
      QCoreApplication::postEvent(bar, WheelNotch(bar, true));
      QCoreApplication::postEvent(bar, WheelNotch(bar, false));
    }
    for (int i = 0; i < 7; ++i) QCoreApplication::postEvent(bar, WheelNotch(bar, true));
    std::unique_ptr<QWheelEvent> first(WheelNotch(bar, true));
    QApplication::sendEvent(bar, first.get());
    QCoreApplication::processEvents();

    QCOMPARE(window.SelectedStep(), 8);
    QCOMPARE(updates.deepest, 1);
    QCOMPARE(updates.runs, 2);
    QCOMPARE(updates.depth, 0);
    const auto listing = window.Listing();
    const auto keptListing = window.Listing("DummyMemo");
    const QImage picture = window.Visible();

    // The same position reached by one move from elsewhere.
    window.SelectStep(3);
    window.SelectStep(8);
    QCOMPARE(window.Listing(), listing);
    QCOMPARE(window.Listing("DummyMemo"), keptListing);
    QVERIFY(window.Visible() == picture);
  }

  // Calculate pressed 200 times and a digit typed while Calculate runs: the typing goes
  // on, and Calculate runs once more after the first, on the numerator as typed then.
  void CalculatePressedDuringCalculateRunsOnceMore() {
    MainWindowDriver window;
    window.Calculate("1 20", "1 0.1 5");
    QCoreApplication::processEvents();
    NestingCount updates;
    NestingCount calculations;
    Watch(window, updates, calculations);

    QWidget* calculate = window.Widget("CalcBitBtn");
    QLineEdit* numerator = window.Edit("NumEditInput");
    numerator->setFocus();
    numerator->end(false);
    for (int i = 0; i < 200; ++i) PostClick(calculate);
    QCoreApplication::postEvent(numerator,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, "0"));
    QCoreApplication::postEvent(numerator,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier, "0"));
    SendClick(calculate);
    QCoreApplication::processEvents();

    QCOMPARE(numerator->text(), QString("1 200"));
    QCOMPARE(calculations.deepest, 1);
    QCOMPARE(calculations.runs, 2);
    QCOMPARE(calculations.depth, 0);
    const auto listing = window.Listing();
    const QImage picture = window.Visible();
    QCOMPARE(window.Edit("NumEdit")->text(), QString("1.0 200 "));

    // The same input calculated by one press.
    SendClick(calculate);
    QCOMPARE(calculations.runs, 3);
    QCOMPARE(window.Listing(), listing);
    QVERIFY(window.Visible() == picture);
  }

  // Calculate pressed and the wheel turned by turns, a thousand times each, while a scan
  // update runs: Calculate waits for the update (it runs updates of its own), and runs
  // once, after it; the window then shows what one Calculate shows.
  void CalculatePressedDuringAnUpdateRunsAfterIt() {
    MainWindowDriver window;
    window.Calculate("1 20", "1 0.1 5");
    QCoreApplication::processEvents();
    const auto freshListing = window.Listing();
    const QImage freshPicture = window.Visible();
    NestingCount updates;
    NestingCount calculations;
    Watch(window, updates, calculations);

    vireo::ScrollBar* bar = window.GainScrollBar();
    QWidget* calculate = window.Widget("CalcBitBtn");
    for (int i = 0; i < 1000; ++i) {
      PostClick(calculate);
      QCoreApplication::postEvent(bar, WheelNotch(bar, true));
    }
    std::unique_ptr<QWheelEvent> first(WheelNotch(bar, true));
    QApplication::sendEvent(bar, first.get());
    QCoreApplication::processEvents();

    QCOMPARE(updates.deepest, 1);
    QCOMPARE(calculations.deepest, 1);
    QCOMPARE(calculations.runs, 1);
    QCOMPARE(updates.depth, 0);
    QCOMPARE(calculations.depth, 0);
    QCOMPARE(window.SelectedStep(), 0);
    QCOMPARE(window.Listing(), freshListing);
    QVERIFY(window.Visible() == freshPicture);
  }
};

QTEST_MAIN(FastInputTest)
#include "fast_input_test.moc"
