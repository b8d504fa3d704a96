// Design > Requirements as the user states them: the listing of a selected gain says whether
// its poles meet them and sets the step response's figures beside the second-order estimate.
// The gains that meet them for the default function are worked here by hand.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/dialog/text_lines.h"
#include "app/expected_locus.h"
#include "app/main_window_driver.h"

using vireo::testing::ExpectedLocus;
using vireo::testing::MainWindowDriver;

namespace {

// (s + 20)/(s² + 0.1s + 5): D + K·N = s² + (0.1 + K)s + 5 + 20K. While the poles are a pair,
// their real part is -(0.1 + K)/2 and ζ = (0.1 + K)/(2√(5 + 20K)).
// - Settling within 2 % in 4 s: (0.1 + K)/2 ≥ ln(50)/4, K ≥ ln(50)/2 - 0.1 = 1.856.
// - Overshoot 10 %: ζ ≥ z = 0.5912, (0.1 + K)² ≥ 4z²(5 + 20K): K ≥ the larger root.
double OvershootGain() {
  const double l = std::log(0.1);
  const double z = -l / std::sqrt(std::numbers::pi * std::numbers::pi + l * l);
  const double q = 4.0 * z * z;
  // K² + (0.2 - 20q)K + 0.01 - 5q = 0
  const double b = 0.2 - 20.0 * q;
  const double c = 0.01 - 5.0 * q;
  return (-b + std::sqrt(b * b - 4.0 * c)) / 2.0;
}

// Fills the dialog, as the user does: a click on each check box to set, then the value typed.
struct Entry {
  const char* check;
  const char* edit;
  QString text;
};
bool StateRequirements(MainWindowDriver& d, const std::vector<Entry>& entries, bool ok = true) {
  bool opened = false;
  QTimer::singleShot(0, [&] {
    QWidget* form = QApplication::activeModalWidget();
    if (form == nullptr || form->objectName() != "RequirementsForm") return;
    opened = true;
    for (const Entry& e : entries) {
      auto* check = form->findChild<QCheckBox*>(e.check);
      if (!check->isChecked())
        QTest::mouseClick(check, Qt::LeftButton, {}, {6, check->height() / 2});
      auto* edit = form->findChild<QLineEdit*>(e.edit);
      edit->selectAll();
      QTest::keyClicks(edit, e.text);
    }
    QTest::keyClick(form, ok ? Qt::Key_Return : Qt::Key_Escape);
    if (form->isVisible()) QTest::keyClick(form, Qt::Key_Escape);
  });
  d.Trigger("RequirementsMenu");
  return opened;
}

int StepNearGain(const ExpectedLocus& locus, double gain) {
  int step = 0;
  while (step < locus.LastStep() && locus.GainOfStep(step) < gain) ++step;
  return step;
}

std::vector<std::string> Tail(const std::vector<std::string>& listing, const std::string& from) {
  const auto at = std::find(listing.begin(), listing.end(), from);
  return {at, listing.end()};
}

}  // namespace

class RequirementsTest : public QObject {
  Q_OBJECT

 private slots:
  void theListingSaysWhetherAGainMeetsThem() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    const ExpectedLocus locus("1 20", "1 0.1 5", "0", "100");
    const std::vector<std::string> plain = [&] {
      d.SelectStep(StepNearGain(locus, 10.0));
      return d.Listing();
    }();
    QVERIFY(StateRequirements(d, {{"OvershootCheckBox", "OvershootEdit", "10"},
                                  {"SettlingCheckBox", "SettlingEdit", "4"}}));
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    // The listing of the gain selected is brought up to date at once, below its own lines.
    std::vector<std::string> listing = d.Listing();
    QCOMPARE(std::vector<std::string>(listing.begin(), listing.begin() + plain.size()), plain);
    QCOMPARE(listing[plain.size() + 1], std::string(" FAILS: OVERSHOOT"));

    const double overshootGain = OvershootGain();
    const double settlingGain = std::log(50.0) / 2.0 - 0.1;
    QVERIFY(overshootGain > 27.0 && overshootGain < 29.0);
    struct Row {
      double gain;
      const char* verdict;
    };
    for (const Row row :
         {Row{1.0, " FAILS: OVERSHOOT, SETTLING TIME"}, Row{5.0, " FAILS: OVERSHOOT"},
          Row{overshootGain * 1.2, " MEETS ALL REQUIREMENTS"},
          Row{90.0, " MEETS ALL REQUIREMENTS"}}) {
      const int step = StepNearGain(locus, row.gain);
      QVERIFY(std::fabs(locus.GainOfStep(step) - overshootGain) > 1.0);
      QVERIFY(std::fabs(locus.GainOfStep(step) - settlingGain) > 0.1);
      d.SelectStep(step);
      const std::vector<std::string> tail = Tail(d.Listing(), row.verdict);
      QVERIFY2(!tail.empty(), row.verdict);
    }

    // Locus Properties gives the gains that meet both, and its end is selected exactly.
    d.Trigger("LocusPropertiesMenu");
    auto* text = d.Window().findChild<QTextEdit*>("LocusPropertiesRichEdit");
    QVERIFY(text != nullptr);
    const QString shown = text->toPlainText();
    const QString from = QString::fromStdString(vireo::testing::CFormat("%.10G", overshootGain));
    QVERIFY2(shown.contains(QString::fromUtf8("    for %1 \u2264 K \u2264 100").arg(from)),
             qPrintable(shown));
    vireo::testing::DoubleClickLine(text, "      from K = ");
    const std::vector<std::string> atEnd = d.Listing();
    const auto exact = std::find(atEnd.begin(), atEnd.end(), " EXACT GAIN:");
    QVERIFY(exact != atEnd.end());
    QVERIFY(std::fabs(std::stod(*(exact + 1)) - overshootGain) <= 1e-12 * overshootGain);
    QVERIFY(!Tail(atEnd, " MEETS ALL REQUIREMENTS").empty());
  }

  // Stating requirements shades the picture; clearing them gives back the plain locus.
  void theFailingRegionIsShadedWhileThereAreRequirements() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    const ExpectedLocus locus("1 20", "1 0.1 5", "0", "100");
    QCOMPARE(d.Visible(), locus.Clean());
    QVERIFY(StateRequirements(d, {{"OvershootCheckBox", "OvershootEdit", "10"}}));
    const QImage shaded = d.Visible();
    // About -3 + j18 (ζ = 0.16, far below the 0.59 of 10 %): a white pixel of the plain picture
    // there (off its grid lines) is tinted.
    const vireo::PixelPoint p = vireo::PixelOf(locus.Window(), {}, vireo::Complex{-3.0, 18.0});
    int x = p.x;
    while ((locus.Clean().pixel(x, p.y) & 0xFFFFFF) != 0xFFFFFFu && x < p.x + 10) ++x;
    QCOMPARE(locus.Clean().pixel(x, p.y) & 0xFFFFFF, 0xFFFFFFu);
    QVERIFY((shaded.pixel(x, p.y) & 0xFFFFFF) != 0xFFFFFFu);
    QTimer::singleShot(0, [] {
      if (QWidget* form = QApplication::activeModalWidget()) {
        QTest::mouseClick(form->findChild<QWidget*>("ClearAllButton"), Qt::LeftButton);
        QTest::mouseClick(form->findChild<QWidget*>("OkButton"), Qt::LeftButton);
        if (form->isVisible()) QTest::keyClick(form, Qt::Key_Escape);
      }
    });
    d.Trigger("RequirementsMenu");
    QCOMPARE(d.Visible(), locus.Clean());
  }

  // Beside the measured figures, the estimate of the dominant pair: its overshoot is
  // 100·e^(-πσ/ωd) for the pair listed.
  void theEstimateOfThePairStandsBesideTheMeasuredFigures() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    const ExpectedLocus locus("1 20", "1 0.1 5", "0", "100");
    QVERIFY(StateRequirements(d, {{"DampingCheckBox", "DampingEdit", "0.3"}}));
    const int step = StepNearGain(locus, 3.0);
    d.SelectStep(step);
    const std::vector<std::string> tail = Tail(d.Listing(), " STEP  ACTUAL   ESTIMATE");
    QVERIFY(tail.size() >= 4);
    const vireo::Complex pole = locus.PolesOfStep(step)[0];
    const double overshoot = 100.0 * std::exp(-std::numbers::pi * -pole.re / std::fabs(pole.im));
    QVERIFY2(tail[1].starts_with(" OS %  "), tail[1].c_str());
    QVERIFY(tail[1].ends_with(vireo::testing::CFormat("%.5G", overshoot)));
  }

  // K/(s(s + 1)(s + 2)) with ζ ≥ 0.5: the pair reaches the ray at s = -1/3 ± j/√3, where
  // D + K·N = (s² + (2/3)s + 4/9)(s + 7/3), so K = (4/9)(7/3) = 28/27; below it every pole
  // meets it (a pole at the origin at K = 0 is the apex of the sector). Locus Properties
  // gives that end, selecting it lists it as met; a gain just above fails.
  void theEndOfTheGainsThatMeetThemIsSelectedAndMet() {
    MainWindowDriver d;
    d.Calculate("1", "1 3 2 0", "0", "10");
    QVERIFY(StateRequirements(d, {{"DampingCheckBox", "DampingEdit", "0.5"}}));
    d.Trigger("LocusPropertiesMenu");
    auto* dialog = d.Window().findChild<QDialog*>("LocusPropertiesForm");
    QVERIFY(dialog != nullptr && dialog->isVisible());
    auto* text = dialog->findChild<QTextEdit*>("LocusPropertiesRichEdit");
    QVERIFY2(text->toPlainText().contains("REQUIREMENTS"), qPrintable(text->toPlainText()));
    vireo::testing::DoubleClickLine(text, "      to K = ");
    const std::vector<std::string> listing = d.Listing();
    const auto exact = std::find(listing.begin(), listing.end(), " EXACT GAIN:");
    QVERIFY(exact != listing.end());
    QVERIFY(std::fabs(std::stod(*(exact + 1)) - 28.0 / 27.0) <= 1e-15);
    QVERIFY(!Tail(listing, " MEETS ALL REQUIREMENTS").empty());
    // The poles -1/3 ± j/√3 and -7/3.
    QVERIFY(!Tail(listing, vireo::testing::PointLine({-1.0 / 3.0, 1.0 / std::sqrt(3.0)})).empty());

    d.SelectStep(d.SelectedStep() + 1);  // the next step lies above 28/27
    QVERIFY(!Tail(d.Listing(), " FAILS: DAMPING RATIO").empty());
    QCOMPARE(d.boxes.Count(), std::size_t(0));
  }

  // A value out of its range gets a box and the dialog stays; Esc keeps what was stated.
  void aFaultyValueIsRefusedAndCancelKeepsTheOldOnes() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    d.SelectStep(10);
    const std::vector<std::string> plain = d.Listing();
    QVERIFY(StateRequirements(d, {{"FrequencyCheckBox", "FrequencyEdit", "-2"}}));
    QCOMPARE(d.boxes.Count(), std::size_t(1));
    QCOMPARE(d.boxes.Last().caption, std::string("INVALID REQUIREMENT"));
    QCOMPARE(d.Listing(), plain);
    QVERIFY(StateRequirements(d, {{"FrequencyCheckBox", "FrequencyEdit", "2"}}, false));
    QCOMPARE(d.Listing(), plain);
  }
};

QTEST_MAIN(RequirementsTest)
#include "requirements_test.moc"
