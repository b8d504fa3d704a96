// A double-click on the locus picks the gain step whose closed-loop pole lies nearest the
// point, as moving the scrollbar there would. The pixels of the poles are worked out here
// from the plot window's fitting and zoom rules, not with the plot code.

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "app/expected_locus.h"
#include "app/main_window_driver.h"

using vireo::testing::ExpectedLocus;
using vireo::testing::MainWindowDriver;

namespace {

// K/(s(s + 4)) over gains 0 to 20: the poles -2 ± √(4 - K) meet at -2 for K = 4 and rise
// to -2 ± 4j at K = 20, so the locus spans -4 ≤ re ≤ 0 and -4 ≤ im ≤ 4.
const char* const Numerator = "1";
const char* const Denominator = "1 4 0";

std::complex<double> UpperPole(double gain) {
  return gain <= 4.0 ? std::complex<double>(-2.0 + std::sqrt(4.0 - gain), 0.0)
                     : std::complex<double>(-2.0, std::sqrt(gain - 4.0));
}

// The mapping of the 574 x 422 picture: the plot area runs from (7, 7) to (507, 402), the
// real axis on row (402 + 7) / 2 = 204; one scale for both axes, 0.98 times the smaller of
// (402 - 7 - 5) / 8 and (507 - 7 - 5) / 4; a locus narrower than the area moves right to end
// 7 pixels before its edge. A zoom into a band (L, T, R, B) makes the band fill the plot:
// column x and row y show on column 7 + Z·(x - L) and row 7 + Z·(y - T), Z = 395 / (B - T).
struct Mapping {
  double scale = 0.98 * 48.75;
  double axisY = 204.0;
  int xShift = int(507.0 - (7.0 + 4.0 * 0.98 * 48.75) - 7.0);
  double zoom = 1.0;
  int bandLeft = 7;
  int bandTop = 7;

  QPoint Pixel(std::complex<double> point) const {
    const double x = (point.real() + 4.0) * scale + 7.0 + xShift;
    const double y = axisY - scale * point.imag();
    return {int(std::trunc(7.0 + zoom * (x - bandLeft))),
            int(std::trunc(7.0 + zoom * (y - bandTop)))};
  }
};

Mapping Zoomed(int left, int top, int bottom) {
  Mapping zoomed;
  zoomed.zoom = 395.0 / (bottom - top);
  zoomed.bandLeft = left;
  zoomed.bandTop = top;
  return zoomed;
}

// The first step whose gain reaches `gain`.
int StepReaching(const ExpectedLocus& locus, double gain) {
  int step = 0;
  while (locus.GainOfStep(step) < gain) ++step;
  return step;
}

// What the window shows for the selected step: picture, listing and the buttons' states.
struct Shown {
  QImage picture;
  std::vector<std::string> listing;
  std::vector<bool> buttons;
  bool operator==(const Shown&) const = default;
};
Shown WhatIsShown(const MainWindowDriver& d) {
  std::vector<bool> buttons;
  for (const char* name : {"StepBitBtn", "FreqBitBtn", "BodeBitBtn", "DefaultBitBtn"}) {
    buttons.push_back(d.Widget(name)->isEnabled());
  }
  return {d.Visible(), d.Listing(), buttons};
}

// Double-clicks each pole of `step` (from step 0) and checks that the window shows what
// scrolling there shows.
void VerifyPicks(MainWindowDriver& d, const Mapping& m, int step, double gain) {
  d.SelectStep(step);
  const Shown scrolled = WhatIsShown(d);
  const std::complex<double> upper = UpperPole(gain);
  // The two poles of the step; on the real axis the lower one lies left of -2.
  const std::complex<double> other =
      upper.imag() > 0.0 ? std::conj(upper) : std::complex<double>(-4.0 - upper.real(), 0.0);
  for (const std::complex<double> pole : {upper, other}) {
    d.SelectStep(0);
    d.DoubleClickPicture(m.Pixel(pole));
    QCOMPARE(d.SelectedStep(), step);
    QVERIFY(WhatIsShown(d) == scrolled);
  }
}

}  // namespace

class PickGainTest : public QObject {
  Q_OBJECT

 private slots:
  void doubleClickLandsOnTheStepOfTheNearestPole() {
    MainWindowDriver d;
    d.Calculate(Numerator, Denominator, "0", "20");
    const ExpectedLocus locus(Numerator, Denominator, "0", "20");
    for (double gain : {3.0, 4.5, 9.0, 16.0}) {
      const int step = StepReaching(locus, gain);
      VerifyPicks(d, Mapping{}, step, locus.GainOfStep(step));
    }
    VerifyPicks(d, Mapping{}, locus.LastStep(), 20.0);  // -2 ± 4j
    QCOMPARE(d.boxes.Count(), std::size_t(0));
  }

  // A single click does nothing, and leaves the zoom available.
  void aSingleClickDoesNothing() {
    MainWindowDriver d;
    d.Calculate(Numerator, Denominator, "0", "20");
    const ExpectedLocus locus(Numerator, Denominator, "0", "20");
    const Shown before = WhatIsShown(d);
    QTest::mouseClick(d.Picture(), Qt::LeftButton, {}, Mapping{}.Pixel(UpperPole(20.0)));
    QCOMPARE(d.SelectedStep(), 0);
    QVERIFY(WhatIsShown(d) == before);
    QTest::mousePress(d.Picture(), Qt::LeftButton, {}, {380, 30});
    QTest::mouseMove(d.Picture(), {420, 90});
    QTest::mouseRelease(d.Picture(), Qt::LeftButton, {}, {420, 90});
    QVERIFY(d.Visible() != before.picture);  // zoomed
  }

  // A hand that trembles moves the first press of a double-click a pixel or two. Less than
  // the platform's drag distance is no drag: no band, no "Cannot Expand Further", and the
  // double-click picks its step as a steady one does.
  void aTremblingDoubleClickStillPicks_data() {
    QTest::addColumn<QPoint>("tremble");
    QTest::newRow("one pixel down and right") << QPoint(1, 1);
    QTest::newRow("two pixels down") << QPoint(0, 2);
    QTest::newRow("two pixels up, one left") << QPoint(-1, -2);
    QTest::newRow("two pixels right, one up") << QPoint(2, -1);
  }

  void aTremblingDoubleClickStillPicks() {
    QFETCH(QPoint, tremble);
    QVERIFY(QApplication::startDragDistance() > 3);
    MainWindowDriver d;
    d.Calculate(Numerator, Denominator, "0", "20");
    const ExpectedLocus locus(Numerator, Denominator, "0", "20");
    const int step = StepReaching(locus, 9.0);
    d.SelectStep(step);
    const Shown scrolled = WhatIsShown(d);
    d.SelectStep(0);

    const QPoint pole = Mapping{}.Pixel(UpperPole(locus.GainOfStep(step)));
    QWidget* picture = d.Picture();
    QTest::mousePress(picture, Qt::LeftButton, {}, pole);
    QTest::mouseMove(picture, pole + tremble);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, pole + tremble);
    QTest::mouseDClick(picture, Qt::LeftButton, {}, pole + tremble);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, pole + tremble);
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    QCOMPARE(d.SelectedStep(), step);
    QVERIFY(WhatIsShown(d) == scrolled);
  }

  void doubleClickOnTheZoomedLocus() {
    MainWindowDriver d;
    d.Calculate(Numerator, Denominator, "0", "20");
    const ExpectedLocus locus(Numerator, Denominator, "0", "20");
    // Right and down by 60 rows from (380, 30): the band is trunc(60·500/395) = 75 wide and
    // holds the upper branch for gains of about 9.7 to 17.
    QTest::mousePress(d.Picture(), Qt::LeftButton, {}, {380, 30});
    QTest::mouseMove(d.Picture(), {420, 90});
    QTest::mouseRelease(d.Picture(), Qt::LeftButton, {}, {420, 90});
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    const Mapping zoomed = Zoomed(380, 30, 90);
    for (double gain : {11.0, 14.0}) {
      const int step = StepReaching(locus, gain);
      d.SelectStep(step);
      const Shown scrolled = WhatIsShown(d);
      d.SelectStep(0);
      d.DoubleClickPicture(zoomed.Pixel(UpperPole(locus.GainOfStep(step))));
      QCOMPARE(d.SelectedStep(), step);
      QVERIFY(WhatIsShown(d) == scrolled);
    }
  }

  // In the Step Response picture a double-click does what clicks do there: nothing. Over the
  // Bode plot each of its presses copies the readout, as a click does.
  void otherDisplayModes() {
    MainWindowDriver d;
    d.Calculate(Numerator, Denominator, "0", "20");
    d.SelectStep(40);
    d.Click("StepBitBtn");
    const QImage step = d.Visible();
    d.DoubleClickPicture({250, 200});
    QCOMPARE(d.SelectedStep(), 40);
    QCOMPARE(d.Visible(), step);

    d.Click("BodeBitBtn");
    QApplication::clipboard()->clear();
    QTest::mouseClick(d.Picture(), Qt::LeftButton, {}, {250, 200});
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(!copied.isEmpty());
    // The second press of a double-click comes as the double-click itself.
    QApplication::clipboard()->clear();
    QTest::mouseDClick(d.Picture(), Qt::LeftButton, {}, {250, 200});
    QTest::mouseRelease(d.Picture(), Qt::LeftButton, {}, {250, 200});
    QCOMPARE(d.SelectedStep(), 40);
    QCOMPARE(QApplication::clipboard()->text(), copied);
    d.Click("BodeBitBtn");
    QCOMPARE(d.SelectedStep(), 40);
  }
};

QTEST_MAIN(PickGainTest)
#include "pick_gain_test.moc"
