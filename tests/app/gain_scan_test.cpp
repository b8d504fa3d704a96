// The gain scrollbar: the marked and listed poles of the selected step, the buttons it
// enables, the damping estimate and "Use Default".

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <array>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "app/control_style.h"
#include "app/expected_locus.h"
#include "app/main_window_driver.h"

using vireo::testing::ExpectedLocus;
using vireo::testing::MainWindowDriver;

namespace {

// The four buttons that work on the selected poles go together: Off, On, or Mixed.
enum Buttons { Off, On, Mixed };
Buttons SelectedPoleButtons(const MainWindowDriver& window) {
  const bool on = window.Widget("StepBitBtn")->isEnabled();
  const bool same = window.Widget("FreqBitBtn")->isEnabled() == on &&
                    window.Widget("BodeBitBtn")->isEnabled() == on &&
                    window.Widget("DefaultBitBtn")->isEnabled() == on;
  return !same ? Mixed : on ? On : Off;
}

bool UseDefaultIsRed(const MainWindowDriver& window) {
  return vireo::CaptionColor(window.Widget("DefaultBitBtn")) == vireo::colors::Red;
}

// The closed-loop poles of the default function (s + 20) / (s^2 + 0.1 s + 5) at gain K:
// the roots of s^2 + (0.1 + K) s + (5 + 20 K), by the quadratic formula.
std::array<std::complex<double>, 2> DefaultFunctionPoles(double gain) {
  const double b = 0.1 + gain;
  const double c = 5.0 + 20.0 * gain;
  const std::complex<double> root = std::sqrt(std::complex<double>(b * b - 4.0 * c));
  return {(-b + root) / 2.0, (-b - root) / 2.0};
}

bool IsOneOf(const vireo::Complex& listed, const std::array<std::complex<double>, 2>& roots) {
  for (const std::complex<double>& root : roots) {
    const double distance = std::abs(std::complex<double>(listed.re, listed.im) - root);
    if (distance <= vireo::testing::ListingRelativeTolerance * std::abs(root)) return true;
  }
  return false;
}

const vireo::MessageBoxCall GainRangeTooSmall{
    "The Default Gain Is Outside of the Selected Gain Limits", "GAIN RANGE TOO SMALL", 64};
const vireo::MessageBoxCall OutsideTheLastCalculation{
    "The Default Gain Is Outside of the Gain Limits of the Last Calculation.\n\n"
    "Press Calculate to Use the Gain Limits Now Entered.",
    "GAIN RANGE TOO SMALL", 64};

}  // namespace

class GainScanTest : public QObject {
  Q_OBJECT

 private slots:

  // The marks of the selected poles where closed forms put them, without the sweep or plot
  // code: the real span of the default function runs from its root at the last gain, 100,
  // (-100.1 - √2000.01)/2, to 0 (the locus stays left of the axis); the width decides the
  // scale, 0.98·495/span, since the imaginary span is at most 2√403 (the circle about the
  // zero); the locus is moved right by trunc(507 - 7 - 0.98·495 - 7) = 7 columns; the real
  // axis is at row 204. Each mark is 10 × 11 fuchsia pixels, columns x - 5 … x + 4 and rows
  // y - 5 … y + 5 about the pole's pixel.
  void marksThePolesWhereTheClosedFormPutsThem() {
    MainWindowDriver window;
    window.Click("CalcBitBtn");
    const double minRe = (-100.1 - std::sqrt(100.1 * 100.1 - 4 * 2005.0)) / 2;
    const double scale = 0.98 * 495 / -minRe;
    const int xShift = static_cast<int>(507 - (7 + -minRe * scale) - 7);
    QCOMPARE(xShift, 7);
    const auto fuchsia = [](const QImage& picture, int x, int y) {
      return (picture.pixel(x, y) & 0xFFFFFF) == 0xFF00FF;
    };
    for (const auto& [step, gain] :
         {std::pair{1, 0.021}, std::pair{25, 1.0}, std::pair{113, 100.0}}) {
      window.SelectStep(step);
      const QImage picture = window.Visible();
      const std::string gainLine = window.Listing()[3];
      QCOMPARE(std::strtod(gainLine.substr(gainLine.find('=') + 1).c_str(), nullptr), gain);
      for (const std::complex<double>& pole : DefaultFunctionPoles(gain)) {
        const int x = static_cast<int>((pole.real() - minRe) * scale + 7 + xShift);
        const int y = static_cast<int>(204 - scale * pole.imag());
        for (const auto& [dx, dy] : {std::pair{-5, -5}, std::pair{4, -5}, std::pair{-5, 5},
                                     std::pair{4, 5}, std::pair{0, 0}}) {
          QVERIFY2(fuchsia(picture, x + dx, y + dy),
                   qPrintable(QString("step %1 at %2, %3").arg(step).arg(x + dx).arg(y + dy)));
        }
        for (const auto& [dx, dy] :
             {std::pair{-6, 0}, std::pair{5, 0}, std::pair{0, -6}, std::pair{0, 6}}) {
          QVERIFY(!fuchsia(picture, x + dx, y + dy));
        }
      }
    }
  }
  void listsAndMarksThePolesOfTheSelectedStep() {
    MainWindowDriver window;
    window.Click("CalcBitBtn");
    const ExpectedLocus expected("1 20", "1 0.1 5");
    QCOMPARE(expected.DefaultGainStep(), std::optional<int>(25));
    const struct {
      int step;
      const char* gainLine;
    } cases[] = {{1, "    GAIN = +2.1000E-02"},
                 {25, "    GAIN = +1.0000E+00"},
                 {113, "    GAIN = +1.0000E+02"},
                 {0, "    GAIN = +0.0000E+00"}};
    for (const auto& c : cases) {
      window.SelectStep(c.step);
      QCOMPARE(window.SelectedStep(), c.step);
      const std::vector<std::string> listing = window.Listing();
      QCOMPARE(listing, expected.ListingAtStep(c.step));
      QCOMPARE(listing[3], std::string(c.gainLine));
      // The two listed poles are the closed-loop poles at the step's gain.
      const auto roots = DefaultFunctionPoles(expected.GainOfStep(c.step));
      for (int line : {6, 7}) {
        QVERIFY2(IsOneOf(vireo::testing::ParsePointLine(listing[line]), roots),
                 listing[line].c_str());
      }
      // Their squares are on the clean locus, and nothing else is.
      QCOMPARE(window.Visible(), expected.AtStep(c.step));
      // "Use Default" is red exactly at the step of the default gain.
      QCOMPARE(UseDefaultIsRed(window), c.step == 25);
    }
    // The step-0 poles are the open-loop poles.
    QCOMPARE(window.Listing()[6], std::string(" -5.0000E-02 +2.2355E+00"));
    QCOMPARE(window.Listing()[7], std::string(" -5.0000E-02 -2.2355E+00"));
    // Each update starts again from the clean locus: back at step 0, the squares of the
    // other steps are gone.
    window.SelectStep(60);
    window.SelectStep(0);
    QCOMPARE(window.Visible(), expected.AtStep(0));
  }

  // The first update at step 0 after a calculation disables the four buttons once;
  // afterwards step 0 disables them only when its gain is 0.
  // A click on the scrollbar gives it the keyboard: the arrow keys, Page Up and Page Down,
  // Home and End then move the selected step, without Use Default first. The keys go to
  // whatever has the focus, as the window system sends them.
  void clickingTheScrollBarGivesItTheKeys() {
    MainWindowDriver window;
    window.Calculate("1 20", "1 0.1 5");
    const ExpectedLocus expected("1 20", "1 0.1 5");
    const int last = expected.LastStep();
    vireo::ScrollBar* bar = window.GainScrollBar();
    QVERIFY(QApplication::focusWidget() != bar);
    // The trough above the thumb, which sits at the bottom: one large step up.
    QTest::mouseClick(bar, Qt::LeftButton, {}, {bar->width() / 2, bar->height() / 2});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar));
    const int clicked = window.SelectedStep();
    QVERIFY(clicked > 1 && clicked < last);

    QWindow* keyboard = window.Window().windowHandle();
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_Up, clicked + 1}, {Qt::Key_Down, clicked},  {Qt::Key_Down, clicked - 1},
        {Qt::Key_Home, last},      {Qt::Key_Down, last - 1}, {Qt::Key_End, 0},
        {Qt::Key_PageUp, clicked}, {Qt::Key_PageDown, 0},
    };
    for (const auto& [key, step] : keys) {
      QTest::keyClick(keyboard, key);
      QCOMPARE(window.SelectedStep(), step);
      QCOMPARE(window.Listing(), expected.ListingAtStep(step));
    }
  }

  void selectedPoleButtons() {
    MainWindowDriver window;
    window.Click("CalcBitBtn");  // the update at step 0 ran during Calculate
    QCOMPARE(SelectedPoleButtons(window), Off);
    window.SelectStep(1);
    QCOMPARE(SelectedPoleButtons(window), On);
    window.SelectStep(0);
    QCOMPARE(SelectedPoleButtons(window), Off);  // gain 0

    // A range that starts away from 0: step 0 keeps the buttons on ...
    window.Calculate("1 20", "1 0.1 5", "5", "100");
    window.SelectStep(1);
    window.SelectStep(0);
    QCOMPARE(SelectedPoleButtons(window), On);
    // ... except after a Calculate that ran no update of its own (same range, already at
    // the bottom), whose first update at step 0 turns them off once.
    window.Click("CalcBitBtn");
    QCOMPARE(SelectedPoleButtons(window), Off);
    window.SelectStep(1);
    QCOMPARE(SelectedPoleButtons(window), On);
    window.SelectStep(0);
    QCOMPARE(SelectedPoleButtons(window), Off);  // once, for the fresh calculation
    window.SelectStep(1);
    window.SelectStep(0);
    QCOMPARE(SelectedPoleButtons(window), On);  // gain 5 is not 0
  }

  // Calculate puts the damping option back to No.
  void calculateResetsTheDampingOption() {
    MainWindowDriver window;
    window.Calculate("1", "1 2 2");
    window.Click("YesRadioButton");
    QVERIFY(window.Find<QRadioButton>("YesRadioButton")->isChecked());
    window.Click("CalcBitBtn");
    QVERIFY(window.Find<QRadioButton>("NoRadioButton")->isChecked());
    QVERIFY(!window.Find<QRadioButton>("YesRadioButton")->isChecked());
    window.SelectStep(1);
    const ExpectedLocus expected("1", "1 2 2");
    QCOMPARE(window.Listing(), expected.ListingAtStep(1));
    QCOMPARE(window.Visible(), expected.AtStep(1));
  }

  void dampingEstimate_data() {
    QTest::addColumn<QString>("denominator");
    QTest::addColumn<QString>("dampingLine");  // empty: no estimate
    QTest::newRow("pair at -1 +- j1") << "1 2 2"
                                      << " DAMPING FACTOR = 0.70711";
    QTest::newRow("pair on the imaginary axis") << "1 0 1"
                                                << " DAMPING FACTOR = 0.00000";
    QTest::newRow("real pole nearer the axis") << "1 2.5 3 1"
                                               << "";
    QTest::newRow("pole in the right half-plane") << "1 1 0 -2"
                                                  << "";
    QTest::newRow("only real poles") << "1 3 2"
                                     << "";
  }

  // With Yes, step 0 (the open-loop poles) shows the estimate and its line from the pole
  // of the upper half-plane to the origin, or neither.
  void dampingEstimate() {
    QFETCH(QString, denominator);
    QFETCH(QString, dampingLine);
    MainWindowDriver window;
    window.Calculate("1", denominator);
    window.SelectStep(1);
    const std::vector<std::string> before = window.Listing();
    const QImage picture = window.Visible();
    window.Click("YesRadioButton");
    QCOMPARE(window.Listing(), before);  // nothing shows until the slider moves
    QCOMPARE(window.Visible(), picture);
    window.SelectStep(0);

    const ExpectedLocus expected("1", denominator.toStdString());
    std::vector<std::string> listing = expected.ListingAtStep(0);
    std::optional<vireo::Complex> dampingPole;
    if (!dampingLine.isEmpty()) {
      listing.insert(listing.end(), {"", dampingLine.toStdString()});
      for (const vireo::Complex& pole : expected.PolesOfStep(0)) {
        if (pole.im > 0) dampingPole = pole;
      }
      QVERIFY(dampingPole);
    }
    QCOMPARE(window.Listing(), listing);
    QCOMPARE(window.Visible(), expected.AtStep(0, dampingPole));
  }

  void useDefault_data() {
    QTest::addColumn<QString>("minGain");
    QTest::addColumn<QString>("maxGain");
    QTest::addColumn<QString>("gainLine");  // empty: the limits exclude the default gain
    QTest::newRow("inside 0 to 100") << "0"
                                     << "100"
                                     << "    GAIN = +1.0000E+00";
    QTest::newRow("inside -100 to 0") << "-100"
                                      << "0"
                                      << "    GAIN = -1.0000E+00";
    QTest::newRow("starting at it") << "1"
                                    << "100"
                                    << "    GAIN = +1.0000E+00";
    QTest::newRow("above it") << "5"
                              << "100"
                              << "";
    QTest::newRow("below it") << "0"
                              << "0.5"
                              << "";
    QTest::newRow("beyond it, negative") << "-100"
                                         << "-10"
                                         << "";
  }

  void useDefault() {
    QFETCH(QString, minGain);
    QFETCH(QString, maxGain);
    QFETCH(QString, gainLine);
    MainWindowDriver window;
    window.Calculate("1 20", "1 0.1 5", minGain, maxGain);
    window.SelectStep(1);
    const std::vector<std::string> before = window.Listing();
    window.Click("DefaultBitBtn");
    if (gainLine.isEmpty()) {
      QCOMPARE(window.boxes.Count(), std::size_t(1));
      QCOMPARE(window.boxes.Last(), GainRangeTooSmall);
      QCOMPARE(window.SelectedStep(), 1);
      QCOMPARE(window.Listing(), before);
      QVERIFY(!UseDefaultIsRed(window));
    } else {
      const ExpectedLocus expected("1 20", "1 0.1 5", minGain.toStdString(), maxGain.toStdString());
      QVERIFY(expected.DefaultGainStep());
      QCOMPARE(window.boxes.Count(), std::size_t(0));
      QCOMPARE(window.SelectedStep(), *expected.DefaultGainStep());
      QCOMPARE(QString::fromStdString(window.Listing()[3]), gainLine);
      QCOMPARE(window.Visible(), expected.AtStep(*expected.DefaultGainStep()));
      QVERIFY(UseDefaultIsRed(window));
      QVERIFY(window.GainScrollBar()->hasFocus());
    }
  }

  // "Use Default" goes by the limits as they read now, not as they were calculated.
  // (s² + 2s + 5)/(s² + 3s + 2) from 0 down to -5: at the default gain -1 the closed loop
  // is s - 3, one pole at +3 and one gone to infinity. The listing says so; the frequency
  // response is refused for that reason, the step response too, and the Bode plot is drawn.
  void useDefaultWhereTheLeadingTermVanishes() {
    MainWindowDriver window;
    window.Calculate("1 2 5", "1 3 2", "-5", "0");
    window.SelectStep(1);  // the buttons come on
    window.Click("DefaultBitBtn");
    QCOMPARE(window.boxes.Count(), std::size_t(0));
    QCOMPARE(window.Listing(),
             (std::vector<std::string>{"", "    MARKED LOCUS POINTS", "", "    GAIN = -1.0000E+00",
                                       "", "    REAL        IMAG", " +3.0000E+00 +0.0000E+00",
                                       " 1 POLE AT INFINITY"}));
    const QImage locus = window.Visible();
    window.Click("FreqBitBtn");
    QCOMPARE(window.boxes.Count(), std::size_t(1));
    QCOMPARE(window.boxes.Last().caption, std::string("ERROR 9505"));
    QVERIFY2(
        window.boxes.Last().text.find("a closed-loop pole lies at infinity") != std::string::npos,
        window.boxes.Last().text.c_str());
    QCOMPARE(window.Visible(), locus);
    window.Click("StepBitBtn");
    QCOMPARE(window.boxes.Count(), std::size_t(2));
    QCOMPARE(window.boxes.Last().caption, std::string("ERROR 8002"));
    QCOMPARE(window.Visible(), locus);
    window.Click("BodeBitBtn");
    QCOMPARE(window.boxes.Count(), std::size_t(2));
    QVERIFY(window.Visible() != locus);
  }

  // s³ + 2s² + 3s + 4 - (s³ + s² + s + 1) = s² + 2s + 3 at the default gain -1: the pair
  // -1 ± j√2 is the dominant one, with the damping factor 1/√3; the pole at infinity is
  // listed in one line and compared with nothing.
  void dampingEstimateBesideAPoleAtInfinity() {
    MainWindowDriver window;
    window.Calculate("1 1 1 1", "1 2 3 4", "-5", "0");
    window.Click("YesRadioButton");
    window.SelectStep(1);
    window.Click("DefaultBitBtn");
    const std::vector<std::string> listing = window.Listing();
    QCOMPARE(listing.size(), std::size_t(11));
    QCOMPARE(listing[3], std::string("    GAIN = -1.0000E+00"));
    QCOMPARE(std::set<std::string>(listing.begin() + 6, listing.begin() + 8),
             (std::set<std::string>{" -1.0000E+00 +1.4142E+00", " -1.0000E+00 -1.4142E+00"}));
    QCOMPARE(listing[8], std::string(" 1 POLE AT INFINITY"));
    QCOMPARE(listing[10], std::string(" DAMPING FACTOR = 0.57735"));
  }

  void useDefaultReadsTheLimitsTypedSince() {
    MainWindowDriver window;
    window.Click("CalcBitBtn");
    window.SelectStep(1);
    window.Type("MaxGainEdit", "0.5");
    window.Click("DefaultBitBtn");
    QCOMPARE(window.boxes.Calls(), std::vector<vireo::MessageBoxCall>{GainRangeTooSmall});
    QCOMPARE(window.SelectedStep(), 1);
  }

  // Gains 5 to 100 do not contain the default gain 1, so no step is the default step:
  // "Use Default" is never red and only tells so. Once the limits typed since contain it,
  // the box says that the calculation on the screen is the one that missed it.
  void noDefaultStepWhenTheSweepMissedTheDefaultGain() {
    MainWindowDriver window;
    window.Calculate("1 20", "1 0.1 5", "5", "100");
    QVERIFY(!ExpectedLocus("1 20", "1 0.1 5", "5", "100").DefaultGainStep());
    QVERIFY(!UseDefaultIsRed(window));
    for (int step = window.GainScrollBar()->Max(); step >= 0; --step) {
      window.SelectStep(step);
      QVERIFY2(!UseDefaultIsRed(window), qPrintable(QString("step %1").arg(step)));
    }

    window.SelectStep(7);
    const std::vector<std::string> listing = window.Listing();
    window.Click("DefaultBitBtn");
    QCOMPARE(window.boxes.Calls(), std::vector<vireo::MessageBoxCall>{GainRangeTooSmall});
    QCOMPARE(window.SelectedStep(), 7);

    window.Type("MinGainEdit", "0");  // without calculating again
    window.Click("DefaultBitBtn");
    QCOMPARE(window.boxes.Count(), std::size_t(2));
    QCOMPARE(window.boxes.Last(), OutsideTheLastCalculation);
    QCOMPARE(window.SelectedStep(), 7);
    QCOMPARE(window.Listing(), listing);
    QVERIFY(!UseDefaultIsRed(window));
  }
};

QTEST_MAIN(GainScanTest)
#include "gain_scan_test.moc"
