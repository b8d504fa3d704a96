// The Examples menu as a user picks its items: the comment box first, then the plot.

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "app/example_table.h"
#include "main_window_driver.h"

using vireo::testing::MainWindowDriver;

namespace {

// Listed in the order of the example table: the test uses one index for both arrays, so Items[5]
// must trigger the example at Examples()[5]. The names also serve as the data row names.
const char* const Items[] = {"MenuExample1", "MenuExample2",   "MenuExample3",  "MenuExample4",
                             "MenuExample5", "MenuExample6A1", "MenuExample6B1"};

// Indexed by DensityCode, so the order here must follow the density codes.
const char* const DensityButtons[] = {"UltraFineRadioButton",     "VeryFineRadioButton",
                                      "FineDensityRadioButton",   "NormalDensityRadioButton",
                                      "CoarseDensityRadioButton", "VeryCoarseRadioButton",
                                      "UltraCoarseRadioButton"};

}  // namespace

class ExamplesMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void eachExampleCommentsThenPlots_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < vireo::ExampleCount; ++i) QTest::newRow(Items[i]) << i;
  }
  void eachExampleCommentsThenPlots() {
    QFETCH(int, index);
    const vireo::Example& example = vireo::Examples()[static_cast<std::size_t>(index)];
    MainWindowDriver d;
    // Puts a different plot on screen first, so that there is a picture for the example to keep or
    // clear and to differ from afterwards.
    d.Calculate("1", "1 2 3");
    const QImage before = d.Visible();
    QImage shownBehindTheBox;
    // The hook must be set before the trigger: it captures the picture at the moment the box
    // shows, which is gone once the example has plotted.
    d.boxes.SetOnShow([&](const vireo::MessageBoxCall&) { shownBehindTheBox = d.Visible(); });
    d.Trigger(Items[index]);

    QCOMPARE(d.boxes.Count(), std::size_t(1));
    QCOMPARE(d.boxes.Last().caption, std::string(example.commentCaption));
    QCOMPARE(d.boxes.Last().text, std::string(example.comment));
    QCOMPARE(d.boxes.Last().flags, vireo::MB_INFORMATION);
    // Example 1 keeps the previous plot behind its box; the others clear it first.
    QCOMPARE(shownBehindTheBox == before, !example.clearFirst);

    QCOMPARE(d.Edit("NumEditInput")->text(), QString(example.numerator));
    QCOMPARE(d.Edit("DenEditInput")->text(), QString(example.denominator));
    QCOMPARE(d.Edit("MaxGainEdit")->text(), QString::number(example.maxGain));
    QCOMPARE(d.Edit("MinGainEdit")->text(), QString::number(example.minGain));
    QVERIFY(d.Find<QRadioButton>(DensityButtons[vireo::DensityCode(example.density)])->isChecked());
    QVERIFY(d.GainScrollBar()->isEnabled());
    const QImage plot = d.Visible();
    QVERIFY(plot != before);

    // The input lines hold the example as quoted: Calculate again draws the same plot.
    d.Click("CalcBitBtn");
    QCOMPARE(d.Visible(), plot);
    // Still one box in total: Calculate on the example's own texts adds none.
    QCOMPARE(d.boxes.Count(), std::size_t(1));
  }

  void disableCommentsPlotsAtOnce() {
    MainWindowDriver d;
    d.Trigger("MenuDisableComments");
    QVERIFY(d.Action("MenuDisableComments")->isChecked());
    d.Trigger("MenuExample6B1");
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    // With no box to check, the example's lower gain limit in its input line shows that the item
    // was carried out.
    QCOMPARE(d.Edit("MinGainEdit")->text(), QString("-12"));
    QVERIFY(d.GainScrollBar()->isEnabled());

    // A second trigger turns the setting off again, so the next example shows its box.
    d.Trigger("MenuDisableComments");
    d.Trigger("MenuExample1");
    QCOMPARE(d.boxes.Count(), std::size_t(1));
  }
};

QTEST_MAIN(ExamplesMenuTest)
#include "examples_menu_test.moc"
