// The gain scrollbar: highlighted and listed poles of the selected step, the buttons it
// enables, the damping estimate and "Use Default".

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <complex>

#include "app/control_style.h"
#include "form_fixture.h"
#include "input/transfer_function.h"
#include "plot/plot_window.h"

using vireo::testing::FormFixture;

namespace {

std::vector<std::string> ListingHead(const std::string& gainLine) {
  return {"", "    MARKED LOCUS POINTS", "", gainLine, "", "    REAL        IMAG"};
}

// |D(r) + K N(r)| relative to the sum of the terms' magnitudes: near machine precision
// for a true closed-loop pole.
double RelativeResidual(const vireo::TVireoForm& w, double gain, vireo::Complex root) {
  const vireo::TransferFunctionRead tf =
      vireo::ReadTransferFunction(w.NumEdit->text().toStdString(), w.DenEdit->text().toStdString());
  const int n = tf.denominator.count;
  const int offset = n - tf.numerator.count;
  const std::complex<double> r(root.re, root.im);
  std::complex<double> value = 0.0;
  double scale = 0.0;
  for (int i = 0; i < n; ++i) {
    const double c = tf.denominator.c[i] + (i >= offset ? gain * tf.numerator.c[i - offset] : 0.0);
    value = value * r + c;
    scale = scale * std::abs(r) + std::abs(c);
  }
  return std::abs(value) / scale;
}

// The four buttons that work on the selected poles go together: Off, On, or Mixed.
enum Buttons { Off, On, Mixed };
Buttons SelectedPoleButtons(const vireo::TVireoForm& w) {
  const bool on = w.StepBitBtn->isEnabled();
  const bool same = w.FreqBitBtn->isEnabled() == on && w.BodeBitBtn->isEnabled() == on &&
                    w.DefaultBitBtn->isEnabled() == on;
  return !same ? Mixed : on ? On : Off;
}

}  // namespace

class GainScanTest : public QObject {
  Q_OBJECT

 private slots:
  void listsThePolesOfTheSelectedStep() {
    FormFixture f;
    f.form->CalcBitBtnClick();
    vireo::TVireoForm& w = *f.form;
    const struct {
      int step;
      const char* gainLine;
    } cases[] = {{1, "    GAIN = +2.1000E-02"},
                 {25, "    GAIN = +1.0000E+00"},
                 {113, "    GAIN = +1.0000E+02"},
                 {0, "    GAIN = +0.0000E+00"}};
    for (const auto& c : cases) {
      f.SelectStep(c.step);
      const std::vector<std::string> memo = f.Memo();
      QCOMPARE(memo.size(), std::size_t(8));
      QCOMPARE(std::vector<std::string>(memo.begin(), memo.begin() + 6), ListingHead(c.gainLine));
      QCOMPARE(vireo::MemoLines(w.DummyMemo), memo);
      const double gain = w.Store->gains[2 * c.step];
      for (int j = 0; j < 2; ++j) {
        const vireo::Complex pole = w.Store->roots[2 * c.step + j];
        QVERIFY2(RelativeResidual(w, gain, pole) < 1e-14, c.gainLine);
        // Its square is on the picture: the top left and bottom right pixels are fuchsia.
        const vireo::PixelPoint p = vireo::PixelOf(w.Plot, vireo::ZoomState{}, pole);
        QCOMPARE(w.LocusImage->Picture().Pixel(p.x - 5, p.y - 5), vireo::colors::Fuchsia);
        QCOMPARE(w.LocusImage->Picture().Pixel(p.x + 4, p.y + 5), vireo::colors::Fuchsia);
      }
      QCOMPARE(vireo::CaptionColor(w.DefaultBitBtn),
               c.step == 25 ? vireo::colors::Red : vireo::colors::Blue);
    }
    QCOMPARE(w.State.DefaultGainStep, 25);
    // The step-0 poles are the open-loop poles.
    f.SelectStep(0);
    QCOMPARE(f.Memo()[6], std::string(" -5.0000E-02 +2.2355E+00"));
    QCOMPARE(f.Memo()[7], std::string(" -5.0000E-02 -2.2355E+00"));
    // Each update starts again from the clean locus: back at step 0, the squares of the
    // other steps are gone.
    const QImage atZero = f.Visible().copy();
    f.SelectStep(60);
    f.SelectStep(0);
    QCOMPARE(f.Visible(), atZero);
  }

  // The first update at step 0 after a calculation disables the four buttons once;
  // afterwards step 0 disables them only when its gain is 0.
  void selectedPoleButtons() {
    FormFixture f;
    f.form->CalcBitBtnClick();  // the update at step 0 ran during Calculate
    QCOMPARE(SelectedPoleButtons(*f.form), Off);
    f.SelectStep(1);
    QCOMPARE(SelectedPoleButtons(*f.form), On);
    f.SelectStep(0);
    QCOMPARE(SelectedPoleButtons(*f.form), Off);  // gain 0

    // A range that starts away from 0: step 0 keeps the buttons on ...
    f.Calculate("1 20", "1 0.1 5", "5", "100");
    f.SelectStep(1);
    f.SelectStep(0);
    QCOMPARE(SelectedPoleButtons(*f.form), On);
    // ... except after a Calculate that ran no update of its own (same range, already at
    // the bottom), whose first update at step 0 turns them off once.
    f.form->CalcBitBtnClick();
    QVERIFY(f.form->State.FreshCalculation);
    QCOMPARE(SelectedPoleButtons(*f.form), Off);
    f.SelectStep(1);
    QCOMPARE(SelectedPoleButtons(*f.form), On);
    f.SelectStep(0);
    QCOMPARE(SelectedPoleButtons(*f.form), Off);  // once, for the fresh calculation
    QVERIFY(!f.form->State.FreshCalculation);
    f.SelectStep(1);
    f.SelectStep(0);
    QCOMPARE(SelectedPoleButtons(*f.form), On);  // gain 5 is not 0
  }

  void dampingEstimate_data() {
    QTest::addColumn<QString>("denominator");
    QTest::addColumn<QString>("dampingLine");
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

  void dampingEstimate() {
    QFETCH(QString, denominator);
    QFETCH(QString, dampingLine);
    FormFixture f;
    f.Calculate("1", qPrintable(denominator));
    f.SelectStep(1);
    const std::vector<std::string> before = f.Memo();
    f.form->YesRadioButton->click();
    QCOMPARE(f.Memo(), before);  // nothing shows until the slider moves
    f.SelectStep(0);
    const std::vector<std::string> memo = f.Memo();
    if (dampingLine.isEmpty()) {
      QCOMPARE(memo.size(), std::size_t(6 + f.form->State.PoleCount));
    } else {
      QCOMPARE(memo[memo.size() - 2], std::string(""));
      QCOMPARE(QString::fromStdString(memo.back()), dampingLine);
      // The black line runs from the pole towards the origin's pixel.
      const vireo::PlotWindow& plot = f.form->Plot;
      const vireo::PixelPoint pole = vireo::PixelOf(plot, {}, f.form->Store->roots[0]);
      const vireo::PixelPoint mid{(pole.x + plot.axisX) / 2, (pole.y + plot.axisY) / 2};
      bool black = false;
      for (int dx = -1; dx <= 1; ++dx) {
        black |= f.form->LocusImage->Picture().Pixel(mid.x + dx, mid.y) == vireo::colors::Black;
      }
      QVERIFY(black || pole.x == plot.axisX);
    }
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
    FormFixture f;
    f.Calculate("1 20", "1 0.1 5", qPrintable(minGain), qPrintable(maxGain));
    f.SelectStep(1);
    f.form->DefaultBitBtnClick();
    if (gainLine.isEmpty()) {
      QCOMPARE(f.boxes.Count(), std::size_t(1));
      QCOMPARE(f.boxes.Last(),
               (vireo::MessageBoxCall{"The Default Gain Is Outside of the Selected Gain Limits",
                                      "GAIN RANGE TOO SMALL", 64}));
      QCOMPARE(f.form->SelectedGainStep(), 1);
    } else {
      QCOMPARE(f.boxes.Count(), std::size_t(0));
      QCOMPARE(f.form->SelectedGainStep(), f.form->State.DefaultGainStep);
      QCOMPARE(QString::fromStdString(f.Memo()[3]), gainLine);
      QCOMPARE(vireo::CaptionColor(f.form->DefaultBitBtn), vireo::colors::Red);
    }
  }

  void blackSchemeSquares() {
    FormFixture f;
    f.form->BlackColorRadioButton->setChecked(true);
    f.form->CalcBitBtnClick();
    f.SelectStep(10);
    const vireo::PixelPoint p = vireo::PixelOf(f.form->Plot, {}, f.form->Store->roots[20]);
    QCOMPARE(f.form->LocusImage->Picture().Pixel(p.x - 5, p.y - 5), vireo::colors::Black);
  }
};

QTEST_MAIN(GainScanTest)
#include "gain_scan_test.moc"
