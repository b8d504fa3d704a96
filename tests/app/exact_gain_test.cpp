// A gain chosen exactly rather than by a step of the sweep: typed in Analysis > Poles at a
// Gain (Ctrl+G), or picked by a double-click beside a crossing of the imaginary axis. The
// poles, the listing, the squares and the responses at it are checked against the closed
// loop solved by hand.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "app/expected_locus.h"
#include "app/main_window_driver.h"
#include "locus/locus_store.h"
#include "platform/design_checks.h"

using vireo::Complex;
using vireo::testing::ExpectedLocus;
using vireo::testing::InTemporaryFolder;
using vireo::testing::MainWindowDriver;

Q_DECLARE_METATYPE(std::vector<Complex>)

namespace {

const double Root2 = std::numbers::sqrt2;

// K/(s(s + 1)(s + 2)): D + 6·N = (s + 3)(s² + 2), poles -3 and ±j√2.
const char* const ThirdOrder = "1 3 2 0";

// What happened in the dialog: its range text, and after each text typed and Enter whether
// it was still open.
struct DialogRun {
  QString rangeText;
  std::vector<bool> openAfter;
};

// Types a text as keys; a character beyond ASCII (a minus sign pasted from a document) comes
// as a key event carrying its text, as an input method delivers it.
void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 128) {
      QTest::keyClicks(widget, QString(c));
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

// Opens Poles at a Gain with Ctrl+G, as the user does, and types each text into its box
// followed by Enter; the dialog is cancelled with Esc if it is still open at the end.
DialogRun EnterGains(MainWindowDriver& d, const std::vector<QString>& texts) {
  QApplication::setActiveWindow(&d.Window());  // as the window manager does after a dialog
  DialogRun run;
  QTimer::singleShot(0, [&] {
    QWidget* form = QApplication::activeModalWidget();
    if (form == nullptr || form->objectName() != "PolesAtGainForm") return;
    run.rangeText = form->findChild<QLabel*>("RangeLabel")->text();
    auto* edit = form->findChild<QLineEdit*>("GainEdit");
    for (const QString& text : texts) {
      TypeText(edit, text);  // the box's text is selected: typing replaces it
      QTest::keyClick(edit, Qt::Key_Return);
      run.openAfter.push_back(form->isVisible());
    }
    if (form->isVisible()) QTest::keyClick(form, Qt::Key_Escape);
  });
  QTest::keyClick(&d.Window(), Qt::Key_G, Qt::ControlModifier);
  return run;
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The pole lines of the listing, after its heading "    REAL        IMAG".
std::vector<std::string> PoleLines(const std::vector<std::string>& listing) {
  const auto heading = std::find(listing.begin(), listing.end(), "    REAL        IMAG");
  if (heading == listing.end()) return {};
  std::vector<std::string> lines;
  for (auto line = heading + 1; line != listing.end() && !line->empty(); ++line) {
    lines.push_back(*line);
  }
  return lines;
}

// The columns of a response data file: one row of numbers per line.
std::vector<std::vector<double>> DataRows(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  std::vector<std::vector<double>> rows;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    std::vector<double> row;
    for (const QByteArray& field : line.trimmed().split('\t')) row.push_back(field.toDouble());
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

class ExactGainTest : public QObject {
  Q_OBJECT

 private slots:
  void typedGainShowsTheExactClosedLoop_data() {
    QTest::addColumn<QString>("numerator");
    QTest::addColumn<QString>("denominator");
    QTest::addColumn<QString>("minGain");
    QTest::addColumn<QString>("maxGain");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("gain");
    QTest::addColumn<std::vector<Complex>>("poles");  // worked by hand
    QTest::newRow("the ultimate gain of K/(s(s+1)(s+2))")
        << "1" << ThirdOrder << "0"
        << "10"
        << "6" << 6.0 << std::vector<Complex>{{0.0, Root2}, {0.0, -Root2}, {-3.0, 0.0}};
    // s² + 4s + 4 = (s + 2)²: the double pole is listed twice, exactly.
    QTest::newRow("the breakaway gain of K/(s(s+4)), blanks around it")
        << "1"
        << "1 4 0"
        << "0"
        << "20"
        << "  4 " << 4.0 << std::vector<Complex>{{-2.0, 0.0}, {-2.0, 0.0}};
    // s² + 4s - 5 = (s + 5)(s - 1), typed with a typographic minus sign.
    QTest::newRow("a negative range")
        << "1"
        << "1 4 0"
        << "-10"
        << "0"
        << "\u22125" << -5.0 << std::vector<Complex>{{1.0, 0.0}, {-5.0, 0.0}};
    // (s + 1) + K(s + 2) over the monic copies: the pole -(1 + 2K)/(1 + K), at infinity for
    // K = -1 and at -7/4 for K = 3.
    QTest::newRow("equal orders, the degenerate gain")
        << "1 2"
        << "1 1"
        << "-2"
        << "0"
        << "-1" << -1.0 << std::vector<Complex>{vireo::PoleAtInfinity};
    QTest::newRow("equal orders, a gain between steps, written with an exponent")
        << "2 4"
        << "1 1"
        << "0"
        << "10"
        << "3e0" << 3.0 << std::vector<Complex>{{-1.75, 0.0}};
    // A function typed in s: the gain multiplies the monic function, (s + 2)/(s(s + 4)):
    // s² + (4 + K)s + 2K at K = 2 is s² + 6s + 4, poles -3 ± √5.
    QTest::newRow("a function written in s")
        << "(s+2)"
        << "s(s+4)"
        << "0"
        << "50"
        << "2" << 2.0
        << std::vector<Complex>{{-3.0 + std::sqrt(5.0), 0.0}, {-3.0 - std::sqrt(5.0), 0.0}};
  }

  void typedGainShowsTheExactClosedLoop() {
    QFETCH(QString, numerator);
    QFETCH(QString, denominator);
    QFETCH(QString, minGain);
    QFETCH(QString, maxGain);
    QFETCH(QString, typed);
    QFETCH(double, gain);
    QFETCH(std::vector<Complex>, poles);
    MainWindowDriver d;
    d.Calculate(numerator, denominator, minGain, maxGain);
    QVERIFY(d.Action("PolesAtGainMenu")->isEnabled());
    const DialogRun run = EnterGains(d, {typed});
    QCOMPARE(run.openAfter, std::vector<bool>{false});
    QCOMPARE(d.boxes.Count(), std::size_t(0));

    const std::vector<std::string> listing = d.Listing();
    QCOMPARE(listing[3], vireo::testing::GainLine(gain));
    QCOMPARE(listing[4], std::string(" EXACT GAIN:"));
    QCOMPARE(std::stod(listing[5]), gain);
    std::vector<std::string> expected;
    int atInfinity = 0;
    for (const Complex& pole : poles) {
      if (vireo::IsPoleAtInfinity(pole)) {
        ++atInfinity;
      } else {
        expected.push_back(vireo::testing::PointLine(pole));
      }
    }
    if (atInfinity > 0) expected.push_back(" 1 POLE AT INFINITY");
    QCOMPARE(Sorted(PoleLines(listing)), Sorted(expected));

    // The squares stand over the poles, and the thumb on the step of the nearest gain.
    const ExpectedLocus locus(numerator.toStdString(), denominator.toStdString(),
                              minGain.toStdString(), maxGain.toStdString());
    QCOMPARE(d.Visible(), locus.AtPoles(poles));
    int nearest = 0;
    for (int step = 1; step <= locus.LastStep(); ++step) {
      if (std::fabs(locus.GainOfStep(step) - gain) < std::fabs(locus.GainOfStep(nearest) - gain)) {
        nearest = step;
      }
    }
    QCOMPARE(d.SelectedStep(), nearest);
    QCOMPARE(d.Button("StepBitBtn")->isEnabled(), true);
  }

  // Text that is no gain of the range gets a box, and the dialog stays open for the next
  // try; Esc leaves the selection as it was.
  void whatIsNoGainOfTheRangeIsRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("above the range") << "10.5"
                                     << "GAIN OUTSIDE THE GAIN LIMITS";
    QTest::newRow("below the range") << "-0.001"
                                     << "GAIN OUTSIDE THE GAIN LIMITS";
    QTest::newRow("beyond the doubles") << "1e999"
                                        << "GAIN OUTSIDE THE GAIN LIMITS";
    QTest::newRow("a decimal comma") << "2,5"
                                     << "INVALID GAIN";
    QTest::newRow("two numbers") << "2 3"
                                 << "INVALID GAIN";
    QTest::newRow("a letter after it") << "6k"
                                       << "INVALID GAIN";
    QTest::newRow("nan") << "nan"
                         << "INVALID GAIN";
    QTest::newRow("nothing") << ""
                             << "INVALID GAIN";
  }

  void whatIsNoGainOfTheRangeIsRefused() {
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    MainWindowDriver d;
    d.Calculate("1", ThirdOrder, "0", "10");
    d.SelectStep(12);
    const std::vector<std::string> before = d.Listing();
    // Deleting first: an empty text is typed as nothing over the selected one.
    const DialogRun run = EnterGains(d, {typed.isEmpty() ? QString("\b") : typed});
    QCOMPARE(run.rangeText.contains("from K = 0 to K = 10"), true);
    QCOMPARE(run.openAfter, std::vector<bool>{true});
    QCOMPARE(d.boxes.Count(), std::size_t(1));
    QCOMPARE(d.boxes.Last().caption, caption.toStdString());
    if (caption.startsWith("GAIN OUTSIDE")) {
      QVERIFY2(d.boxes.Last().text.find("from K = 0 to K = 10") != std::string::npos,
               d.boxes.Last().text.c_str());
    }
    QCOMPARE(d.Listing(), before);
    QCOMPARE(d.SelectedStep(), 12);
  }

  // A mended text after a refusal is taken; the box then holds the gain selected.
  void aMendedEntryIsTaken() {
    MainWindowDriver d;
    d.Calculate("1", ThirdOrder, "0", "10");
    const DialogRun run = EnterGains(d, {"60", "6"});
    QCOMPARE(run.openAfter, (std::vector<bool>{true, false}));
    QCOMPARE(std::stod(d.Listing()[5]), 6.0);
    // Opened again, the box shows the gain now selected.
    QString shown;
    QTimer::singleShot(0, [&] {
      QWidget* form = QApplication::activeModalWidget();
      if (form == nullptr) return;
      shown = form->findChild<QLineEdit*>("GainEdit")->text();
      QTest::keyClick(form, Qt::Key_Escape);
    });
    QApplication::setActiveWindow(&d.Window());
    QTest::keyClick(&d.Window(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(shown, QString("6"));
    QCOMPARE(std::stod(d.Listing()[5]), 6.0);
  }

  // At K = 6 the step response of 6/((s + 3)(s² + 2)) oscillates for ever:
  // y(t) = 1 - (2/11)e^(-3t) - (9/11)cos(√2 t) - (6/(11√2)) sin(√2 t), by partial fractions.
  // At K = 2.5 the closed loop is 2.5/(s³ + 3s² + 2s + 2.5) and the open loop
  // 2.5/(jω(jω + 1)(jω + 2)); the data files hold them at every frequency.
  void responsesAreThoseOfTheExactGain() {
    const InTemporaryFolder folder;
    MainWindowDriver d({"vireo", "/files"});
    d.Calculate("1", ThirdOrder, "0", "10");
    EnterGains(d, {"6"});
    d.Click("StepBitBtn");
    const auto step = DataRows("STEP_RESPONSE.TXT");
    QCOMPARE(step.size(), std::size_t(2001));
    double low = 1e300;
    double high = -1e300;
    for (const auto& row : step) {
      const double t = row[0];
      const double y = 1.0 - 2.0 / 11.0 * std::exp(-3.0 * t) - 9.0 / 11.0 * std::cos(Root2 * t) -
                       6.0 / (11.0 * Root2) * std::sin(Root2 * t);
      // The file writes six digits: t itself is off by up to 5e-6·t, and y moves 1.5 a second
      // at most.
      QVERIFY2(std::fabs(row[1] - y) <= 2e-5 + 1.5 * 5e-6 * t,
               qPrintable(QString("t = %1").arg(t)));
      if (row[2] >= 1500) {
        low = std::min(low, row[1]);
        high = std::max(high, row[1]);
      }
    }
    // The swing of the last quarter is the undamped one, 2·√((9/11)² + (6/(11√2))²).
    QVERIFY(std::fabs((high - low) - 2.0 * std::hypot(9.0 / 11.0, 6.0 / (11.0 * Root2))) < 1e-3);
    d.Click("StepBitBtn");

    EnterGains(d, {"2.5"});
    d.Click("FreqBitBtn");
    for (const auto& row : DataRows("FREQ_RESPONSE.TXT")) {
      const std::complex<double> s(0.0, 2.0 * std::numbers::pi * row[0]);
      const double decibels =
          20.0 * std::log10(std::abs(2.5 / (s * s * s + 3.0 * s * s + 2.0 * s + 2.5)));
      QVERIFY2(std::fabs(row[1] - decibels) <= 1e-4 * std::max(1.0, std::fabs(decibels)),
               qPrintable(QString("f = %1: %2 against %3").arg(row[0]).arg(row[1]).arg(decibels)));
    }
    d.Click("FreqBitBtn");
    d.Click("BodeBitBtn");
    const auto bode = DataRows("BODE_RESPONSE.TXT");
    QVERIFY(!bode.empty());
    for (const auto& row : bode) {
      const std::complex<double> s(0.0, 2.0 * std::numbers::pi * row[0]);
      const double decibels = 20.0 * std::log10(std::abs(2.5 / (s * (s + 1.0) * (s + 2.0))));
      QVERIFY2(std::fabs(row[1] - decibels) <= 1e-4 * std::max(1.0, std::fabs(decibels)),
               qPrintable(QString("f = %1").arg(row[0])));
    }
    d.Click("BodeBitBtn");
  }

  // A double-click a few pixels from where the locus crosses the imaginary axis selects the
  // crossing's exact gain; further along the branch it selects the branch's own gain.
  void doubleClickBesideTheCrossingSelectsTheUltimateGain() {
    MainWindowDriver d;
    d.Calculate("1", ThirdOrder, "0", "10");
    const ExpectedLocus locus("1", ThirdOrder, "0", "10");
    const vireo::PixelPoint crossing =
        vireo::PixelOf(locus.Window(), vireo::ZoomState{}, Complex{0.0, Root2});
    for (const QPoint offset : {QPoint(0, 0), QPoint(3, -2), QPoint(-2, 4)}) {
      d.SelectStep(0);
      d.DoubleClickPicture(QPoint(crossing.x, crossing.y) + offset);
      QCOMPARE(d.Listing()[4], std::string(" EXACT GAIN:"));
      QCOMPARE(d.Listing()[5], std::string(" 6"));
      QCOMPARE(Sorted(PoleLines(d.Listing())), Sorted({vireo::testing::PointLine({0.0, Root2}),
                                                       vireo::testing::PointLine({0.0, -Root2}),
                                                       vireo::testing::PointLine({-3.0, 0.0})}));
    }
    d.DoubleClickPicture(QPoint(crossing.x, crossing.y) + QPoint(-12, 30));
    QVERIFY(std::stod(d.Listing()[5]) < 6.0);
    QCOMPARE(d.boxes.Count(), std::size_t(0));
  }

  // A desktop that writes a decimal comma changes nothing: the gain is written with a point
  // as every number of the window is, and "2,5" is refused as it is under C.
  void aCommaDecimalDesktopReadsTheGainAlike() {
    const auto listingAt = [](const QString& typed) {
      MainWindowDriver d;
      d.Calculate("1", ThirdOrder, "0", "10");
      EnterGains(d, {typed});
      return std::make_pair(d.Listing(), d.boxes.Count());
    };
    const auto c = listingAt("2.5");
    QVERIFY(std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr);
    QLocale::setDefault(QLocale(QLocale::German));
    const auto german = listingAt("2.5");
    const auto comma = listingAt("2,5");
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    QCOMPARE(c.second, std::size_t(0));
    QCOMPARE(std::stod(c.first[5]), 2.5);
    QCOMPARE(german, c);
    QCOMPARE(comma.second, std::size_t(1));
  }

  // The dialog's texts fit it at the resolution the test runs at (ctest runs it at 96, 120
  // and 144 dpi), with the longest range text it can show.
  void theDialogFitsItsTexts() {
    MainWindowDriver d;
    d.Calculate("1", ThirdOrder, "-98765.43210987654", "-0.00012345678901234567");
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    std::vector<std::string> faults = {"the dialog did not open"};
    QTimer::singleShot(0, [&] {
      QWidget* form = QApplication::activeModalWidget();
      if (form == nullptr) return;
      faults = vireo::testing::LayoutFaults(form);
      QTest::keyClick(form, Qt::Key_Escape);
    });
    QTest::keyClick(&d.Window(), Qt::Key_G, Qt::ControlModifier);
    QVERIFY2(faults.empty(), faults.empty() ? "" : faults.front().c_str());
  }

  // While a response is shown the item is out of reach; on return it is back.
  void noGainIsTypedWhileAResponseIsShown() {
    MainWindowDriver d;
    QVERIFY(!d.Action("PolesAtGainMenu")->isEnabled());  // no locus yet
    d.Calculate("1", ThirdOrder, "0", "10");
    d.SelectStep(20);
    d.Click("StepBitBtn");
    QVERIFY(!d.MenuEnabled("AnalysisMenu"));
    const DialogRun run = EnterGains(d, {"6"});
    QVERIFY(run.openAfter.empty());
    d.Click("StepBitBtn");
    QVERIFY(d.MenuEnabled("AnalysisMenu"));
  }
};

QTEST_MAIN(ExactGainTest)
#include "exact_gain_test.moc"
