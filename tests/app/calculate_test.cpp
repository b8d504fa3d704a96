// Calculate end to end: the listing, the armed scrollbar, the picture, and every way the
// command stops on bad input.

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "form_fixture.h"
#include "locus/gain_sweep.h"
#include "plot/plot_window.h"

using vireo::testing::FormFixture;

namespace {

bool AllWhite(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
    }
  }
  return true;
}

const std::vector<std::string> DefaultListing = {
    "",
    " ZEROS:",
    "",
    "    REAL        IMAG",
    " -2.0000E+01 +0.0000E+00",
    "",
    " OPEN-LOOP POLES:",
    "",
    "    REAL        IMAG",
    " -5.0000E-02 +2.2355E+00",
    " -5.0000E-02 -2.2355E+00",
    "",
    "",
    " <--- Use the scrollbar",
    "      to scan through all",
    "      gains",
};

// The smallest maximum gain (in tenths) for which the default function's sweep at Ultra
// Coarse density ends at step n; empty when there is none below 10000.
std::string MaxGainForLastStep(int n) {
  vireo::LocusStore store;
  for (int tenths = 1; tenths < 100000; ++tenths) {
    const std::string maxGain = QString::number(tenths / 10.0).toStdString();
    vireo::GainSweepInput input{"1 20", "1 0.1 5", "0", maxGain, vireo::PlotDensity::UltraCoarse};
    if (vireo::ComputeGainSweep(input, store).lastStep == n) return maxGain;
  }
  return {};
}

}  // namespace

class CalculateTest : public QObject {
  Q_OBJECT

 private slots:
  void defaultFunction() {
    FormFixture f;
    f.form->CalcBitBtnClick();
    vireo::TVireoForm& w = *f.form;

    QCOMPARE(f.boxes.Count(), std::size_t(0));
    QCOMPARE(f.Memo(), DefaultListing);
    QCOMPARE(w.GainScrollBar->Min(), 0);
    QCOMPARE(w.GainScrollBar->Max(), 113);
    QCOMPARE(w.GainScrollBar->Position(), 113);
    QCOMPARE(w.GainScrollBar->SmallStep(), 1);
    QCOMPARE(w.GainScrollBar->LargeStep(), 23);
    QVERIFY(w.GainScrollBar->isEnabled());
    QCOMPARE(w.State.GainStepCount, 113);
    QCOMPARE(w.State.PoleCount, 2);

    // The working copies now hold the monic form, and the default gain is shown.
    QCOMPARE(w.NumEdit->text(), QString("1.0 20 "));
    QCOMPARE(w.DenEdit->text(), QString("1.0 0.1 5 "));
    QCOMPARE(w.DefaultGainEdit->text(), QString(" 1.0000000"));
    QCOMPARE(w.NumEditInput->text(), QString("1 20"));

    QVERIFY(!w.LogoImage->isVisible());
    QVERIFY(w.CopyBitBtn->isEnabled());
    QVERIFY(w.State.ZoomEnabled);
    QCOMPARE(w.State.ZoomFactor, 1.0);
    QVERIFY(w.State.DisplayMode == vireo::DisplayMode::Normal);
    for (QPushButton* b : {w.StepBitBtn, w.FreqBitBtn, w.BodeBitBtn, w.DefaultBitBtn}) {
      QVERIFY(!b->isEnabled());
    }

    // The clean locus is on screen: the circle of the zero at -20 starts at its top point.
    QCOMPARE(f.Visible(), w.HiddenImage.Image());
    const vireo::PixelPoint zero = vireo::PixelOf(w.Plot, vireo::ZoomState{}, {-20.0, 0.0});
    QCOMPARE(w.HiddenImage.Pixel(zero.x, zero.y - 6), vireo::colors::Lime);
  }

  void numeratorOfOneCoefficientListsNoZeros() {
    FormFixture f;
    f.Calculate("5", "1 2");
    const std::vector<std::string> memo = f.Memo();
    QVERIFY(memo.size() > 5);
    QCOMPARE(memo[0], std::string(""));
    QCOMPARE(memo[1], std::string(" OPEN-LOOP POLES:"));
    QCOMPARE(memo[4], std::string(" -2.0000E+00 +0.0000E+00"));
  }

  void largeStep_data() {
    QTest::addColumn<int>("lastStep");
    QTest::addColumn<int>("largeStep");
    QTest::newRow("N = 1") << 1 << 0;
    QTest::newRow("N = 9") << 9 << 2;
    QTest::newRow("N = 12") << 12 << 3;
  }

  void largeStep() {
    QFETCH(int, lastStep);
    QFETCH(int, largeStep);
    const std::string maxGain = MaxGainForLastStep(lastStep);
    QVERIFY(!maxGain.empty());
    FormFixture f;
    f.form->UltraCoarseRadioButton->setChecked(true);
    f.Calculate("1 20", "1 0.1 5", "0", maxGain.c_str());
    QCOMPARE(f.form->GainScrollBar->Max(), lastStep);
    QCOMPARE(f.form->GainScrollBar->LargeStep(), largeStep);
  }

  void inputErrorStops_data() {
    QTest::addColumn<QString>("numerator");
    QTest::addColumn<QString>("denominator");
    QTest::addColumn<QString>("minGain");
    QTest::addColumn<QString>("maxGain");
    QTest::addColumn<QString>("caption");
    const QString num21 = QString("1 ").repeated(21);
    const QString num22 = QString("1 ").repeated(22);
    QTest::newRow("empty numerator") << ""
                                     << "1 2"
                                     << "0"
                                     << "100"
                                     << "ERROR 2001";
    QTest::newRow("empty denominator") << "1"
                                       << ""
                                       << "0"
                                       << "100"
                                       << "ERROR 2002";
    QTest::newRow("denominator of order 0") << "1"
                                            << "7"
                                            << "0"
                                            << "100"
                                            << "ERROR 2003";
    QTest::newRow("opposite signs") << "-1 2"
                                    << "1 3"
                                    << "0"
                                    << "100"
                                    << "ERROR 2004";
    QTest::newRow("leading zero") << "0 1"
                                  << "1 3"
                                  << "0"
                                  << "100"
                                  << "ERROR 2005";
    QTest::newRow("numerator longer") << "1 2 3"
                                      << "1 2"
                                      << "0"
                                      << "100"
                                      << "ERROR 3001";
    QTest::newRow("numerator order 21") << num22 << num22 << "0"
                                        << "100"
                                        << "ERROR 3002";
    QTest::newRow("denominator order 21") << num21 << num22 << "0"
                                          << "100"
                                          << "ERROR 3003";
    QTest::newRow("empty range") << "1"
                                 << "1 2"
                                 << "0"
                                 << "0"
                                 << "ERROR 3004";
    QTest::newRow("range across zero") << "1"
                                       << "1 2"
                                       << "-5"
                                       << "5"
                                       << "ERROR 3005";
  }

  // Each error shows its one box and leaves blank pictures, a disabled scrollbar and the
  // selected-pole buttons off; the start-up picture stays hidden and Copy Image enabled.
  void inputErrorStops() {
    QFETCH(QString, numerator);
    QFETCH(QString, denominator);
    QFETCH(QString, minGain);
    QFETCH(QString, maxGain);
    QFETCH(QString, caption);
    FormFixture f;
    f.form->CalcBitBtnClick();  // a locus on screen first
    f.boxes.Clear();
    f.Calculate(qPrintable(numerator), qPrintable(denominator), qPrintable(minGain),
                qPrintable(maxGain));
    vireo::TVireoForm& w = *f.form;
    QCOMPARE(f.boxes.Count(), std::size_t(1));
    QCOMPARE(QString::fromStdString(f.boxes.Last().caption), caption);
    QCOMPARE(f.boxes.Last().flags, 16);
    QVERIFY(!w.GainScrollBar->isEnabled());
    QVERIFY(!w.State.ZoomEnabled);
    QVERIFY(AllWhite(f.Visible()));
    QVERIFY(AllWhite(w.HiddenImage.Image()));
    for (QPushButton* b : {w.StepBitBtn, w.FreqBitBtn, w.BodeBitBtn, w.DefaultBitBtn}) {
      QVERIFY(!b->isEnabled());
    }
    QVERIFY(!w.LogoImage->isVisible());
    QVERIFY(w.CopyBitBtn->isEnabled());
    QCOMPARE(w.NumEditInput->text(), numerator);  // left as typed for correction
    if (caption == "ERROR 2005") QVERIFY(w.DefaultGainEdit->text().isEmpty());
  }

  void tooManyRootsIsRefused() {
    FormFixture f;
    f.form->UltraFineRadioButton->setChecked(true);
    f.Calculate("1", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21");
    QCOMPARE(f.boxes.Count(), std::size_t(1));
    QCOMPARE(f.boxes.Last().caption, std::string("ERROR 3006"));
    QCOMPARE(f.boxes.Last().text, std::string("Number of Required Roots Exceeds MAX = 50000.\n"
                                              "Select a Coarser Plotting Density or Reduce the "
                                              "Gain Range."));
    QVERIFY(!f.form->GainScrollBar->isEnabled());
    QVERIFY(AllWhite(f.Visible()));
    QCOMPARE(f.form->NumEdit->text(), QString("1.0 "));  // normalised before the refusal
  }

  void enterInAnInputBoxCalculates_data() {
    QTest::addColumn<int>("box");
    QTest::newRow("numerator") << 0;
    QTest::newRow("denominator") << 1;
    QTest::newRow("maximum gain") << 2;
    QTest::newRow("minimum gain") << 3;
  }

  void enterInAnInputBoxCalculates() {
    QFETCH(int, box);
    FormFixture f;
    QLineEdit* edits[] = {f.form->NumEditInput, f.form->DenEditInput, f.form->MaxGainEdit,
                          f.form->MinGainEdit};
    QLineEdit* edit = edits[box];
    const QString before = edit->text();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(f.Memo(), DefaultListing);
    QCOMPARE(edit->text(), before);  // Enter is consumed, not typed
    QTest::keyClick(edit, Qt::Key_9);
    QCOMPARE(edit->text(), before + "9");  // other keys reach the box
  }

  void enterAfterAnInvalidRangeShowsItsError() {
    FormFixture f;
    f.form->MinGainEdit->setText("200");
    QTest::keyClick(f.form->MinGainEdit, Qt::Key_Return);
    QCOMPARE(f.boxes.Last().caption, std::string("ERROR 3004"));
    QVERIFY(!f.form->GainScrollBar->isEnabled());
  }

  void calculatingTwiceGivesTheSamePictureAndListing() {
    FormFixture f;
    f.Calculate("1 4", "1 6 13 0");
    const QImage first = f.Visible().copy();
    const std::vector<std::string> listing = f.Memo();
    f.form->CalcBitBtnClick();
    QCOMPARE(f.Visible(), first);
    QCOMPARE(f.Memo(), listing);
  }

  void blackSchemeIsLatchedByCalculate() {
    FormFixture f;
    f.form->BlackColorRadioButton->setChecked(true);
    f.form->CalcBitBtnClick();
    QVERIFY(!f.form->State.NormalColors);
    const vireo::PixelPoint zero = vireo::PixelOf(f.form->Plot, vireo::ZoomState{}, {-20.0, 0.0});
    QCOMPARE(f.form->HiddenImage.Pixel(zero.x, zero.y - 6), vireo::colors::Black);
  }
};

QTEST_MAIN(CalculateTest)
#include "calculate_test.moc"
