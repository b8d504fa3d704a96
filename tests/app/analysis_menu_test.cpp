// The Analysis menu: when Locus Properties can be opened, and the figures its dialog shows
// for loops whose answers are worked out here by hand.

#include <QClipboard>
#include <QDialog>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "app/main_window_driver.h"

using vireo::testing::MainWindowDriver;

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// Opens Locus Properties from the menu, presses Copy All, then OK: the text copied, and the
// caption of the dialog that was up. Empty when no dialog opened.
struct Opened {
  QString caption;
  QString copied;
  QString shown;
};
Opened OpenLocusProperties(MainWindowDriver& window) {
  Opened opened;
  QTimer::singleShot(0, [&opened] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    opened.caption = dialog->windowTitle();
    opened.shown = dialog->findChild<QTextEdit*>("LocusPropertiesRichEdit")->toPlainText();
    QApplication::clipboard()->clear();
    QTest::mouseClick(dialog->findChild<QPushButton*>("CopyAllButton"), Qt::LeftButton);
    opened.copied = QApplication::clipboard()->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
  });
  window.Trigger("LocusPropertiesMenu");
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

const char* const Crossing = "^  K = .* rad/s";
const char* const AtTheOrigin = "^  K = .*: a real pole at the origin";
const char* const Stable = "^  Stable for ";

}  // namespace

class AnalysisMenuTest : public QObject {
  Q_OBJECT

 private slots:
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
};

QTEST_MAIN(AnalysisMenuTest)
#include "analysis_menu_test.moc"
