// The display modes: entering, switching and leaving them restores the locus picture, the
// hints, the captions, the listing and the locked controls; and the small commands of the
// main window (Copy Image, the start-up picture, Clear, Exit, Ctrl+A in the listing).

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include "app/control_style.h"
#include "app/expected_locus.h"
#include "app/main_window_driver.h"
#include "platform/system_colors.h"

using vireo::testing::ExpectedLocus;
using vireo::testing::MainWindowDriver;

namespace {

constexpr const char* ReturnHint = "CLICK AGAIN TO RETURN TO NORMAL MODE";

// What a mode leaves usable besides the menus File and Help and the listing.
const QStringList UsableInAMode = {"StepBitBtn", "FreqBitBtn", "BodeBitBtn", "CopyBitBtn",
                                   "ExitButton"};

// Every control that takes input (buttons, edit boxes, the scrollbar) except those a mode
// leaves usable, the two gain-limit captions and the Examples menu: what a mode greys.
std::vector<QObject*> LockedControls(const MainWindowDriver& window) {
  std::vector<QObject*> locked;
  const QWidget* client = window.Widget("Client");
  auto add = [&](const auto& controls) {
    for (QObject* control : controls) {
      const QString name = control->objectName();
      if (!name.isEmpty() && !UsableInAMode.contains(name)) locked.push_back(control);
    }
  };
  add(client->findChildren<QAbstractButton*>());
  add(client->findChildren<QLineEdit*>());
  add(client->findChildren<QScrollBar*>());
  locked.push_back(window.Widget("MaxGainLabel"));
  locked.push_back(window.Widget("MinGainLabel"));
  locked.push_back(window.Menu("ExamplesMenu")->menuAction());
  return locked;
}

bool Enabled(const QObject* control) {
  if (const auto* action = qobject_cast<const QAction*>(control)) return action->isEnabled();
  return static_cast<const QWidget*>(control)->isEnabled();
}

// The names of the locked controls that are enabled.
QStringList EnabledLockedControls(const MainWindowDriver& window) {
  QStringList enabled;
  for (const QObject* control : LockedControls(window)) {
    if (Enabled(control)) enabled << control->objectName();
  }
  return enabled;
}

// Everything a mode locks is greyed; what it leaves usable is not.
void VerifyLocked(const MainWindowDriver& window) {
  QCOMPARE(LockedControls(window).size(), std::size_t(26));
  QCOMPARE(EnabledLockedControls(window), QStringList());
  for (const QString& name : UsableInAMode) {
    QVERIFY2(window.Widget(name.toLatin1().constData())->isEnabled(), qPrintable(name));
  }
  QVERIFY(window.MenuEnabled("File1") && window.MenuEnabled("Help1"));
  QVERIFY(window.Widget("MarkedPointsMemo")->isEnabled());
}

void VerifyUnlocked(const MainWindowDriver& window) {
  QCOMPARE(EnabledLockedControls(window).size(), LockedControls(window).size());
}

bool IsRed(const MainWindowDriver& window, const char* button) {
  return vireo::CaptionColor(window.Widget(button)) == vireo::colors::Red;
}

// The default locus calculated and step 30 selected, so the response buttons are on.
struct ScannedWindow : MainWindowDriver {
  ScannedWindow() {
    Click("CalcBitBtn");
    SelectStep(30);
    locus = Visible().copy();
    listing = Listing();
    stepHint = Button("StepBitBtn")->toolTip();
    freqHint = Button("FreqBitBtn")->toolTip();
    bodeHint = Button("BodeBitBtn")->toolTip();
  }
  QImage locus;
  std::vector<std::string> listing;
  QString stepHint, freqHint, bodeHint;
};

// The colour of the panel's margin around the plot picture, as painted.
QRgb PanelMargin(const MainWindowDriver& window) {
  return window.Widget("ImagePanel")->grab().toImage().pixel(4, 220);
}

}  // namespace

class DisplayModesTest : public QObject {
  Q_OBJECT

 private slots:
  void theScannedLocusIsShown() {
    ScannedWindow window;
    QCOMPARE(window.locus, ExpectedLocus("1 20", "1 0.1 5").AtStep(30));
    VerifyUnlocked(window);
  }

  void stepThenFreqThenFreqAgain() {
    ScannedWindow window;
    window.Click("StepBitBtn");
    QVERIFY(IsRed(window, "StepBitBtn"));
    QCOMPARE(window.Button("StepBitBtn")->toolTip(), QString(ReturnHint));
    VerifyLocked(window);
    QVERIFY(!window.MenuEnabled("BodePhaseControlMenu"));
    // The response takes the locus's place.
    QVERIFY(!vireo::testing::AllWhite(window.Visible()));
    QVERIFY(window.Visible() != window.locus);
    QCOMPARE(window.Listing(), window.listing);
    window.Trigger("MenuDisableComments");  // the Examples menu cannot be opened
    QVERIFY(!window.Action("MenuDisableComments")->isChecked());

    window.Click("FreqBitBtn");
    QCOMPARE(window.Button("StepBitBtn")->toolTip(), window.stepHint);
    QVERIFY(!IsRed(window, "StepBitBtn"));
    QVERIFY(IsRed(window, "FreqBitBtn"));
    QCOMPARE(window.Button("FreqBitBtn")->toolTip(), QString(ReturnHint));
    VerifyLocked(window);
    QVERIFY(!vireo::testing::AllWhite(window.Visible()));
    QVERIFY(window.Visible() != window.locus);

    window.Click("FreqBitBtn");
    QCOMPARE(window.Visible(), window.locus);  // pixel for pixel, squares included
    QCOMPARE(window.Listing(), window.listing);
    QCOMPARE(window.Button("FreqBitBtn")->toolTip(), window.freqHint);
    for (const char* button : {"StepBitBtn", "FreqBitBtn", "BodeBitBtn"}) {
      QVERIFY2(!IsRed(window, button), button);
    }
    VerifyUnlocked(window);
    QCOMPARE(window.SelectedStep(), 30);
    window.Trigger("MenuDisableComments");  // the Examples menu works again
    QVERIFY(window.Action("MenuDisableComments")->isChecked());

    // The next mode puts aside the locus as it is then, not the one of the first mode.
    window.SelectStep(40);
    window.Click("StepBitBtn");
    window.Click("StepBitBtn");
    QCOMPARE(window.Visible(), ExpectedLocus("1 20", "1 0.1 5").AtStep(40));
  }

  void bodeThenStep() {
    ScannedWindow window;
    window.Click("BodeBitBtn");
    QVERIFY(window.MenuEnabled("BodePhaseControlMenu"));
    QVERIFY(IsRed(window, "BodeBitBtn"));
    QCOMPARE(window.Button("BodeBitBtn")->toolTip(), QString(ReturnHint));
    VerifyLocked(window);
    QVERIFY(window.Listing() != window.listing);  // the Bode parameters' header

    window.Click("StepBitBtn");
    QVERIFY(!window.MenuEnabled("BodePhaseControlMenu"));
    QCOMPARE(window.Listing(), window.listing);  // the step's listing replaces the Bode one
    QCOMPARE(window.Button("BodeBitBtn")->toolTip(), window.bodeHint);
    QVERIFY(!IsRed(window, "BodeBitBtn"));
    QVERIFY(IsRed(window, "StepBitBtn"));
    VerifyLocked(window);

    window.Click("StepBitBtn");
    QCOMPARE(window.Visible(), window.locus);  // the picture of the first entry comes back
    QCOMPARE(window.Button("StepBitBtn")->toolTip(), window.stepHint);
    VerifyUnlocked(window);
  }

  void leavingBodeRestoresTheListing() {
    ScannedWindow window;
    window.Click("BodeBitBtn");
    QVERIFY(window.Listing() != window.listing);
    window.Click("BodeBitBtn");
    QCOMPARE(window.Listing(), window.listing);
    QVERIFY(!window.MenuEnabled("BodePhaseControlMenu"));
    QCOMPARE(window.Visible(), window.locus);
    QCOMPARE(window.Button("BodeBitBtn")->toolTip(), window.bodeHint);
    QVERIFY(!IsRed(window, "BodeBitBtn"));
    VerifyUnlocked(window);
  }

  // Copy Image puts the picture shown on the clipboard, the locus with its squares or a
  // response picture, and darkens the panel's margin for one flash.
  void copyImageCopiesThePictureShown() {
    ScannedWindow window;
    const QRgb face = vireo::SystemQColor(vireo::SystemColor::ButtonFace).rgb();
    const QRgb shadow = vireo::SystemQColor(vireo::SystemColor::ButtonShadow).rgb();
    QVERIFY(face != shadow);
    QCOMPARE(PanelMargin(window), face);

    window.Click("CopyBitBtn");
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             window.locus);
    QCOMPARE(PanelMargin(window), shadow);
    QTRY_COMPARE_WITH_TIMEOUT(PanelMargin(window), face, 2000);

    window.Click("StepBitBtn");
    window.Click("CopyBitBtn");
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             window.Visible().convertToFormat(QImage::Format_RGB32));
    QVERIFY(window.Visible() != window.locus);
  }

  void ctrlASelectsTheWholeListing() {
    ScannedWindow window;
    const auto* memo = window.Find<QPlainTextEdit>("MarkedPointsMemo");
    window.PressKey("MarkedPointsMemo", Qt::Key_A);
    QVERIFY(!memo->textCursor().hasSelection());
    QCOMPARE(window.Listing(), window.listing);  // read-only: nothing typed
    window.PressKey("MarkedPointsMemo", Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(memo->textCursor().selectedText().size(), memo->toPlainText().size());
  }

  // A click on the start-up picture takes it away and shows the blank plot picture.
  void clickOnTheStartupPicture() {
    MainWindowDriver window;
    window.Click("LogoImage");
    QVERIFY(!window.Picture("LogoImage")->isVisible());
    QVERIFY(window.Button("CopyBitBtn")->isEnabled());
    QVERIFY(window.Picture()->isVisible());
    QVERIFY(vireo::testing::AllWhite(window.Visible()));
  }

  void clearButtonsEmptyTheirBox_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::newRow("numerator") << "ClrNumCoefButton"
                               << "NumEditInput";
    QTest::newRow("denominator") << "ClearDenCoefButton"
                                 << "DenEditInput";
  }

  // The box is emptied and takes the keyboard focus, ready for new coefficients.
  void clearButtonsEmptyTheirBox() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    MainWindowDriver window;
    window.Click("MaxGainEdit");  // the focus elsewhere first
    window.Click(button.toLatin1().constData());
    const QLineEdit* edit = window.Edit(box.toLatin1().constData());
    QVERIFY(edit->text().isEmpty());
    QVERIFY(edit->hasFocus());
  }

  void exitCloses_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Exit button") << false;
    QTest::newRow("File menu") << true;
  }

  void exitCloses() {
    QFETCH(bool, fromMenu);
    MainWindowDriver window;
    QVERIFY(window.Window().isVisible());
    if (fromMenu) {
      window.Trigger("ExitMenu");
    } else {
      window.Click("ExitButton");
    }
    QVERIFY(!window.Window().isVisible());
  }
};

QTEST_MAIN(DisplayModesTest)
#include "display_modes_test.moc"
