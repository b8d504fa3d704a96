// Calculate end to end: the listing, the working copies, the armed scrollbar, the picture,
// and every way the command stops on bad input or a sweep it refuses.

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QTest>

#include <algorithm>
#include <clocale>

#include "app/control_style.h"
#include "app/expected_locus.h"
#include "app/main_window_driver.h"

using vireo::testing::ExpectedLocus;
using vireo::testing::MainWindowDriver;

namespace {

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
    const auto sweep = vireo::test_support::SweepFromText("1 20", "1 0.1 5", "0", maxGain,
                                                          vireo::PlotDensity::UltraCoarse, store);
    if (sweep.result.lastStep == n) return maxGain;
  }
  return {};
}

// The sorted lines of one section of the zeros-and-poles listing (" ZEROS:" or
// " OPEN-LOOP POLES:"), after its header.
QStringList ListedRoots(const std::vector<std::string>& listing, const std::string& section) {
  QStringList listed;
  const auto header = std::find(listing.begin(), listing.end(), section);
  if (listing.end() - header <= 3) return listed;
  for (auto line = header + 3; line != listing.end() && !line->empty(); ++line) {
    listed << QString::fromStdString(*line);
  }
  listed.sort();
  return listed;
}

// Step Response, Freq Response, Bode Plot and Use Default.
constexpr const char* SelectedPoleButtons[] = {"StepBitBtn", "FreqBitBtn", "BodeBitBtn",
                                               "DefaultBitBtn"};

}  // namespace

class CalculateTest : public QObject {
  Q_OBJECT

 private slots:
  // Calculate straight after start-up plots the default function over gains 0 to 100.
  void defaultFunction() {
    MainWindowDriver window;
    window.Click("CalcBitBtn");

    QCOMPARE(window.boxes.Count(), std::size_t(0));
    QCOMPARE(window.Listing(), DefaultListing);
    const vireo::ScrollBar* bar = window.GainScrollBar();
    QCOMPARE(bar->Min(), 0);
    QCOMPARE(bar->Max(), 113);
    QCOMPARE(bar->Position(), 113);
    QCOMPARE(window.SelectedStep(), 0);
    QCOMPARE(bar->SmallStep(), 1);
    QCOMPARE(bar->LargeStep(), 23);
    QVERIFY(bar->isEnabled());

    // The working copies now hold the monic form, and the default gain is shown.
    QCOMPARE(window.Edit("NumEdit")->text(), QString("1.0 20 "));
    QCOMPARE(window.Edit("DenEdit")->text(), QString("1.0 0.1 5 "));
    QCOMPARE(window.Edit("DefaultGainEdit")->text(), QString(" 1.0000000"));
    QCOMPARE(window.Edit("NumEditInput")->text(), QString("1 20"));

    QVERIFY(!window.Picture("LogoImage")->isVisible());
    QVERIFY(window.Button("CopyBitBtn")->isEnabled());
    for (const char* name : SelectedPoleButtons) QVERIFY2(!window.Widget(name)->isEnabled(), name);
    // The locus, not a response picture: no response button is marked as active.
    for (const char* name : {"StepBitBtn", "FreqBitBtn", "BodeBitBtn"}) {
      QVERIFY2(vireo::CaptionColor(window.Widget(name)) == vireo::colors::Blue, name);
    }

    // The clean locus is on screen, and the circle of the zero at -20 starts at its top
    // point in lime.
    const ExpectedLocus expected("1 20", "1 0.1 5");
    QCOMPARE(expected.LastStep(), 113);
    QCOMPARE(window.Visible(), expected.Clean());
    const vireo::PixelPoint zero = vireo::PixelOf(expected.Window(), {}, {-20.0, 0.0});
    QCOMPARE(window.Visible().pixel(zero.x, zero.y - 6) & 0xFFFFFF, 0x00FF00u);
  }

  // Text pasted into a coefficient box is read as it shows: line breaks separate numbers
  // like blanks, and typographic minus signs are minus signs. Read the old way, the lines
  // ran together ("1 3" and "2" into 1 32) and the signs were dropped (s² − 3s + 2 became
  // the stable s² + 3s + 2).
  void pastedCoefficientsAreReadAsTheyShow_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("otherLine");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("roots");
    const QStringList minusOneMinusTwo{" -1.0000E+00 +0.0000E+00", " -2.0000E+00 +0.0000E+00"};
    const QStringList onePlusTwo{" +1.0000E+00 +0.0000E+00", " +2.0000E+00 +0.0000E+00"};
    QTest::newRow("two lines: s² + 3s + 2") << "DenEditInput"
                                            << "1 3\n2"
                                            << "1"
                                            << " OPEN-LOOP POLES:" << minusOneMinusTwo;
    QTest::newRow("Windows line ends") << "DenEditInput"
                                       << "1 3\r\n2\r\n"
                                       << "1"
                                       << " OPEN-LOOP POLES:" << minusOneMinusTwo;
    QTest::newRow("minus sign U+2212: s² − 3s + 2")
        << "DenEditInput" << QString::fromUtf8("1 \u22123 2") << "1"
        << " OPEN-LOOP POLES:" << onePlusTwo;
    QTest::newRow("en dash U+2013") << "DenEditInput" << QString::fromUtf8("1 \u20133 2") << "1"
                                    << " OPEN-LOOP POLES:" << onePlusTwo;
    QTest::newRow("numerator on two lines: s + 3")
        << "NumEditInput"
        << "1\n3"
        << "1 5 6"
        << " ZEROS:" << QStringList{" -3.0000E+00 +0.0000E+00"};
  }

  void pastedCoefficientsAreReadAsTheyShow() {
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, otherLine);
    QFETCH(QString, section);
    QFETCH(QStringList, roots);
    MainWindowDriver window;
    const bool numerator = box == "NumEditInput";
    window.Type(numerator ? "DenEditInput" : "NumEditInput", otherLine);
    QApplication::clipboard()->setText(pasted);
    QLineEdit* target = window.Edit(qPrintable(box));
    target->setFocus();
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(target->text(), pasted);  // the box holds what was pasted
    window.Click("CalcBitBtn");
    QCOMPARE(window.boxes.Count(), std::size_t(0));

    roots.sort();
    QCOMPARE(ListedRoots(window.Listing(), section.toStdString()), roots);
  }

  // The working copies keep every digit typed. The poles -1.001, -1.002 and -1.003
  // multiplied out by hand:
  //   s^2: 1.001 + 1.002 + 1.003                                  = 3.006
  //   s:   1.001 * 1.002 + 1.001 * 1.003 + 1.002 * 1.003
  //        = 1.003002 + 1.004003 + 1.005006                       = 3.012011
  //   1:   1.001 * 1.002 * 1.003 = 1.003002 * 1.003               = 1.006011006
  // Cut to seven digits the last coefficient is 1.006011; the change of 6e-9 moves poles a
  // thousandth apart by about its cube root, to -1.003 +- 0.0014j and -1. Under a German
  // desktop the texts must not change.
  void clusteredPolesKeepEveryTypedDigit_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << "C";
    QTest::newRow("comma decimal") << "de_DE.UTF-8";
  }

  void clusteredPolesKeepEveryTypedDigit() {
    QFETCH(QString, locale);
    QVERIFY2(std::setlocale(LC_ALL, qPrintable(locale)) != nullptr, qPrintable(locale));
    QLocale::setDefault(locale == "C" ? QLocale::c() : QLocale(QLocale::German));
    MainWindowDriver window;
    window.Calculate("1", "1 3.006 3.012011 1.006011006");
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());

    QCOMPARE(window.boxes.Count(), std::size_t(0));
    QCOMPARE(window.Edit("DenEdit")->text(), QString("1.0 3.006 3.012011 1.006011006 "));
    const QStringList poles{" -1.0010E+00 +0.0000E+00", " -1.0020E+00 +0.0000E+00",
                            " -1.0030E+00 +0.0000E+00"};
    QCOMPARE(ListedRoots(window.Listing(), " OPEN-LOOP POLES:"), poles);
  }

  // A loop typed as an engineer writes it, with real key events, gives the locus of its
  // expansion worked by hand: s(s+1)(s+5)(s+10) = s^4 + 16s^3 + 65s^2 + 50s.
  void factoredFunctionGivesTheLocusOfItsExpansion() {
    MainWindowDriver factored;
    factored.Calculate("(s+2)", "s(s+1)(s+5)(s+10)");
    QCOMPARE(factored.boxes.Count(), std::size_t(0));
    MainWindowDriver expanded;
    expanded.Calculate("1 2", "1 16 65 50 0");

    const auto fromZeros = [](const std::vector<std::string>& listing) {
      const auto zeros = std::find(listing.begin(), listing.end(), std::string(" ZEROS:"));
      return std::vector<std::string>(zeros, listing.end());
    };
    const std::vector<std::string> listed = fromZeros(factored.Listing());
    QVERIFY(listed.size() > 10);
    QCOMPARE(listed, fromZeros(expanded.Listing()));
    QCOMPARE(listed[3], std::string(" -2.0000E+00 +0.0000E+00"));
    // The expansion is shown once, before the roots; the listing of "1 2" has no such lines.
    const std::vector<std::string> asRead = {"", " NUMERATOR AS READ:", "  1 2",
                                             " DENOMINATOR AS READ:", "  1 16 65 50 0"};
    const std::vector<std::string> factoredListing = factored.Listing();
    QCOMPARE(std::vector<std::string>(factoredListing.begin(), factoredListing.begin() + 5),
             asRead);
    QCOMPARE(factoredListing.size(), asRead.size() + listed.size() + 1);
    QCOMPARE(expanded.Listing().size(), listed.size() + 1);
    QCOMPARE(factored.Visible(), expanded.Visible());
    QCOMPARE(factored.Edit("NumEditInput")->text(), QString("(s+2)"));  // kept as typed
    QCOMPARE(factored.Edit("DenEditInput")->text(), QString("s(s+1)(s+5)(s+10)"));
  }

  // A long expansion wraps to the listing's width: the binomial coefficients of (s+1)^10,
  // and the double nearest -1/100 written as -0.01.
  void expandedFunctionIsListedAsRead() {
    MainWindowDriver window;
    window.Calculate("(s + 0.1)(s - 0.1)", "(s+1)^10");
    QCOMPARE(window.boxes.Count(), std::size_t(0));
    const std::vector<std::string> listing = window.Listing();
    QVERIFY(listing.size() > 7);
    const std::vector<std::string> expected = {"",
                                               " NUMERATOR AS READ:",
                                               "  1 0 -0.01",
                                               " DENOMINATOR AS READ:",
                                               "  1 10 45 120 210 252",
                                               "  210 120 45 10 1",
                                               "",
                                               " ZEROS:"};
    QCOMPARE(std::vector<std::string>(listing.begin(), listing.begin() + 8), expected);
  }

  void numeratorOfOneCoefficientListsNoZeros() {
    MainWindowDriver window;
    window.Calculate("5", "1 2");
    const std::vector<std::string> listing = window.Listing();
    QVERIFY(listing.size() > 5);
    QCOMPARE(listing[0], std::string(""));
    QCOMPARE(listing[1], std::string(" OPEN-LOOP POLES:"));
    QCOMPARE(listing[4], std::string(" -2.0000E+00 +0.0000E+00"));
    QCOMPARE(window.Visible(), ExpectedLocus("5", "1 2").Clean());
  }

  // (N + 1) / 5 rounded half up: Page Up on the scrollbar moves up that many steps.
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
    MainWindowDriver window;
    window.Click("UltraCoarseRadioButton");
    window.Calculate("1 20", "1 0.1 5", "0", QString::fromStdString(maxGain));
    QCOMPARE(window.GainScrollBar()->Max(), lastStep);
    QCOMPARE(window.GainScrollBar()->LargeStep(), largeStep);
    window.PressKey("GainScrollBar", Qt::Key_PageUp);
    QCOMPARE(window.SelectedStep(), largeStep);
  }

  void inputErrorStops_data() {
    QTest::addColumn<QString>("numerator");
    QTest::addColumn<QString>("denominator");
    QTest::addColumn<QString>("minGain");
    QTest::addColumn<QString>("maxGain");
    QTest::addColumn<QString>("caption");
    const QString num21 = QString("1 ").repeated(21);
    const QString num22 = QString("1 ").repeated(22);
    const struct {
      const char* name;
      QString numerator, denominator, minGain, maxGain, caption;
    } rows[] = {
        {"empty numerator", "", "1 2", "0", "100", "ERROR 2001"},
        {"empty denominator", "1", "", "0", "100", "ERROR 2002"},
        {"denominator of order 0", "1", "7", "0", "100", "ERROR 2003"},
        {"opposite signs", "-1 2", "1 3", "0", "100", "ERROR 2004"},
        {"leading zero", "0 1", "1 3", "0", "100", "ERROR 2005"},
        {"numerator expression fault", "(s+2", "1 2 3", "0", "100", "ERROR 2001"},
        {"denominator expression fault", "1", "s(s+1))", "0", "100", "ERROR 2002"},
        {"expanded leading term cancels", "1", "(s+1)^2 - s^2", "0", "100", "ERROR 2005"},
        {"expanded numerator longer", "s^2", "s+1", "0", "100", "ERROR 3001"},
        {"numerator longer", "1 2 3", "1 2", "0", "100", "ERROR 3001"},
        {"numerator order 21", num22, num22, "0", "100", "ERROR 3002"},
        {"denominator order 21", num21, num22, "0", "100", "ERROR 3003"},
        {"empty range", "1", "1 2", "0", "0", "ERROR 3004"},
        {"range across zero", "1", "1 2", "-5", "5", "ERROR 3005"},
        // D + K N overflows before the end of the range: refused before any root is found.
        {"closed loop overflows at gain 1e308", "1 2", "1 3 0", "0", "1e308", "ERROR 3007"},
        {"closed loop overflows within gains to 1000", "1 1e306", "1 1", "0", "1000", "ERROR 3007"},
        // At the last gain, 2^-53 short of -1, one closed-loop pole lies near -9e315, beyond
        // the largest double: refused instead of listing what the step before left.
        {"closed-loop pole beyond the doubles", "1 0 0 0", "1 1e300 1 1", "-0.99999999999999989",
         "0", "ERROR 3008"},
    };
    for (const auto& r : rows) {
      QTest::newRow(r.name) << r.numerator << r.denominator << r.minGain << r.maxGain << r.caption;
    }
  }

  // Each error shows its one box and leaves a blank picture, a disabled scrollbar and the
  // selected-pole buttons off; the start-up picture stays hidden and Copy Image enabled.
  void inputErrorStops() {
    QFETCH(QString, numerator);
    QFETCH(QString, denominator);
    QFETCH(QString, minGain);
    QFETCH(QString, maxGain);
    QFETCH(QString, caption);
    MainWindowDriver window;
    window.Click("CalcBitBtn");  // a locus on screen first
    window.SelectStep(5);
    QVERIFY(window.Button("StepBitBtn")->isEnabled());
    window.boxes.Clear();

    window.Calculate(numerator, denominator, minGain, maxGain);
    QCOMPARE(window.boxes.Count(), std::size_t(1));
    QCOMPARE(QString::fromStdString(window.boxes.Last().caption), caption);
    QCOMPARE(window.boxes.Last().flags, 16);
    QVERIFY(!window.GainScrollBar()->isEnabled());
    QVERIFY(vireo::testing::AllWhite(window.Visible()));
    for (const char* name : SelectedPoleButtons) QVERIFY2(!window.Widget(name)->isEnabled(), name);
    QVERIFY(!window.Picture("LogoImage")->isVisible());
    QVERIFY(window.Button("CopyBitBtn")->isEnabled());
    QCOMPARE(window.Edit("NumEditInput")->text(), numerator);  // left as typed for correction
    QCOMPARE(window.Edit("DenEditInput")->text(), denominator);
    if (caption == "ERROR 2005") QVERIFY(window.Edit("DefaultGainEdit")->text().isEmpty());
  }

  // A failing first calculation still takes the start-up picture away.
  void failingFirstCalculationHidesTheStartupPicture() {
    MainWindowDriver window;
    window.Calculate("", "1 2");
    QCOMPARE(window.boxes.Last().caption, std::string("ERROR 2001"));
    QVERIFY(!window.Picture("LogoImage")->isVisible());
    QVERIFY(window.Button("CopyBitBtn")->isEnabled());
    QVERIFY(vireo::testing::AllWhite(window.Visible()));
  }

  void overflowErrorText() {
    MainWindowDriver window;
    window.Calculate("1 2", "1 3 0", "0", "1e308");
    QCOMPARE(window.boxes.Count(), std::size_t(1));
    QCOMPARE(window.boxes.Last(),
             (vireo::MessageBoxCall{"The Closed-loop Coefficients Overflow Within the Gain Range.\n"
                                    "Reduce the Gain Range or Scale the Coefficients.",
                                    "ERROR 3007", 16}));
  }

  // Just below the overflow the locus is still plotted.
  void largestGainsThatDoNotOverflowStillPlot() {
    MainWindowDriver window;
    window.Calculate("1 2", "1 3 0", "0", "8e307");
    QCOMPARE(window.boxes.Count(), std::size_t(0));
    const ExpectedLocus expected("1 2", "1 3 0", "0", "8e307");
    QVERIFY(expected.LastStep() > 0);
    QVERIFY(window.GainScrollBar()->isEnabled());
    QCOMPARE(window.GainScrollBar()->Max(), expected.LastStep());
    QCOMPARE(window.Visible(), expected.Clean());
    window.SelectStep(expected.LastStep());
    QCOMPARE(window.Listing(), expected.ListingAtStep(expected.LastStep()));
  }

  // s³ + K at K = 1e300, where the root finder alone gives up: the top step lists the cube
  // roots of -1e300, not the poles some smaller gain left behind.
  void largestGainListsItsOwnPoles() {
    MainWindowDriver window;
    window.Click("UltraCoarseRadioButton");
    window.Calculate("1", "1 0 0 0", "0", "1e300");
    QCOMPARE(window.boxes.Count(), std::size_t(0));
    window.SelectStep(window.GainScrollBar()->Max());
    QCOMPARE(window.GainScrollBar()->Position(), 0);  // the scrollbar's top
    const std::vector<std::string> listing = window.Listing();
    QCOMPARE(listing.size(), std::size_t(9));
    QCOMPARE(listing[3], std::string("    GAIN = +1.0000E+300"));
    std::vector<std::string> poles(listing.begin() + 6, listing.end());
    std::sort(poles.begin(), poles.end());
    QCOMPARE(poles,
             (std::vector<std::string>{" +5.0000E+99 +8.6603E+99", " +5.0000E+99 -8.6603E+99",
                                       " -1.0000E+100 +0.0000E+00"}));
  }

  void tooManyRootsIsRefused() {
    MainWindowDriver window;
    window.Click("UltraFineRadioButton");
    window.Calculate("1", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21");
    QCOMPARE(window.boxes.Count(), std::size_t(1));
    QCOMPARE(window.boxes.Last(),
             (vireo::MessageBoxCall{"Number of Required Roots Exceeds MAX = 50000.\n"
                                    "Select a Coarser Plotting Density or Reduce the Gain Range.",
                                    "ERROR 3006", 16}));
    QVERIFY(!window.GainScrollBar()->isEnabled());
    QVERIFY(vireo::testing::AllWhite(window.Visible()));
    QCOMPARE(window.Edit("NumEdit")->text(), QString("1.0 "));  // normalised before the refusal
  }

  void enterInAnInputBoxCalculates_data() {
    QTest::addColumn<QString>("box");
    for (const char* box : {"NumEditInput", "DenEditInput", "MaxGainEdit", "MinGainEdit"}) {
      QTest::newRow(box) << QString(box);
    }
  }

  void enterInAnInputBoxCalculates() {
    QFETCH(QString, box);
    MainWindowDriver window;
    const QByteArray latin1 = box.toLatin1();
    const char* name = latin1.constData();
    const QString before = window.Edit(name)->text();
    window.PressKey(name, Qt::Key_Return);
    QCOMPARE(window.Listing(), DefaultListing);
    QVERIFY(window.GainScrollBar()->isEnabled());
    QCOMPARE(window.Edit(name)->text(), before);  // Enter is consumed, not typed
    window.PressKey(name, Qt::Key_9);
    QCOMPARE(window.Edit(name)->text(), before + "9");  // other keys reach the box
  }

  void enterAfterAnInvalidRangeShowsItsError_data() {
    QTest::addColumn<QString>("minGain");
    QTest::addColumn<QString>("caption");
    QTest::newRow("minimum above maximum") << "200"
                                           << "ERROR 3004";
    QTest::newRow("range across zero") << "-5"
                                       << "ERROR 3005";
  }

  void enterAfterAnInvalidRangeShowsItsError() {
    QFETCH(QString, minGain);
    QFETCH(QString, caption);
    MainWindowDriver window;
    window.Type("MinGainEdit", minGain);
    window.PressKey("MinGainEdit", Qt::Key_Return);
    QCOMPARE(window.boxes.Count(), std::size_t(1));
    QCOMPARE(QString::fromStdString(window.boxes.Last().caption), caption);
    QVERIFY(!window.GainScrollBar()->isEnabled());
  }

  void calculatingTwiceGivesTheSamePictureAndListing() {
    MainWindowDriver window;
    window.Calculate("1 4", "1 6 13 0");
    const std::vector<std::string> listing = window.Listing();
    QCOMPARE(window.Visible(), ExpectedLocus("1 4", "1 6 13 0").Clean());
    window.Click("CalcBitBtn");
    QCOMPARE(window.Visible(), ExpectedLocus("1 4", "1 6 13 0").Clean());
    QCOMPARE(window.Listing(), listing);
  }

  // The colour scheme is taken when Calculate runs: choosing the other one afterwards
  // changes nothing until the next calculation.
  void colourSchemeIsLatchedByCalculate() {
    MainWindowDriver window;
    window.Click("BlackColorRadioButton");
    window.Click("CalcBitBtn");
    const ExpectedLocus black("1 20", "1 0.1 5", "0", "100", vireo::PlotDensity::Normal, false);
    QCOMPARE(window.Visible(), black.Clean());
    const vireo::PixelPoint zero = vireo::PixelOf(black.Window(), {}, {-20.0, 0.0});
    QCOMPARE(window.Visible().pixel(zero.x, zero.y - 6) & 0xFFFFFF, 0x000000u);

    window.Click("NormalColorRadioButton");
    window.SelectStep(10);
    QCOMPARE(window.Visible(), black.AtStep(10));  // black squares on the black locus

    window.Click("CalcBitBtn");
    QCOMPARE(window.Visible(), ExpectedLocus("1 20", "1 0.1 5").Clean());
  }
};

QTEST_MAIN(CalculateTest)
#include "calculate_test.moc"
