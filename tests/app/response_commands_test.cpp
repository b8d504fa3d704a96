// Step Response, Freq Response and Bode Plot as a user presses them: the pictures, the
// readouts, the data files and the ways back to the locus.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "expected_locus.h"
#include "main_window_driver.h"
#include "platform/button_mnemonics.h"
#include "platform/enter_presses_button.h"

using vireo::testing::AllWhite;
using vireo::testing::InTemporaryFolder;
using vireo::testing::MainWindowDriver;

namespace {

// Runs the test in a folder of its own, where the data files are written.
QStringList FileLines(const QString& name, QByteArray* raw = nullptr) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  if (raw != nullptr) *raw = bytes;
  QStringList lines = QString::fromLatin1(bytes).split("\r\n");
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  return lines;
}

}  // namespace

class ResponseCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // As the program runs: Enter presses the focused button.
  void initTestCase() {
    vireo::InstallEnterPressesFocusedButton(QCoreApplication::instance());
    vireo::InstallButtonMnemonics(QCoreApplication::instance());
  }

  // Over the picture the Copy Image caption underlines its C, and the C key on a focused
  // button copies the picture; after the mouse leaves, the key does nothing.
  void theCKeyCopiesTheImageWhileTheMouseIsOver() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    QWidget* picture = d.Picture();
    QWidget* calculate = d.Widget("CalcBitBtn");
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(picture, &enter);
    QCOMPARE(d.Button("CopyBitBtn")->text(), QString("&Copy Image"));
    QApplication::clipboard()->clear();
    calculate->setFocus();
    QTest::keyClick(calculate, Qt::Key_C);
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), d.Visible());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picture, &leave);
    QCOMPARE(d.Button("CopyBitBtn")->text(), QString("Copy Image"));
    QApplication::clipboard()->clear();
    QTest::keyClick(calculate, Qt::Key_C);
    QVERIFY(QApplication::clipboard()->image().isNull());
  }

  // The first way of capturing the Bode plot, as its help tells it: the C key over the plot
  // copies the picture with the cursor line, a click on Copy Image copies it without.
  void bodeSimpleCaptureIsWhatItsHelpSays() {
    MainWindowDriver d;
    const QString help = d.CreateProgramDialogs().BodeCaptureForm->RichEdit()->toPlainText();
    QVERIFY(help.contains("with the C key the copy holds the cursor line at the mouse position"));
    QVERIFY(help.contains("a click on Copy Image copies the plot without a cursor line"));

    d.Calculate("1 20", "1 0.1 5");
    d.SelectStep(30);
    d.Click("BodeBitBtn");
    const QImage plot = d.Visible();
    QWidget* picture = d.Picture();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(picture, &enter);
    d.MoveMouseOverPicture({300, 100});
    QWidget* bode = d.Widget("BodeBitBtn");
    bode->setFocus();
    QTest::keyClick(bode, Qt::Key_C);
    const QImage byKey = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(byKey, d.Visible());
    QCOMPARE(QColor(byKey.pixel(300, 100)), QColor(0x80, 0x80, 0x80));  // the cursor line
    QCOMPARE(QColor(plot.pixel(300, 100)), QColor(Qt::white));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picture, &leave);
    d.Click("CopyBitBtn");
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), plot);
  }

  // The second way of capturing the Bode plot, step by step with real events: the cursor
  // at a column, Enter twice on the Bode Plot button (back to the locus and into the plot
  // again), a click to copy the listing, a move: a gray line stays at the measured column.
  void bodeCaptureLeavesAStationaryLine() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    d.SelectStep(30);
    const std::vector<std::string> locusListing = d.Listing();
    d.Click("BodeBitBtn");
    const QImage plot = d.Visible();
    QWidget* picture = d.Picture();
    d.MoveMouseOverPicture({300, 100});
    const std::vector<std::string> measured = d.Listing();
    QCOMPARE(measured.size(), std::size_t(7));

    QWidget* bode = d.Widget("BodeBitBtn");
    bode->setFocus();
    QTest::keyClick(bode, Qt::Key_Return);
    QCOMPARE(d.Listing(), locusListing);   // back on the locus
    QTest::keyClick(bode, Qt::Key_Enter);  // keypad Enter re-enters the plot
    QCOMPARE(d.Visible(), plot);           // drawn anew: no cursor line

    QTest::mouseClick(picture, Qt::LeftButton, {}, {300, 100});
    QString copied;
    for (const std::string& line : measured) copied += QString::fromStdString(line) + "\n";
    QCOMPARE(QApplication::clipboard()->text(), copied);

    d.MoveMouseOverPicture({350, 100});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picture, &leave);
    const QImage captured = d.Visible();
    for (int y = 0; y < 422; ++y) {
      for (int x = 0; x < 574; ++x) {
        const bool line = x == 300 && y >= 7 && y < 402;
        if (!line) {
          QVERIFY2(captured.pixel(x, y) == plot.pixel(x, y),
                   qPrintable(QString("%1,%2").arg(x).arg(y)));
        }
      }
    }
    QVERIFY(captured.pixel(300, 100) != plot.pixel(300, 100));  // the stationary line
  }

  // A response that settles by a millionth of its value is drawn as it moves. At gain 1e6
  // the closed loop 1e6 (s + 2) / (1000001 s + 2000002.000001) falls from 0.999999000001 to
  // 2e6 / 2000002.000001 as e^(-a t), a = 2000002.000001 / 1000001 = 2 to 12 digits; the
  // span is ten time constants, 5 s over the 500 columns, so at column 67 + 50 x the curve
  // has fallen by (1 - e^-x) / (1 - e^-10) of its band, rows 8 (first sample) to 402 (last).
  void nearlyFlatStepResponseIsFittedToItsSamples() {
    MainWindowDriver d;
    d.Calculate("1 2", "1 2.000001", "0", "1e6");
    d.SelectStep(d.GainScrollBar()->Max());
    QVERIFY(d.Listing()[3] == "    GAIN = +1.0000E+06");
    d.Click("StepBitBtn");
    const QImage plot = d.Visible();
    const QRgb blue = qRgb(0, 0, 255);
    for (const double x : {0.5, 1.0, 2.0, 3.0, 5.0, 8.0}) {
      const int column = 67 + static_cast<int>(50 * x);
      int sum = 0;
      int count = 0;
      for (int row = 0; row < plot.height(); ++row) {
        if (plot.pixel(column, row) == blue) {
          sum += row;
          ++count;
        }
      }
      QVERIFY2(count > 0, qPrintable(QString("no curve in column %1").arg(column)));
      const double fallen = (1.0 - std::exp(-x)) / (1.0 - std::exp(-10.0));
      const double expected = 8.0 + 394.0 * fallen;
      QVERIFY2(std::fabs(static_cast<double>(sum) / count - expected) <= 3.0,
               qPrintable(QString("column %1: curve at %2, expected %3")
                              .arg(column)
                              .arg(static_cast<double>(sum) / count)
                              .arg(expected)));
    }
  }

  // A press draws the response with its readout as the picture's hint; the next press
  // brings back the locus exactly as it was, squares included.
  void stepAndFrequencyResponsesToggle_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("readout");
    QTest::newRow("step") << "StepBitBtn"
                          << "STEP RESPONSE: Maximum = ";
    QTest::newRow("frequency") << "FreqBitBtn"
                               << "FREQUENCY RESPONSE: Maximum = ";
    QTest::newRow("bode") << "BodeBitBtn"
                          << "";
  }
  void stepAndFrequencyResponsesToggle() {
    QFETCH(QString, button);
    QFETCH(QString, readout);
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    d.SelectStep(30);
    const QImage locus = d.Visible();
    const std::vector<std::string> listing = d.Listing();

    d.Click(button.toLatin1());
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    const QImage response = d.Visible();
    QVERIFY(!AllWhite(response));
    QVERIFY(response != locus);
    if (!readout.isEmpty()) {
      QVERIFY(d.Picture()->toolTip().startsWith(readout));
      QVERIFY(d.Picture()->ShowHint());
    } else {
      const std::vector<std::string> header{"", "         OPEN-LOOP", "      BODE PARAMETERS"};
      QCOMPARE(d.Listing(), header);
    }

    d.Click(button.toLatin1());
    QCOMPARE(d.Visible(), locus);
    QCOMPARE(d.Listing(), listing);
    QVERIFY(!d.Picture()->ShowHint());
  }

  // The readout's numbers come from the plotted samples: a first-order loop K/(s + 1) at
  // gain K settles at K/(1 + K), starting from 0.
  void stepReadoutOfAFirstOrderLoop() {
    MainWindowDriver d;
    d.Calculate("1", "1 1", "0", "3");
    d.SelectStep(d.GainScrollBar()->Max());  // the last step: gain 3
    d.Click("StepBitBtn");
    const QString hint = d.Picture()->toolTip();
    // Ten time constants of the pole at -4: the last sample is within 5e-5 of 0.75.
    QVERIFY2(hint.contains("Initial =   0.0000"), qPrintable(hint));
    QVERIFY2(hint.contains("Final =  0.7499") || hint.contains("Final =  0.75000"),
             qPrintable(hint));
  }

  // Gains -1 to 0 with as many numerator as denominator coefficients: at gain -1 the
  // closed loop's leading coefficient vanishes. The box replaces the old exit, and the
  // locus comes back.
  void vanishingLeadingCoefficientIsRefused() {
    MainWindowDriver d;
    d.Calculate("1 1", "1 2", "-1", "0");
    d.SelectStep(d.GainScrollBar()->Max());
    const QImage locus = d.Visible();
    d.Click("StepBitBtn");
    QCOMPARE(d.boxes.Count(), std::size_t(1));
    QCOMPARE(d.boxes.Last().caption, std::string("ERROR 8002"));
    QCOMPARE(d.boxes.Last().text,
             std::string("Highest-order denominator coefficient cannot be zero."));
    QVERIFY(d.Window().isVisible());
    QCOMPARE(d.Visible(), locus);
    QVERIFY(d.Widget("CalcBitBtn")->isEnabled());
  }

  // Example 5's loop is unstable at small gains: the warning comes first; Cancel goes back
  // to the locus without a plot, OK plots anyway.
  void unstableLoopWarning() {
    MainWindowDriver d;
    d.Calculate("1 0.21", "1 3.5 6 -4 0", "0", "50");
    d.SelectStep(1);
    const QImage locus = d.Visible();
    d.boxes.QueueAnswers({vireo::IDCANCEL});
    d.Click("FreqBitBtn");
    QCOMPARE(d.boxes.Count(), std::size_t(1));
    QCOMPARE(d.boxes.Last().caption, std::string("INVALID FREQUENCY RESPONSE"));
    QCOMPARE(d.boxes.Last().flags, vireo::MB_CONFIRM);
    QCOMPARE(d.Visible(), locus);
    QVERIFY(d.Widget("CalcBitBtn")->isEnabled());

    d.boxes.QueueAnswers({vireo::IDOK});
    d.Click("FreqBitBtn");
    QCOMPARE(d.boxes.Count(), std::size_t(2));
    QVERIFY(!AllWhite(d.Visible()));
    QVERIFY(d.Visible() != locus);
  }

  // With "/files" each computation asks first and writes its file: 2,001 lines ending in
  // CR LF, replaced by the next computation. Cancel turns the option off for all three.
  void dataFilesAreAskedForAndWritten() {
    const InTemporaryFolder folder;
    MainWindowDriver d({"vireo", "/files"});
    d.Calculate("1 20", "1 0.1 5");
    d.SelectStep(30);
    d.Click("StepBitBtn");
    QCOMPARE(d.boxes.Count(), std::size_t(1));
    QCOMPARE(d.boxes.Last().caption, std::string("SAVING DATA TO FILE STEP_RESPONSE.TXT"));
    // The prompt names the folder the file lands in, and the menu item as the menu bar has it.
    const QString prompt = QString::fromStdString(d.boxes.Last().text);
    QVERIFY2(prompt.contains("\n" + QDir::currentPath() + "\n"), qPrintable(prompt));
    const QString item =
        d.Menu("File1")->title().remove('&') + " > " + d.Action("SaveMenu")->text().remove('&');
    QVERIFY2(prompt.contains("\n" + item + "\n"), qPrintable(item));
    QVERIFY(QFile::exists(QDir::current().filePath("STEP_RESPONSE.TXT")));
    QByteArray raw;
    const QStringList lines = FileLines("STEP_RESPONSE.TXT", &raw);
    QCOMPARE(lines.size(), 2001);
    QVERIFY(lines.front().startsWith("0\t0\t0"));
    QVERIFY(lines.back().endsWith("\t2000"));
    QCOMPARE(raw.count("\r\n"), 2001);
    d.Click("StepBitBtn");  // leaving writes nothing
    QCOMPARE(d.boxes.Count(), std::size_t(1));

    d.Click("BodeBitBtn");
    QCOMPARE(d.boxes.Last().caption, std::string("SAVING DATA TO FILE BODE_RESPONSE.TXT"));
    QCOMPARE(FileLines("BODE_RESPONSE.TXT").size(), 2001);
    QCOMPARE(FileLines("BODE_RESPONSE.TXT").front().split('\t').size(), 4);
    d.Click("BodeBitBtn");

    d.boxes.QueueAnswers({vireo::IDCANCEL});
    d.Click("FreqBitBtn");
    QVERIFY(!QFile::exists("FREQ_RESPONSE.TXT"));
    QVERIFY(!d.Action("SaveMenu")->isChecked());
    QVERIFY(!AllWhite(d.Visible()));  // declined: the plot is drawn all the same
    d.Click("FreqBitBtn");
    const std::size_t asked = d.boxes.Count();
    d.Click("StepBitBtn");
    QCOMPARE(d.boxes.Count(), asked);  // the option is off: no more questions
  }

  // A file that cannot be created is reported, the plot is still drawn, and the program
  // ends. The working folder is removed under the program, which no user (root included)
  // can write into.
  void unwritableFolderEndsTheProgram() {
    const InTemporaryFolder folder;
    QVERIFY(QDir().mkdir("gone"));
    QDir::setCurrent("gone");
    QVERIFY(QDir(folder.folder.path()).rmdir("gone"));
    MainWindowDriver d({"vireo", "/files"});
    d.Calculate("1 20", "1 0.1 5");
    d.SelectStep(30);
    d.Click("StepBitBtn");
    QCOMPARE(d.boxes.Last().caption, std::string("ERROR 6001"));
    QVERIFY(!d.Window().isVisible());
    QVERIFY(!AllWhite(d.Visible()));  // the plot was finished before the window closed
    QVERIFY(QDir(folder.folder.path()).entryList(QDir::Files).isEmpty());
  }

  // A read-only data file from an earlier run is kept: the box says it cannot be opened,
  // and the program ends as for any file fault.
  void readOnlyDataFileIsKept() {
    const InTemporaryFolder folder;
    {
      QFile old("FREQ_RESPONSE.TXT");
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("kept\r\n");
    }
    QVERIFY(QFile::setPermissions("FREQ_RESPONSE.TXT", QFileDevice::ReadOwner));
    MainWindowDriver d({"vireo", "/files"});
    d.Calculate("1 20", "1 0.1 5");
    d.SelectStep(30);
    d.Click("FreqBitBtn");
    QCOMPARE(d.boxes.Last().caption, std::string("ERROR 7001"));
    QCOMPARE(d.boxes.Last().text, std::string("Cannot Open File \"FREQ_RESPONSE.TXT\""));
    QVERIFY(!d.Window().isVisible());
    QCOMPARE(FileLines("FREQ_RESPONSE.TXT"), QStringList{"kept"});
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"FREQ_RESPONSE.TXT"});
  }

  // The mouse over the Bode plot: a gray line follows it and the listing shows the values
  // of its column; leaving removes both; a click copies the listing.
  void bodeCursorReadout() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    d.SelectStep(30);
    d.Click("BodeBitBtn");
    const QImage plot = d.Visible();
    QWidget* picture = d.Picture();
    d.MoveMouseOverPicture({300, 100});
    const std::vector<std::string> listing = d.Listing();
    QCOMPARE(listing.size(), std::size_t(7));
    QVERIFY(listing[4].rfind("    FREQ = ", 0) == 0);
    QVERIFY(listing[5].rfind("    DB   = ", 0) == 0);
    QVERIFY(listing[6].rfind("    DEG  = ", 0) == 0);
    QVERIFY(d.Visible() != plot);
    d.MoveMouseOverPicture({400, 100});
    d.MoveMouseOverPicture({300, 100});
    d.MoveMouseOverPicture({310, 100});

    QTest::mouseClick(picture, Qt::LeftButton, {}, {310, 100});
    QCOMPARE(QApplication::clipboard()->text().toStdString(),
             listing[0] + "\n" + listing[1] + "\n" + listing[2] + "\n" + listing[3] + "\n" +
                 d.Listing()[4] + "\n" + d.Listing()[5] + "\n" + d.Listing()[6] + "\n");
    QCOMPARE(QApplication::focusWidget(), d.Widget("BodeBitBtn"));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picture, &leave);
    QCOMPARE(d.Visible(), plot);
    const std::vector<std::string> header{"", "         OPEN-LOOP", "      BODE PARAMETERS", ""};
    QCOMPARE(d.Listing(), header);
  }

  // The offset item moves the whole phase curve down by 180 degrees and relabels it;
  // Calculate unchecks it.
  void bodePhaseOffset() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    d.SelectStep(30);
    d.Click("BodeBitBtn");
    const QImage plain = d.Visible();
    QVERIFY(d.MenuEnabled("BodePhaseControlMenu"));
    d.Trigger("EnableBodePhaseControlMenu");
    QVERIFY(d.Action("EnableBodePhaseControlMenu")->isChecked());
    const QImage offset = d.Visible();
    QVERIFY(offset != plain);
    // The magnitude plot (rows 7 to 201) is the same; the phase plot is relabelled.
    QCOMPARE(offset.copy(0, 0, 574, 202), plain.copy(0, 0, 574, 202));
    d.Trigger("EnableBodePhaseControlMenu");
    QVERIFY(!d.Action("EnableBodePhaseControlMenu")->isChecked());
    QCOMPARE(d.Visible(), plain);

    d.Trigger("EnableBodePhaseControlMenu");
    d.Click("BodeBitBtn");
    d.Click("CalcBitBtn");
    QVERIFY(!d.Action("EnableBodePhaseControlMenu")->isChecked());
  }

  // K/s has the same phase at every frequency: its Bode plot is drawn, not refused.
  void flatPhaseIsPlotted() {
    MainWindowDriver d;
    d.Calculate("1", "1 0");
    d.SelectStep(10);
    d.Click("BodeBitBtn");
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    QVERIFY(!AllWhite(d.Visible()));
  }

  // In the step and frequency modes the mouse does nothing to the picture.
  void noZoomInAResponseMode() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    d.SelectStep(30);
    d.Click("StepBitBtn");
    const QImage step = d.Visible();
    QWidget* picture = d.Picture();
    QTest::mousePress(picture, Qt::LeftButton, {}, {300, 150});
    QTest::mouseMove(picture, {330, 213});
    QTest::mouseRelease(picture, Qt::LeftButton, {}, {330, 213});
    QCOMPARE(d.Visible(), step);
    QCOMPARE(d.boxes.Count(), std::size_t(0));
  }
};

QTEST_MAIN(ResponseCommandsTest)
#include "response_commands_test.moc"
