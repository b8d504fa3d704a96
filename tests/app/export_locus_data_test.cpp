// File > Export Locus Data as a user picks it, by the keyboard: the file holds what
// `vireo-cli locus --as-window` prints for the same loop, range and density.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>

#include "app/main_window_driver.h"
#include "cli/cli_run.h"
#include "platform/file_dialog.h"
#include "support/comma_desktop.h"

using vireo::testing::MainWindowDriver;

namespace {

// Runs the command line in-process and returns its standard output. On a non-zero status it
// returns the status and error text instead, so a comparison with the exported file fails with the
// reason in view.
std::string CliLocus(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = vireo::cli::RunCli(arguments, out, err);
  return status == 0 ? out.str() : "exit " + std::to_string(status) + ": " + err.str();
}

// A file that cannot be opened gives a marker text rather than an empty string, so it can't be
// mistaken for an empty export.
std::string FileText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(no file)";
  return file.readAll().toStdString();
}

// Alt+F opens the File menu, L picks its item, as a user types them.
void PickExportByKeys(MainWindowDriver& d) {
  // Qt matches Alt+F against the active window, so the main window is activated first, also after
  // another dialog has had the focus.
  QApplication::setActiveWindow(&d.Window());
  QTest::keyClick(&d.Window(), Qt::Key_F, Qt::AltModifier);
  QWidget* menu = QApplication::activePopupWidget();
  // A failed QVERIFY returns from this helper only; the calling test runs on with the failure
  // recorded.
  QVERIFY(menu != nullptr);
  QTest::keyClick(menu, Qt::Key_L);
  // A disabled item leaves the menu open after L. Closing it lets the next call start without a
  // popup.
  if (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->close();
}

// The compensator's dialog from the Design menu: a real zero and a real pole typed in.
void SetLeadCompensator(MainWindowDriver& d, const QString& zero, const QString& pole) {
  // Adds each element with the dialog's button, then types its value into the table as a user
  // would. The dialog is looked up after the trigger and is hidden at the end, so that the main
  // window can take the keys that follow.
  d.Trigger("CompensatorMenu");
  auto* dialog = d.Window().findChild<QDialog*>("CompensatorForm");
  QVERIFY(dialog != nullptr);
  auto* table = dialog->findChild<QTableWidget*>("ElementsTable");
  auto* kinds = dialog->findChild<QComboBox*>("AddKindCombo");
  auto* add = dialog->findChild<QWidget*>("AddButton");
  QVERIFY(table != nullptr && kinds != nullptr && add != nullptr);
  const std::pair<int, QString> elements[] = {{0, zero}, {1, pole}};  // real zero, real pole
  for (const auto& [kind, sigma] : elements) {
    kinds->setCurrentIndex(kind);
    QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
    // The click on the button doesn't settle where the keys go: the dialog must be active and the
    // table focused before F2 can open the cell's editor.
    QApplication::setActiveWindow(dialog);
    table->setFocus();
    // The element just added is taken to be the last row, and column 1 holds its value.
    table->setCurrentCell(table->rowCount() - 1, 1);
    QTest::keyClick(table, Qt::Key_F2);
    // While the cell is being edited the focus is in its editor, so the focus widget is where the
    // value has to be typed.
    QWidget* editor = dialog->focusWidget();
    // Selects what the cell already holds, so that the typed value replaces it instead of being
    // added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, sigma);
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets events queued by the edit run before the next element is added or the dialog is hidden;
    // several rounds also cover events that are posted by earlier ones.
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
  }
  dialog->hide();
}

}  // namespace

class ExportLocusDataTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the density twice, as the window's radio button and as the command line's word,
  // and the two must name the same density. The compensator's zero and pole are separated by one
  // space, at which the test splits them.
  void fileEqualsTheCommandLinesTable_data() {
    QTest::addColumn<QString>("numerator");
    QTest::addColumn<QString>("denominator");
    QTest::addColumn<QString>("minGain");
    QTest::addColumn<QString>("maxGain");
    QTest::addColumn<QString>("densityButton");
    QTest::addColumn<QString>("density");
    QTest::addColumn<QString>("compensator");  // "zero pole", or empty
    QTest::addColumn<bool>("commaLocale");
    QTest::newRow("unequal leading coefficients, Fine") << "2 40"
                                                        << "1 0.1 5.00000012"
                                                        << "0"
                                                        << "100"
                                                        << "FineDensityRadioButton"
                                                        << "fine"
                                                        << "" << false;
    QTest::newRow("negative gains, Coarse") << "1"
                                            << "1 3 2 0"
                                            << "-20"
                                            << "-0.5"
                                            << "CoarseDensityRadioButton"
                                            << "coarse"
                                            << "" << false;
    // The closed loop is (s + 3) + K(s + 2) = (1 + K)s + 3 + 2K. At K = -1, inside the range -5 to
    // -0.2, the s term vanishes and the loop has no finite pole.
    QTest::newRow("equal orders through the degenerate gain, Very Coarse")
        << "1 2"
        << "1 3"
        << "-5"
        << "-0.2"
        << "VeryCoarseRadioButton"
        << "very-coarse"
        << "" << false;
    // The denominator is typed in factored form here; multiplied out it is the 1 6 5 0 of the next
    // row.
    QTest::newRow("lead compensator, Very Fine") << "1"
                                                 << "s(s+1)(s+5)"
                                                 << "0"
                                                 << "200"
                                                 << "VeryFineRadioButton"
                                                 << "very-fine"
                                                 << "-2 -10" << false;
    QTest::newRow("comma-decimal desktop, compensator, negative gains") << "1"
                                                                        << "1 6 5 0"
                                                                        << "-30"
                                                                        << "-1"
                                                                        << "UltraCoarseRadioButton"
                                                                        << "ultra-coarse"
                                                                        << "-3 -20" << true;
  }
  void fileEqualsTheCommandLinesTable() {
    QFETCH(QString, numerator);
    QFETCH(QString, denominator);
    QFETCH(QString, minGain);
    QFETCH(QString, maxGain);
    QFETCH(QString, densityButton);
    QFETCH(QString, density);
    QFETCH(QString, compensator);
    QFETCH(bool, commaLocale);
    // Declared before the window, so the window is built, used and destroyed while the locale is
    // in place. The row is skipped where the locale isn't installed.
    const vireo::test_support::CommaDesktop desktop(commaLocale);
    if (commaLocale && !desktop.active) QSKIP("no de_DE.UTF-8 locale");
    QTemporaryDir folder;
    const QString path = folder.filePath("locus data.tsv");
    MainWindowDriver d;
    // The density is picked before Calculate so that the one sweep already runs at it.
    d.Click(densityButton.toLatin1().constData());
    d.Calculate(numerator, denominator, minGain, maxGain);
    // The limits are joined to their options with an equals sign, so a negative one such as -20 is
    // never an argument of its own.
    std::vector<std::string> arguments{"locus",
                                       numerator.toStdString(),
                                       denominator.toStdString(),
                                       "--min=" + minGain.toStdString(),
                                       "--max=" + maxGain.toStdString(),
                                       "--density",
                                       density.toStdString(),
                                       "--as-window"};
    if (!compensator.isEmpty()) {
      const QStringList zeroPole = compensator.split(' ');
      // The compensator is set after the first calculation, so the export has to follow the loop
      // as it now stands. For "-2 -10" the command line gets "-2; -10; 1".
      SetLeadCompensator(d, zeroPole[0], zeroPole[1]);
      arguments.push_back("--compensator");
      arguments.push_back((zeroPole[0] + "; " + zeroPole[1] + "; 1").toStdString());
    }
    vireo::ScopedSaveFileDialogDouble dialog;
    // The answer is queued before the keys are sent, because the dialog is asked for while they
    // are being handled.
    dialog.QueueAnswer(vireo::SaveFileChoice{path.toStdString(), 0});
    PickExportByKeys(d);
    // Exactly one dialog and no message box: checked first, so a refused export shows up here
    // rather than as a difference in the text.
    QCOMPARE(dialog.Calls().size(), std::size_t(1));
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    const std::string written = FileText(path);
    QCOMPARE(written, CliLocus(arguments));
    // The window's table of the loop drawn: a compensator changes it.
    if (!compensator.isEmpty()) {
      // Drops the option and its value, the last two arguments pushed above; anything pushed after
      // them would break this. The plain loop's table must differ, or the match above would also
      // pass with the compensator ignored on both sides.
      arguments.resize(arguments.size() - 2);
      QVERIFY(written != CliLocus(arguments));
    }
  }

  // Follows one window through three states: no locus yet, a locus with the dialog cancelled, and
  // a locus lost to a refused calculation whose gain limits run from 5 down to 1.
  void itemWaitsForALocusAndTheDialogsAnswer() {
    QTemporaryDir folder;
    const QString path = folder.filePath("locus.tsv");
    MainWindowDriver d;
    vireo::ScopedSaveFileDialogDouble dialog;
    QVERIFY(!d.Action("ExportLocusDataMenu")->isEnabled());
    PickExportByKeys(d);
    // No answer is queued at this point, since the disabled item must not reach the dialog.
    QCOMPARE(dialog.Calls().size(), std::size_t(0));
    d.Calculate("1", "1 4 0");
    QVERIFY(d.Action("ExportLocusDataMenu")->isEnabled());
    dialog.QueueAnswer(std::nullopt);  // cancelled
    PickExportByKeys(d);
    QCOMPARE(dialog.Calls().size(), std::size_t(1));
    QVERIFY(!QFile::exists(path));
    // A refused calculation leaves no locus on screen, and nothing to export.
    d.Calculate("1", "1 4 0", "5", "1");
    d.boxes.Clear();
    QVERIFY(!d.Action("ExportLocusDataMenu")->isEnabled());
  }

  void failedWriteIsReportedAndLeavesNoFile() {
    QTemporaryDir folder;
    // The parent folder doesn't exist, so the file can't be created even though the temporary
    // folder itself is writable.
    const QString path = folder.filePath("no such folder/locus.tsv");
    MainWindowDriver d;
    d.Calculate("1", "1 4 0");
    vireo::ScopedSaveFileDialogDouble dialog;
    dialog.QueueAnswer(vireo::SaveFileChoice{path.toStdString(), 0});
    PickExportByKeys(d);
    QCOMPARE(d.boxes.Count(), std::size_t(1));
    QCOMPARE(d.boxes.Last().flags, vireo::MB_ERROR);
    // The message has to contain the full path, so the user can see which file failed.
    QVERIFY(d.boxes.Last().text.find(path.toStdString()) != std::string::npos);
    QVERIFY(!QFile::exists(path));
  }
};

QTEST_MAIN(ExportLocusDataTest)
#include "export_locus_data_test.moc"
