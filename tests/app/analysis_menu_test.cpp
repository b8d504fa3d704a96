// The Analysis menu: when Locus Properties can be opened, and the figures its dialog shows
// for loops whose answers are worked out here by hand.

#include <QClipboard>
#include <QDialog>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <clocale>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "analysis/dialog/text_lines.h"
#include "app/expected_locus.h"
#include "app/main_window_driver.h"

using vireo::testing::ClickLine;
using vireo::testing::DoubleClickLine;
using vireo::testing::ExpectedLocus;
using vireo::testing::GainLine;
using vireo::testing::MainWindowDriver;

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// The Locus Properties dialog of the window while it is up, or none.
QDialog* ShownDialog(MainWindowDriver& window) {
  auto* dialog = window.Window().findChild<QDialog*>("LocusPropertiesForm");
  return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}
QTextEdit* DialogText(MainWindowDriver& window) {
  return ShownDialog(window)->findChild<QTextEdit*>("LocusPropertiesRichEdit");
}

// Opens Locus Properties from the menu, presses Copy All, then OK: the text copied, and the
// caption of the dialog that was up. Empty when no dialog opened.
struct Opened {
  QString caption;
  QString copied;
  QString shown;
};
Opened OpenLocusProperties(MainWindowDriver& window) {
  Opened opened;
  window.Trigger("LocusPropertiesMenu");
  QDialog* dialog = ShownDialog(window);
  if (dialog == nullptr) return opened;
  opened.caption = dialog->windowTitle();
  opened.shown = DialogText(window)->toPlainText();
  QApplication::clipboard()->clear();
  QTest::mouseClick(dialog->findChild<QPushButton*>("CopyAllButton"), Qt::LeftButton);
  opened.copied = QApplication::clipboard()->text();
  QTest::mouseClick(dialog->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
  return opened;
}

// The numbers of every line that matches `pattern`, in order ("j1.5" gives 1.5).
std::vector<std::vector<double>> NumbersOfLines(const QString& text, const QString& pattern) {
  static const QRegularExpression number(R"([-+]?\d+(\.\d+)?([eE][-+]?\d+)?)");
  std::vector<std::vector<double>> lines;
  for (const QString& line : text.split('\n')) {
    if (!QRegularExpression(pattern).match(line).hasMatch()) continue;
    std::vector<double> values;
    for (const auto& m : number.globalMatch(line)) values.push_back(m.captured().toDouble());
    lines.push_back(values);
  }
  return lines;
}

// The figures carry ten significant digits.
bool Close(double shown, double exact) {
  return std::fabs(shown - exact) <= 1e-9 * std::max(1.0, std::fabs(exact));
}

void VerifyLines(const QString& text, const QString& pattern,
                 const std::vector<std::vector<double>>& expected) {
  const auto lines = NumbersOfLines(text, pattern);
  QVERIFY2(lines.size() == expected.size(), qPrintable(pattern + "\n" + text));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    QVERIFY2(lines[i].size() == expected[i].size(), qPrintable(pattern + "\n" + text));
    for (std::size_t k = 0; k < expected[i].size(); ++k) {
      QVERIFY2(Close(lines[i][k], expected[i][k]), qPrintable(QString("%1: %2 shown, %3 exact\n%4")
                                                                  .arg(pattern)
                                                                  .arg(lines[i][k], 0, 'g', 17)
                                                                  .arg(expected[i][k], 0, 'g', 17)
                                                                  .arg(text)));
    }
  }
}

bool PropertiesAvailable(const MainWindowDriver& window) {
  return window.MenuEnabled("AnalysisMenu") && window.Action("LocusPropertiesMenu")->isEnabled();
}

QPushButton* SelectGainButton(MainWindowDriver& window) {
  return ShownDialog(window)->findChild<QPushButton*>("SelectGainButton");
}

// The gain line of the listing, or an empty one when the listing has none.
std::string ListedGainLine(const MainWindowDriver& window) {
  for (const std::string& line : window.Listing()) {
    if (line.starts_with("    GAIN = ")) return line;
  }
  return {};
}

// The gain selected exactly, as the listing writes it in full under its rounded line.
double ListedExactGain(const MainWindowDriver& window) {
  const std::vector<std::string> listing = window.Listing();
  const auto line = std::find(listing.begin(), listing.end(), " EXACT GAIN:");
  if (line == listing.end() || line + 1 == listing.end()) return std::nan("");
  return std::stod(*(line + 1));
}

// K/(s(s + 1)(s + 2)): by the Routh array a pair crosses at K = 3·2 = 6; dK/ds = 0 at
// s = -1 + 1/√3, where K = 2/(3√3).
const char* const ThreeIntegrating = "1 3 2 0";
const double BreakawayGain = 2.0 / (3.0 * std::sqrt(3.0));
// 1/(s² + 4s + 8)²: (8 - ω² + 4jω)² = -K needs ω² = 8, and then K = (4√8)² = 128.
const char* const DoubleComplexPair = "1 8 32 64 64";

// Sets the C library's and Qt's locale; false when the system lacks the C library's one.
bool UseLocale(const char* name, const QLocale& qtLocale) {
  if (std::setlocale(LC_ALL, name) == nullptr) return false;
  QLocale::setDefault(qtLocale);
  return true;
}

const char* const Crossing = "^  K = .* rad/s";
const char* const AtTheOrigin = "^  K = .*: a real pole at the origin";
const char* const Stable = "^  Stable for ";

}  // namespace

class AnalysisMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
  }

  void theItemFollowsTheLocusOnScreen() {
    MainWindowDriver window;
    QCOMPARE(window.Menu("AnalysisMenu")->title(), QString("&Analysis"));
    QCOMPARE(window.Action("LocusPropertiesMenu")->text(), QString::fromUtf8("Locus &Properties…"));
    QVERIFY(window.MenuEnabled("AnalysisMenu"));
    QVERIFY(!PropertiesAvailable(window));  // nothing calculated yet
    QCOMPARE(OpenLocusProperties(window).caption, QString());

    window.Click("CalcBitBtn");
    QVERIFY(PropertiesAvailable(window));
    QCOMPARE(OpenLocusProperties(window).caption, QString("Locus Properties"));

    // A display mode locks the menu, as it locks the Examples menu.
    window.SelectStep(30);
    window.Click("StepBitBtn");
    QVERIFY(!window.MenuEnabled("AnalysisMenu"));
    QCOMPARE(OpenLocusProperties(window).caption, QString());
    window.Click("BodeBitBtn");
    QVERIFY(!window.MenuEnabled("AnalysisMenu"));
    window.Click("BodeBitBtn");
    QVERIFY(PropertiesAvailable(window));

    // A refused calculation leaves no locus on screen to examine.
    window.Click("UltraFineRadioButton");
    window.Calculate("1", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1");
    QCOMPARE(window.boxes.Last().caption, std::string("ERROR 3006"));
    QVERIFY(!PropertiesAvailable(window));
    window.Click("NormalDensityRadioButton");
    window.Calculate("1 20", "1 0.1 5");
    QVERIFY(PropertiesAvailable(window));
    window.Calculate("1 20", "x");
    QVERIFY(!PropertiesAvailable(window));
    window.Trigger("MenuDisableComments");
    window.Trigger("MenuExample4");
    QVERIFY(PropertiesAvailable(window));
  }

  // A loop whose sweep succeeds but whose crossing condition cannot be solved (the
  // coefficient 1e200·1e200 of Im[D(jω)·conj N(jω)] has no double): a box says why, and no
  // dialog shows figures from part of the roots.
  // (s + A)/(s³ + A·s² + A·s + 1), A the double nearest 1e200: conditions whose coefficients
  // lie beyond the doubles are decided exactly, with no box. Routh-Hurwitz by hand:
  // A(A + K) - (1 + A·K) = A² - 1 > 0, stable for every K >= 0.
  void conditionsBeyondTheDoublesOpenWithoutABox() {
    MainWindowDriver window;
    window.Calculate("1 1e200", "1 1e200 1e200 1");
    QVERIFY(PropertiesAvailable(window));
    const std::size_t before = window.boxes.Count();
    const Opened opened = OpenLocusProperties(window);
    QCOMPARE(opened.caption, QString("Locus Properties"));
    QCOMPARE(window.boxes.Count(), before);
    QVERIFY2(opened.shown.contains("Stable for every gain in the range."),
             qPrintable(opened.shown));
  }

  // Copy All puts the text shown on the clipboard; the loop of the last calculation heads it.
  void copyAllCopiesTheText() {
    MainWindowDriver window;
    window.Calculate("2", "4 12 8 0", "0", "200");
    const Opened opened = OpenLocusProperties(window);
    QVERIFY(!opened.shown.isEmpty());
    QCOMPARE(opened.copied, opened.shown);
    // The working copies are monic: 2/(4s^3 + 12s^2 + 8s) becomes 1/(s^3 + 3s^2 + 2s).
    QVERIFY2(opened.shown.contains("\n    N(s): 1\n"), qPrintable(opened.shown));
    QVERIFY2(opened.shown.contains("\n    D(s): 1 3 2 0\n"), qPrintable(opened.shown));
    QVERIFY2(opened.shown.contains("Gains from K = 0 to K = 200 (negative feedback)."),
             qPrintable(opened.shown));
  }

  // s^3 + 3s^2 + 2s + K: by the Routh array a pair crosses at K = 3·2 = 6, ω² = 2.
  void threeIntegratingPoles() {
    MainWindowDriver window;
    window.Calculate("1", "1 3 2 0", "0", "100");
    const QString text = OpenLocusProperties(window).copied;
    VerifyLines(text, Crossing, {{6.0, std::sqrt(2.0), std::sqrt(2.0) / TwoPi}});
    VerifyLines(text, AtTheOrigin, {{0.0, 0.0}});
    VerifyLines(text, Stable, {{0.0, 6.0}});
    QVERIFY(text.contains("  Stable for 0 < K < 6\n"));
    QVERIFY(text.contains(
        "  K = 6: s = \u00B1j\u03C9 with \u03C9 = 1.414213562 rad/s (0.225079079 Hz)\n"));
    // Asymptotes: three, centred on (0 - 1 - 2)/3, at 60°, 180° and 300°.
    VerifyLines(text, "^  Number:", {{3}});
    VerifyLines(text, "^  Centroid:", {{-1.0}});
    VerifyLines(text, "^  Angles:", {{60.0, 180.0, 300.0}});
    // dK/ds = -(3s^2 + 6s + 2) = 0 at s = -1 + 1/√3, where K = 2/(3√3).
    VerifyLines(text, "^  Breakaway at",
                {{-1.0 + 1.0 / std::sqrt(3.0), 2.0 / (3.0 * std::sqrt(3.0))}});
  }

  // Example 5: s^4 + 3.5s^3 + 6s^2 + (K - 4)s + 0.21K. The Routh array's first column stays
  // positive for K^2 - 26.4275K + 100 < 0, whose roots are where the pair crosses.
  void example5() {
    MainWindowDriver window;
    window.Trigger("MenuDisableComments");
    window.Trigger("MenuExample5");
    const double b = 26.4275;
    const double k1 = (b - std::sqrt(b * b - 400.0)) / 2.0;
    const double k2 = (b + std::sqrt(b * b - 400.0)) / 2.0;
    const auto omega = [](double k) { return std::sqrt(0.21 * k * 3.5 / (25.0 - k)); };
    const QString text = OpenLocusProperties(window).copied;
    VerifyLines(text, Stable, {{k1, k2}});
    VerifyLines(text, Crossing,
                {{k1, omega(k1), omega(k1) / TwoPi}, {k2, omega(k2), omega(k2) / TwoPi}});
    VerifyLines(text, AtTheOrigin, {{0.0, 0.0}});
  }

  // Example 6A: D(0) + K·N(0) = 16524 - 6600K, so a real pole passes the origin at
  // K = 16524/6600, where the stable gains from 0 end.
  void example6A() {
    MainWindowDriver window;
    window.Trigger("MenuDisableComments");
    window.Trigger("MenuExample6A1");
    const QString text = OpenLocusProperties(window).copied;
    VerifyLines(text, AtTheOrigin, {{16524.0 / 6600.0, 0.0}});
    VerifyLines(text, Stable, {{0.0, 16524.0 / 6600.0}});
    QVERIFY2(text.contains("Stable for 0 \u2264 K < 2.503636364\n"), qPrintable(text));
    QVERIFY(text.contains("(negative feedback)"));
  }

  // Example 6B, the same loop for negative gains: a pair crosses at K = -1.9111652533.
  void example6B() {
    MainWindowDriver window;
    window.Trigger("MenuDisableComments");
    window.Trigger("MenuExample6B1");
    const QString text = OpenLocusProperties(window).copied;
    const auto crossings = NumbersOfLines(text, Crossing);
    QCOMPARE(crossings.size(), std::size_t(1));
    QVERIFY2(Close(crossings[0][0], -1.9111652533), qPrintable(text));
    VerifyLines(text, Stable, {{-1.9111652533, 0.0}});
    QVERIFY2(text.contains("\u2264 0\n"), qPrintable(text));  // K = 0 itself is stable
    QVERIFY(text.contains("(positive feedback)"));
    // Five poles, four zeros: one asymptote, along the positive real axis for K < 0.
    VerifyLines(text, "^  Angles:", {{0.0}});
  }

  // (s + 2)/(s^2 + 2s + 2): by the angle condition the branches leave -1 ± j at
  // ±(180° - ∠(2j) + ∠(1 ± j)) = ±135°; the loop is stable for every K > -1.
  void departureAngles() {
    MainWindowDriver window;
    window.Calculate("1 2", "1 2 2", "0", "100");
    const std::complex<double> p(-1.0, 1.0);
    const double degrees = 180.0 / std::numbers::pi;
    const double departure = 180.0 - std::arg(p - std::conj(p)) * degrees +
                             std::arg(p - std::complex<double>(-2.0)) * degrees;
    const QString text = OpenLocusProperties(window).copied;
    VerifyLines(text, "^  From ", {{-1.0, 1.0, departure}, {-1.0, 1.0, -departure}});
    QVERIFY2(text.contains("  From -1 + j1: 135\n"), qPrintable(text));
    QVERIFY(text.contains("  Stable for every gain in the range.\n"));
    QVERIFY(text.endsWith("No complex zeros."));
  }

  // The dialog stays up beside the window: the user walks the gains with the keys while
  // reading it, and a second opening brings up the same dialog.
  void theDialogStaysOpenBesideTheWindow() {
    MainWindowDriver window;
    window.Calculate("1", ThreeIntegrating, "0", "100");
    const ExpectedLocus expected("1", ThreeIntegrating, "0", "100");
    window.Trigger("LocusPropertiesMenu");
    QDialog* dialog = ShownDialog(window);
    QVERIFY(dialog != nullptr);
    QVERIFY(!dialog->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    vireo::ScrollBar* bar = window.GainScrollBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, {bar->width() / 2, bar->height() / 2});
    const int clicked = window.SelectedStep();
    QVERIFY(clicked > 0);
    QTest::keyClick(window.Window().windowHandle(), Qt::Key_Up);
    QCOMPARE(window.SelectedStep(), clicked + 1);
    QCOMPARE(window.Listing(), expected.ListingAtStep(clicked + 1));
    QCOMPARE(ShownDialog(window), dialog);

    const QString text = DialogText(window)->toPlainText();
    window.Trigger("LocusPropertiesMenu");
    QCOMPARE(ShownDialog(window), dialog);
    QCOMPARE(window.Window().findChildren<QDialog*>("LocusPropertiesForm").size(), 1);
    QCOMPARE(DialogText(window)->toPlainText(), text);
  }

  // A double-click on the crossing, or Select Gain on the breakaway line, selects that gain
  // in the window; the dialog stays up.
  void aLineOfTheDialogSelectsItsGain() {
    MainWindowDriver window;
    window.Calculate("1", ThreeIntegrating, "0", "100");
    window.Trigger("LocusPropertiesMenu");
    QTextEdit* text = DialogText(window);
    const std::string before = ListedGainLine(window);

    DoubleClickLine(text, "  K = 6: ");
    QCOMPARE(ListedGainLine(window), GainLine(6.0));
    QCOMPARE(ListedExactGain(window), 6.0);
    QVERIFY(ListedGainLine(window) != before);

    QPushButton* select = SelectGainButton(window);
    ClickLine(text, "  Centroid:");
    QVERIFY(!select->isEnabled());
    ClickLine(text, "  Breakaway at ");
    QVERIFY(select->isEnabled());
    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(ListedGainLine(window), GainLine(BreakawayGain));
    QVERIFY(std::fabs(ListedExactGain(window) - BreakawayGain) <= 1e-15 * BreakawayGain);
    QVERIFY(ShownDialog(window) != nullptr);
  }

  // An open dialog follows the locus on screen: a new calculation gives it its figures;
  // while there is none on screen (a refused calculation) or a display mode locks the menu,
  // its gains cannot be selected; the text then stays that of the last calculation.
  void theOpenDialogFollowsTheCalculations() {
    MainWindowDriver window;
    window.Calculate("1", ThreeIntegrating, "0", "100");
    window.Trigger("LocusPropertiesMenu");
    QDialog* dialog = ShownDialog(window);
    QTextEdit* text = DialogText(window);
    QSignalSpy selected(dialog, SIGNAL(GainSelected(double)));

    window.Calculate("1", DoubleComplexPair, "0", "200");
    QCOMPARE(ShownDialog(window), dialog);
    QVERIFY2(text->toPlainText().contains("\n    D(s): 1 8 32 64 64\n"),
             qPrintable(text->toPlainText()));
    QVERIFY(!text->toPlainText().contains("K = 6:"));
    DoubleClickLine(text, "  K = 128: ");
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toDouble(), 128.0);
    QCOMPARE(ListedGainLine(window), GainLine(128.0));
    QCOMPARE(ListedExactGain(window), 128.0);

    const QString shown = text->toPlainText();
    window.Calculate("1", "");  // no denominator
    QCOMPARE(window.boxes.Last().caption, std::string("ERROR 2002"));
    QCOMPARE(ShownDialog(window), dialog);
    QCOMPARE(text->toPlainText(), shown);
    ClickLine(text, "  K = 128: ");
    QVERIFY(!SelectGainButton(window)->isEnabled());
    DoubleClickLine(text, "  K = 128: ");
    QCOMPARE(selected.count(), 1);

    window.Calculate("1", DoubleComplexPair, "0", "200");
    ClickLine(text, "  K = 128: ");
    QVERIFY(SelectGainButton(window)->isEnabled());
    window.SelectStep(30);
    window.Click("StepBitBtn");
    QVERIFY(!SelectGainButton(window)->isEnabled());
    DoubleClickLine(text, "  K = 128: ");
    QCOMPARE(selected.count(), 1);
    window.Click("StepBitBtn");
    ClickLine(text, "  K = 128: ");
    QVERIFY(SelectGainButton(window)->isEnabled());
  }

  // A desktop that writes a decimal comma changes neither the figures nor the gain selected.
  void commaDecimalDesktopSelectsTheSameGain() {
    const std::string listed = GainLine(6.0);
    QVERIFY2(UseLocale("de_DE.UTF-8", QLocale(QLocale::German)),
             "the locale de_DE.UTF-8 is not installed (scripts/install-deps makes it)");
    QCOMPARE(QLocale().toString(0.5), QString("0,5"));
    MainWindowDriver window;
    window.Calculate("1", ThreeIntegrating, "0", "100");
    window.Trigger("LocusPropertiesMenu");
    QSignalSpy selected(ShownDialog(window), SIGNAL(GainSelected(double)));
    DoubleClickLine(DialogText(window),
                    "  K = 6: s = \u00B1j\u03C9 with \u03C9 = 1.414213562 rad/s");
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toDouble(), 6.0);
    QCOMPARE(ListedGainLine(window), listed);
  }
};

QTEST_MAIN(AnalysisMenuTest)
#include "analysis_menu_test.moc"
