// The display modes: entering, switching and leaving them restores the locus, the hints,
// the captions, the listing, the zoom availability and the locked controls; and the small
// commands of the main window.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/control_style.h"
#include "form_fixture.h"
#include "platform/system_colors.h"

using vireo::testing::FormFixture;

namespace {

constexpr const char* ReturnHint = "CLICK AGAIN TO RETURN TO NORMAL MODE";

std::vector<QObject*> LockedControls(vireo::TVireoForm& w) {
  return {w.CalcBitBtn,
          w.GainScrollBar,
          w.NumEdit,
          w.DenEdit,
          w.ClrNumCoefButton,
          w.ClearDenCoefButton,
          w.DefaultGainEdit,
          w.YesRadioButton,
          w.NoRadioButton,
          w.MaxGainLabel,
          w.MaxGainEdit,
          w.MinGainLabel,
          w.MinGainEdit,
          w.NormalColorRadioButton,
          w.BlackColorRadioButton,
          w.UltraFineRadioButton,
          w.VeryFineRadioButton,
          w.FineDensityRadioButton,
          w.NormalDensityRadioButton,
          w.CoarseDensityRadioButton,
          w.VeryCoarseRadioButton,
          w.UltraCoarseRadioButton,
          w.ExamplesMenu->menuAction(),
          w.DefaultBitBtn,
          w.NumEditInput,
          w.DenEditInput};
}

bool Enabled(QObject* control) {
  if (auto* action = qobject_cast<QAction*>(control)) return action->isEnabled();
  return static_cast<QWidget*>(control)->isEnabled();
}

// Counts the locked controls that are enabled.
int EnabledCount(vireo::TVireoForm& w) {
  int count = 0;
  for (QObject* control : LockedControls(w)) count += Enabled(control) ? 1 : 0;
  return count;
}

// A form with the default locus calculated and a step selected, so the buttons are on.
struct ScannedForm : FormFixture {
  ScannedForm() {
    form->CalcBitBtnClick();
    SelectStep(30);
    locus = Visible().copy();
    listing = Memo();
  }
  QImage locus;
  std::vector<std::string> listing;
};

}  // namespace

class DisplayModesTest : public QObject {
  Q_OBJECT

 private slots:
  void stepThenFreqThenFreqAgain() {
    ScannedForm f;
    vireo::TVireoForm& w = *f.form;
    const QString stepHint = w.StepBitBtn->toolTip();
    const QString freqHint = w.FreqBitBtn->toolTip();

    w.StepBitBtnClick();
    QVERIFY(w.State.DisplayMode == vireo::DisplayMode::StepMode);
    QCOMPARE(vireo::CaptionColor(w.StepBitBtn), vireo::colors::Red);
    QCOMPARE(w.StepBitBtn->toolTip(), QString(ReturnHint));
    QCOMPARE(EnabledCount(w), 0);
    QCOMPARE(f.Visible(), w.DummyImage.Image());

    w.FreqBitBtnClick();
    QVERIFY(w.State.DisplayMode == vireo::DisplayMode::FreqMode);
    QCOMPARE(w.StepBitBtn->toolTip(), stepHint);
    QCOMPARE(vireo::CaptionColor(w.StepBitBtn), vireo::colors::Blue);
    QCOMPARE(vireo::CaptionColor(w.FreqBitBtn), vireo::colors::Red);
    QCOMPARE(w.FreqBitBtn->toolTip(), QString(ReturnHint));

    w.FreqBitBtnClick();
    QVERIFY(w.State.DisplayMode == vireo::DisplayMode::Normal);
    QCOMPARE(f.Visible(), f.locus);  // pixel for pixel, highlights included
    QCOMPARE(f.Memo(), f.listing);
    QCOMPARE(w.FreqBitBtn->toolTip(), freqHint);
    QCOMPARE(vireo::CaptionColor(w.FreqBitBtn), vireo::colors::Blue);
    QCOMPARE(EnabledCount(w), int(LockedControls(w).size()));
    QVERIFY(!w.State.LocusImageSaved);
  }

  void bodeThenStep() {
    ScannedForm f;
    vireo::TVireoForm& w = *f.form;
    const QString bodeHint = w.BodeBitBtn->toolTip();
    w.BodeBitBtnClick();
    QVERIFY(w.BodePhaseControlMenu->menuAction()->isEnabled());
    QVERIFY(w.State.BodeReadoutActive);
    vireo::MemoSetLines(w.MarkedPointsMemo, {"", " BODE PARAMETERS"});  // as the readout would

    w.StepBitBtnClick();
    QVERIFY(!w.BodePhaseControlMenu->menuAction()->isEnabled());
    QVERIFY(!w.State.BodeReadoutActive);
    QCOMPARE(f.Memo(), f.listing);
    QCOMPARE(w.BodeBitBtn->toolTip(), bodeHint);
    QCOMPARE(vireo::CaptionColor(w.BodeBitBtn), vireo::colors::Blue);

    w.StepBitBtnClick();
    QCOMPARE(f.Visible(), f.locus);  // the picture of the first entry comes back
  }

  void leavingBodeRestoresTheListing() {
    ScannedForm f;
    f.form->BodeBitBtnClick();
    vireo::MemoSetLines(f.form->MarkedPointsMemo, {"", " BODE PARAMETERS"});
    f.form->BodeBitBtnClick();
    QCOMPARE(f.Memo(), f.listing);
    QVERIFY(!f.form->BodePhaseControlMenu->menuAction()->isEnabled());
  }

  void zoomAvailabilityIsKept_data() {
    QTest::addColumn<bool>("zoomAvailable");
    QTest::newRow("unzoomed locus") << true;
    QTest::newRow("zoomed locus") << false;
  }

  void zoomAvailabilityIsKept() {
    QFETCH(bool, zoomAvailable);
    ScannedForm f;
    f.form->State.ZoomEnabled = zoomAvailable;
    f.form->StepBitBtnClick();
    QVERIFY(!f.form->State.ZoomEnabled);
    f.form->BodeBitBtnClick();
    QVERIFY(!f.form->State.ZoomEnabled);
    f.form->BodeBitBtnClick();
    QCOMPARE(f.form->State.ZoomEnabled, zoomAvailable);
  }

  void copyImageCopiesThePictureShown() {
    ScannedForm f;
    f.form->StepBitBtnClick();
    f.form->CopyBitBtnClick();
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             f.Visible().convertToFormat(QImage::Format_RGB32));
    QVERIFY(f.form->ImageFlashTimer->isActive());
    QCOMPARE(f.form->ImagePanel->palette().color(QPalette::Window),
             vireo::SystemQColor(vireo::SystemColor::ButtonShadow));
    QTRY_VERIFY_WITH_TIMEOUT(!f.form->ImageFlashTimer->isActive(), 2000);
    QCOMPARE(f.form->ImagePanel->palette().color(QPalette::Window),
             vireo::SystemQColor(vireo::SystemColor::ButtonFace));
  }

  void ctrlASelectsTheWholeListing() {
    ScannedForm f;
    QPlainTextEdit* memo = f.form->MarkedPointsMemo;
    QTest::keyClick(memo, Qt::Key_A);
    QVERIFY(!memo->textCursor().hasSelection());
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(memo->textCursor().selectedText().size(), memo->toPlainText().size());
  }

  void smallCommands() {
    FormFixture f;
    f.form->LogoImageClick();
    QVERIFY(!f.form->LogoImage->isVisible());
    QVERIFY(f.form->CopyBitBtn->isEnabled());

    f.form->ClrNumCoefButtonClick();
    QVERIFY(f.form->NumEditInput->text().isEmpty());
    f.form->ClearDenCoefButtonClick();
    QVERIFY(f.form->DenEditInput->text().isEmpty());

    QVERIFY(f.form->isVisible());
    f.form->ExitButton->click();
    QVERIFY(!f.form->isVisible());
  }
};

QTEST_MAIN(DisplayModesTest)
#include "display_modes_test.moc"
