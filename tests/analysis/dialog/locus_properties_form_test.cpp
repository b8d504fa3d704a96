// The Locus Properties dialog driven as a user drives it: a double-click on a line, or its
// Select Gain button, hands the line's gain on; lines that wrap hang under their first
// character. The loop is K/(s(s + 1)(s + 2)), whose figures are worked out here by hand.

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <optional>

#include "analysis/dialog/locus_properties_form.h"
#include "analysis/dialog/text_lines.h"
#include "analysis/locus_properties.h"
#include "analysis/properties_text.h"
#include "input/transfer_function.h"
#include "platform/classic_look.h"
#include "platform/design_checks.h"

using namespace vireo;
using vireo::testing::CharacterRect;
using vireo::testing::ClickLine;
using vireo::testing::DoubleClickLine;
using vireo::testing::FirstCharacter;
using vireo::testing::LineStartingWith;
using vireo::testing::PointOnLine;

namespace {

std::vector<TextSection> PropertiesOf(const char* numerator, const char* denominator,
                                      GainRange range) {
  const MonicTransferFunction monic =
      NormaliseTransferFunction(ReadTransferFunction(numerator, denominator).function);
  std::unique_ptr<LocusStore> store;
  CalculationOutcome outcome = CalculateLocus(
      {monic.function, range, PlotDensity::Normal, monic.defaultGain, 574, 422}, store);
  return LocusPropertiesText(*outcome.calculation, AnalyseLocus(*outcome.calculation));
}

// s³ + 3s² + 2s + K: the Routh array puts a pair on the axis at K = 3·2 = 6; a pole is at
// the origin at K = 0; dK/ds = -(3s² + 6s + 2) = 0 at s = -1 + 1/√3, where
// K = -s(s + 1)(s + 2) = -u(u² - 1) with u = 1/√3, that is 2/(3√3).
std::vector<TextSection> ThreeIntegratingPoles() {
  return PropertiesOf("1", "1 3 2 0", {0.0, 100.0});
}
const double BreakawayGain = 2.0 / (3.0 * std::sqrt(3.0));

std::optional<double> Emitted(const QSignalSpy& spy) {
  if (spy.count() != 1) return std::nullopt;
  return spy.at(0).at(0).toDouble();
}

// Exactly equal, but for the breakaway gain worked in double here: within two roundings.
bool SameGain(double shown, double expected) {
  return std::fabs(shown - expected) <= 4e-16 * std::fabs(expected);
}

class Dialog {
 public:
  explicit Dialog(const std::vector<TextSection>& text) {
    form.SetProperties(text);
    form.ShowModeless();
  }
  QTextEdit* Text() const { return form.RichEdit(); }
  void Click(const QString& prefix) { ClickLine(Text(), prefix); }
  void DoubleClick(const QString& prefix) { DoubleClickLine(Text(), prefix); }

  TLocusPropertiesForm form;
  QSignalSpy spy{&form, &TLocusPropertiesForm::GainSelected};
};

}  // namespace

class LocusPropertiesFormTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseClassicLook(*qApp); }  // as the program looks

  void linesAndTheirGains_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("hasGain");
    QTest::addColumn<double>("gain");
    QTest::newRow("crossing") << "  K = 6: s = \u00B1j\u03C9" << true << 6.0;
    QTest::newRow("pole through the origin") << "  K = 0: a real pole at the origin" << true << 0.0;
    QTest::newRow("breakaway") << "  Breakaway at s = -0.42" << true << BreakawayGain;
    QTest::newRow("stable stretch, two gains") << "  Stable for 0 < K < 6" << false << 0.0;
    QTest::newRow("range, two gains") << "  Gains from K = 0 to K = 100" << false << 0.0;
    QTest::newRow("heading") << "IMAGINARY-AXIS CROSSINGS" << false << 0.0;
    QTest::newRow("centroid") << "  Centroid: s = -1" << false << 0.0;
  }

  void doubleClickSelectsTheGainOfTheLine_data() { linesAndTheirGains_data(); }
  void doubleClickSelectsTheGainOfTheLine() {
    QFETCH(QString, line);
    QFETCH(bool, hasGain);
    QFETCH(double, gain);
    Dialog dialog(ThreeIntegratingPoles());
    dialog.DoubleClick(line);
    if (!hasGain) {
      QCOMPARE(dialog.spy.count(), 0);
      return;
    }
    const std::optional<double> emitted = Emitted(dialog.spy);
    QVERIFY2(emitted && SameGain(*emitted, gain),
             qPrintable(QString::number(emitted.value_or(-1.0), 'g', 17)));
    QVERIFY(dialog.form.isVisible());  // selecting leaves the dialog open
  }

  void selectGainTakesTheLineOfTheCursor_data() { linesAndTheirGains_data(); }
  void selectGainTakesTheLineOfTheCursor() {
    QFETCH(QString, line);
    QFETCH(bool, hasGain);
    QFETCH(double, gain);
    Dialog dialog(ThreeIntegratingPoles());
    QPushButton* button = dialog.form.SelectGainButton();
    QVERIFY(!button->isEnabled());  // the cursor starts on the first heading
    dialog.Click(line);
    QCOMPARE(button->isEnabled(), hasGain);
    QTest::mouseClick(button, Qt::LeftButton);
    if (!hasGain) {
      QCOMPARE(dialog.spy.count(), 0);
      return;
    }
    const std::optional<double> emitted = Emitted(dialog.spy);
    QVERIFY(emitted && SameGain(*emitted, gain));
  }

  // The arrow keys walk the lines; the button follows the cursor.
  void theButtonFollowsTheCursorByKey() {
    Dialog dialog(ThreeIntegratingPoles());
    QPushButton* button = dialog.form.SelectGainButton();
    QCOMPARE(button->text(), QString("Select Gain"));
    QCOMPARE(button->geometry(), QRect(130, 468, 75, 25));
    QCOMPARE(button->font(), dialog.form.CopyAllButton()->font());
    QCOMPARE(button->size(), dialog.form.CopyAllButton()->size());
    QCOMPARE(button->y(), dialog.form.OkButton()->y());

    dialog.Click("IMAGINARY-AXIS CROSSINGS");
    QVERIFY(!button->isEnabled());
    QTest::keyClick(dialog.Text(), Qt::Key_Down);  // K = 0
    QVERIFY(button->isEnabled());
    QTest::keyClick(dialog.Text(), Qt::Key_Down);  // K = 6
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(Emitted(dialog.spy), std::optional<double>(6.0));
    dialog.Text()->setFocus();
    QTest::keyClick(dialog.Text(), Qt::Key_Down);  // the empty line after the section
    QVERIFY(!button->isEnabled());
    QTest::keyClick(dialog.Text(), Qt::Key_Up);
    QVERIFY(button->isEnabled());
  }

  // While the main window has no locus to take them, no gain is handed on.
  void selectionCanBeSwitchedOff() {
    Dialog dialog(ThreeIntegratingPoles());
    QPushButton* button = dialog.form.SelectGainButton();
    dialog.Click("  K = 6");
    QVERIFY(button->isEnabled());
    dialog.form.SetGainSelectionEnabled(false);
    QVERIFY(!button->isEnabled());
    dialog.DoubleClick("  K = 6");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(dialog.spy.count(), 0);
    dialog.form.SetGainSelectionEnabled(true);
    QVERIFY(button->isEnabled());
  }

  // New properties replace the old with their own gains, and put the cursor back on the
  // first line, which has none (not carried along to the last, which here has one).
  void newPropertiesReplaceTheGains() {
    Dialog dialog(ThreeIntegratingPoles());
    dialog.Click("  K = 6");
    QVERIFY(dialog.form.SelectGainButton()->isEnabled());
    // 1/(s² + 4s + 8)² crosses where (8 - ω² + 4jω)² = -K: ω² = 8 and K = (4√8)² = 128.
    std::vector<TextSection> text = PropertiesOf("1", "1 8 32 64 64", {0.0, 200.0});
    text.push_back({"LAST", {{"  K = 3: a line of a gain last", 3.0}}});
    dialog.form.SetProperties(text);
    QVERIFY(!dialog.form.SelectGainButton()->isEnabled());
    QCOMPARE(dialog.Text()->textCursor().position(), 0);
    dialog.DoubleClick("  K = 128: s =");
    QCOMPARE(Emitted(dialog.spy), std::optional<double>(128.0));
  }

  // Every line that wraps goes on under its own first character, wherever that is, and the
  // text (the shown and the copied) keeps the blanks that indent it. The resolution of the
  // screen is the one the test was started at.
  void wrappedLinesHangUnderTheirFirstCharacter() {
    if (qEnvironmentVariableIsSet("QT_FONT_DPI")) {
      QCOMPARE(int(std::lround(QApplication::primaryScreen()->logicalDotsPerInch())),
               qEnvironmentVariableIntValue("QT_FONT_DPI"));
    }
    const std::string words(200, 'x');
    std::string sentence;
    for (int i = 0; i < 30; ++i) sentence += "figure" + std::to_string(i) + " ";
    std::vector<TextSection> text = ThreeIntegratingPoles();
    text.push_back({"WIDE LINES",
                    {{sentence, std::nullopt},
                     {"    " + sentence, std::nullopt},
                     {"  K = 1.234567891e-300: " + sentence, 1.0},
                     {"  " + words, std::nullopt}}});
    Dialog dialog(text);
    std::string faults;
    for (const std::string& fault : vireo::testing::LayoutFaults(&dialog.form))
      faults += fault + "\n";
    QVERIFY2(faults.empty(), faults.c_str());

    QString expected;
    for (const TextSection& section : text) {
      if (!expected.isEmpty()) expected += "\n\n";
      expected += QString::fromStdString(section.heading);
      for (const PropertyLine& line : section.lines) {
        expected += "\n" + QString::fromStdString(line.text);
      }
    }
    QCOMPARE(dialog.Text()->toPlainText(), expected);
    QApplication::clipboard()->clear();
    QTest::mouseClick(dialog.form.CopyAllButton(), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), expected);

    int wrapped = 0;
    for (QTextBlock line = dialog.Text()->document()->begin(); line.isValid(); line = line.next()) {
      const int first = FirstCharacter(line);
      if (first < 0) continue;
      PointOnLine(dialog.Text(), line);  // laid out and in view
      const int under = CharacterRect(dialog.Text(), line.position() + first).left();
      QTextLayout* layout = line.layout();
      if (layout->lineCount() > 1) ++wrapped;
      for (int i = 1; i < layout->lineCount(); ++i) {
        const int start = line.position() + layout->lineAt(i).textStart();
        QVERIFY2(CharacterRect(dialog.Text(), start).left() == under,
                 qPrintable(QString("line %1 of \"%2\" starts at %3, its first character at %4")
                                .arg(i)
                                .arg(line.text().left(30))
                                .arg(CharacterRect(dialog.Text(), start).left())
                                .arg(under)));
      }
    }
    // "Every figure below is exact..." and the four wide lines.
    QVERIFY2(wrapped >= 5, qPrintable(QString::number(wrapped)));
    const QTextBlock unindented = LineStartingWith(dialog.Text(), "figure0");
    QVERIFY(
        CharacterRect(dialog.Text(), unindented.position()).left() <
        CharacterRect(dialog.Text(), LineStartingWith(dialog.Text(), "    figure0").position() + 4)
            .left());
  }
};

QTEST_MAIN(LocusPropertiesFormTest)
#include "locus_properties_form_test.moc"
