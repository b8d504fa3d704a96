// A double-click on the locus selects the exact gain of the point of the branch nearest the
// click, followed between the steps either side of the nearest stored pole. The pixels of
// the poles and the points of the pixels are worked out here from the plot window's fitting
// and zoom rules, and the gains from the branches of K/(s(s + 4)) in closed form, not with
// the plot or locus code.

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "app/expected_locus.h"
#include "app/main_window_driver.h"

using vireo::testing::ExpectedLocus;
using vireo::testing::MainWindowDriver;

namespace {

using Cx = std::complex<double>;

// K/(s(s + 4)) over gains 0 to 20: the poles -2 ± √(4 - K) meet at -2 for K = 4 and rise
// to -2 ± 4j at K = 20, so the locus spans -4 ≤ re ≤ 0 and -4 ≤ im ≤ 4.
const char* const Numerator = "1";
const char* const Denominator = "1 4 0";

Cx UpperPole(double gain) {
  return gain <= 4.0 ? Cx(-2.0 + std::sqrt(4.0 - gain), 0.0) : Cx(-2.0, std::sqrt(gain - 4.0));
}

double DistanceToNearestPole(double gain, Cx c) {
  const Cx upper = UpperPole(gain);
  const Cx lower = gain <= 4.0 ? Cx(-4.0 - upper.real(), 0.0) : std::conj(upper);
  return std::min(std::abs(upper - c), std::abs(lower - c));
}

// The gain of [lo, hi] whose pole lies nearest c. On the real segment (K ≤ 4) the nearest
// point of a branch has the real part of c, so K = -x(x + 4); on the line re = -2 (K ≥ 4)
// it has the imaginary part of c, so K = 4 + y². Each is held to its part of [lo, hi].
double NearestGainByHand(Cx c, double lo, double hi) {
  std::vector<double> candidates;
  if (lo <= 4.0) {
    const double x = std::clamp(c.real(), -4.0, 0.0);
    candidates.push_back(std::clamp(-x * (x + 4.0), lo, std::min(hi, 4.0)));
  }
  if (hi >= 4.0) {
    candidates.push_back(std::clamp(4.0 + c.imag() * c.imag(), std::max(lo, 4.0), hi));
  }
  return *std::min_element(candidates.begin(), candidates.end(), [&](double a, double b) {
    return DistanceToNearestPole(a, c) < DistanceToNearestPole(b, c);
  });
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

  QPoint Pixel(Cx point) const {
    const double x = (point.real() + 4.0) * scale + 7.0 + xShift;
    const double y = axisY - scale * point.imag();
    return {int(std::trunc(7.0 + zoom * (x - bandLeft))),
            int(std::trunc(7.0 + zoom * (y - bandTop)))};
  }
  // The point at the middle of a pixel, which stands for a click on it.
  Cx PointAt(QPoint pixel) const {
    const double x = bandLeft + (pixel.x() + 0.5 - 7.0) / zoom;
    const double y = bandTop + (pixel.y() + 0.5 - 7.0) / zoom;
    return {(x - 7.0 - xShift) / scale - 4.0, (axisY - y) / scale};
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

// The step whose gain lies nearest `gain`, where the thumb rests.
int StepNearest(const ExpectedLocus& locus, double gain) {
  int nearest = 0;
  for (int step = 1; step <= locus.LastStep(); ++step) {
    if (std::fabs(locus.GainOfStep(step) - gain) < std::fabs(locus.GainOfStep(nearest) - gain)) {
      nearest = step;
    }
  }
  return nearest;
}

// What the window shows: picture, listing and the buttons' states.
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

// The exact gain the listing shows in full below its rounded line.
double ListedExactGain(const MainWindowDriver& d) {
  const std::vector<std::string> listing = d.Listing();
  const auto line = std::find(listing.begin(), listing.end(), " EXACT GAIN:");
  if (line == listing.end() || line + 1 == listing.end()) return std::nan("");
  return std::stod(*(line + 1));
}

// Double-clicks `pixel` and checks the gain selected against the hand-worked gain of the
// branch between the steps either side of `step` (the step of the pole nearest the click),
// the listing's rounded gain line, the poles listed and the thumb.
void VerifyPick(MainWindowDriver& d, const ExpectedLocus& locus, const Mapping& m, int step,
                QPoint pixel, double tolerance) {
  d.SelectStep(0);
  d.DoubleClickPicture(pixel);
  const double before = locus.GainOfStep(std::max(step - 1, 0));
  const double after = locus.GainOfStep(std::min(step + 1, locus.LastStep()));
  const double expected = NearestGainByHand(m.PointAt(pixel), before, after);
  const double picked = ListedExactGain(d);
  QVERIFY2(
      std::fabs(picked - expected) <= tolerance * expected,
      qPrintable(
          QString("picked %1, expected %2").arg(picked, 0, 'g', 17).arg(expected, 0, 'g', 17)));
  const std::vector<std::string> listing = d.Listing();
  QCOMPARE(listing[3], vireo::testing::GainLine(picked));
  const Cx upper = UpperPole(picked);
  const Cx lower = picked <= 4.0 ? Cx(-4.0 - upper.real(), 0.0) : std::conj(upper);
  for (const Cx pole : {upper, lower}) {
    const std::string line = vireo::testing::PointLine({pole.real(), pole.imag()});
    QVERIFY2(std::find(listing.begin(), listing.end(), line) != listing.end(), line.c_str());
  }
  QCOMPARE(d.SelectedStep(), StepNearest(locus, picked));
}

// Double-clicks each pole of `step`.
void VerifyPicks(MainWindowDriver& d, const ExpectedLocus& locus, const Mapping& m, int step) {
  const Cx upper = UpperPole(locus.GainOfStep(step));
  // The two poles of the step; on the real axis the lower one lies left of -2.
  const Cx other = upper.imag() > 0.0 ? std::conj(upper) : Cx(-4.0 - upper.real(), 0.0);
  for (const Cx pole : {upper, other}) VerifyPick(d, locus, m, step, m.Pixel(pole), 1e-9);
}

}  // namespace

class PickGainTest : public QObject {
  Q_OBJECT

 private slots:
  void doubleClickSelectsTheGainOfTheNearestPointOfTheBranch() {
    MainWindowDriver d;
    d.Calculate(Numerator, Denominator, "0", "20");
    const ExpectedLocus locus(Numerator, Denominator, "0", "20");
    for (double gain : {3.0, 4.5, 9.0, 16.0})
      VerifyPicks(d, locus, Mapping{}, StepReaching(locus, gain));
    VerifyPicks(d, locus, Mapping{}, locus.LastStep());  // -2 ± 4j, the end of the range
    // Between the poles of two steps, off the branch by a few pixels: the gain between theirs.
    const int step = StepReaching(locus, 9.0);
    const QPoint between = (Mapping{}.Pixel(UpperPole(locus.GainOfStep(step))) +
                            Mapping{}.Pixel(UpperPole(locus.GainOfStep(step + 1)))) /
                               2 +
                           QPoint(4, 0);
    VerifyPick(d, locus, Mapping{}, step, between, 1e-9);
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    // A move of the scrollbar goes back to the steps.
    d.SelectStep(step + 3);
    QCOMPARE(d.Listing()[3], vireo::testing::GainLine(locus.GainOfStep(step + 3)));
    QCOMPARE(d.Listing()[4], std::string(""));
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
    d.SelectStep(0);

    const QPoint pole = Mapping{}.Pixel(UpperPole(locus.GainOfStep(step)));
    QWidget* picture = d.Picture();
    QTest::mousePress(picture, Qt::LeftButton, {}, pole);
    QTest::mouseMove(picture, pole + tremble);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, pole + tremble);
    QTest::mouseDClick(picture, Qt::LeftButton, {}, pole + tremble);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, pole + tremble);
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    const double expected = NearestGainByHand(
        Mapping{}.PointAt(pole + tremble), locus.GainOfStep(step - 1), locus.GainOfStep(step + 1));
    QVERIFY(std::fabs(ListedExactGain(d) - expected) <= 1e-9 * expected);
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
    // The zoomed window is fitted with whole pixels, so the hand mapping is only near it.
    for (double gain : {11.0, 14.0}) {
      const int step = StepReaching(locus, gain);
      VerifyPick(d, locus, zoomed, step, zoomed.Pixel(UpperPole(locus.GainOfStep(step))), 1e-3);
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
