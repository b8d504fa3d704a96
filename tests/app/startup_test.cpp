// The main window right after start-up: its layout, texts, defaults, the "/files" switch
// and the Help menu's dialogs.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <map>

#include "app/command_line.h"
#include "form_fixture.h"
#include "help/dialogs.h"

using vireo::testing::FormFixture;

namespace {

std::map<QString, QWidget*> ControlsByName(vireo::TVireoForm& f) {
  return {
      {"ImagePanel", f.ImagePanel},
      {"ImageBevel", f.ImageBevel},
      {"LocusImage", f.LocusImage},
      {"LogoImage", f.LogoImage},
      {"NumEdit", f.NumEdit},
      {"DenEdit", f.DenEdit},
      {"GainScrollBar", f.GainScrollBar},
      {"CopyBitBtn", f.CopyBitBtn},
      {"BodeBitBtn", f.BodeBitBtn},
      {"StepBitBtn", f.StepBitBtn},
      {"FreqBitBtn", f.FreqBitBtn},
      {"CalcBitBtn", f.CalcBitBtn},
      {"ResidualGainGroupBox", f.ResidualGainGroupBox},
      {"DefaultBitBtn", f.DefaultBitBtn},
      {"DefaultGainEdit", f.DefaultGainEdit},
      {"MarkedPointsMemo", f.MarkedPointsMemo},
      {"DummyMemo", f.DummyMemo},
      {"GainLimitsGroupBox", f.GainLimitsGroupBox},
      {"MaxGainEdit", f.MaxGainEdit},
      {"MinGainEdit", f.MinGainEdit},
      {"PlotDensityGroupBox", f.PlotDensityGroupBox},
      {"UltraFineRadioButton", f.UltraFineRadioButton},
      {"UltraCoarseRadioButton", f.UltraCoarseRadioButton},
      {"GroupBox1", f.GroupBox1},
      {"YesRadioButton", f.YesRadioButton},
      {"NoRadioButton", f.NoRadioButton},
      {"NumEditInput", f.NumEditInput},
      {"ClrNumCoefButton", f.ClrNumCoefButton},
      {"DenEditInput", f.DenEditInput},
      {"ClearDenCoefButton", f.ClearDenCoefButton},
      {"ColorChoiceGroupBox", f.ColorChoiceGroupBox},
      {"NormalColorRadioButton", f.NormalColorRadioButton},
      {"BlackColorRadioButton", f.BlackColorRadioButton},
      {"ExitButton", f.ExitButton},
  };
}

bool AllWhite(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
    }
  }
  return true;
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void captionAndClientArea() {
    FormFixture f;
    QCOMPARE(f.form->windowTitle(), QString("Vireo - Ver. 6.3.1.0 - 32 Bits"));
    QCOMPARE(QApplication::applicationName(), QString("Vireo"));
    QCOMPARE(f.form->Client->size(), QSize(871, 588));
    QCOMPARE(f.form->State.VersionText, std::string("6.3.1.0 - 32 Bits"));
  }

  void controlPlaces_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    const std::pair<const char*, QRect> rows[] = {
        {"ImagePanel", {8, 8, 593, 441}},
        {"ImageBevel", {8, 8, 577, 425}},
        {"LocusImage", {9, 9, 574, 422}},
        {"LogoImage", {9, 9, 573, 421}},
        {"NumEdit", {16, 365, 513, 21}},
        {"DenEdit", {16, 392, 513, 21}},
        {"GainScrollBar", {607, 8, 17, 441}},
        {"CopyBitBtn", {8, 455, 117, 25}},
        {"BodeBitBtn", {132, 455, 117, 25}},
        {"StepBitBtn", {257, 455, 117, 25}},
        {"FreqBitBtn", {382, 455, 117, 25}},
        {"CalcBitBtn", {507, 455, 117, 25}},
        {"ResidualGainGroupBox", {630, 430, 237, 50}},
        {"DefaultBitBtn", {128, 16, 97, 25}},
        {"DefaultGainEdit", {12, 19, 98, 21}},
        {"MarkedPointsMemo", {630, 8, 237, 241}},
        {"DummyMemo", {646, 144, 185, 89}},
        {"GainLimitsGroupBox", {630, 255, 121, 114}},
        {"MaxGainEdit", {12, 38, 98, 21}},
        {"MinGainEdit", {12, 84, 98, 21}},
        {"PlotDensityGroupBox", {757, 255, 110, 169}},
        {"UltraFineRadioButton", {16, 25, 81, 17}},
        {"UltraCoarseRadioButton", {16, 140, 81, 17}},
        {"GroupBox1", {630, 375, 122, 49}},
        {"YesRadioButton", {16, 21, 41, 17}},
        {"NoRadioButton", {63, 21, 41, 17}},
        {"NumEditInput", {8, 505, 641, 24}},
        {"ClrNumCoefButton", {655, 505, 75, 24}},
        {"DenEditInput", {8, 554, 641, 24}},
        {"ClearDenCoefButton", {655, 554, 75, 24}},
        {"ColorChoiceGroupBox", {757, 485, 110, 59}},
        {"NormalColorRadioButton", {16, 16, 89, 17}},
        {"BlackColorRadioButton", {16, 35, 65, 17}},
        {"ExitButton", {757, 553, 110, 25}},
    };
    for (const auto& [name, place] : rows) QTest::newRow(name) << QString(name) << place;
  }

  void controlPlaces() {
    QFETCH(QString, control);
    QFETCH(QRect, place);
    FormFixture f;
    QWidget* widget = ControlsByName(*f.form).at(control);
    QCOMPARE(widget->geometry(), place);
  }

  void startupDefaults() {
    FormFixture f;
    vireo::TVireoForm& w = *f.form;
    QCOMPARE(f.Memo(), (std::vector<std::string>{"", "    MARKED LOCUS POINTS"}));
    QVERIFY(w.DefaultGainEdit->text().isEmpty());
    QCOMPARE(w.NumEditInput->text(), QString("1 20"));
    QCOMPARE(w.DenEditInput->text(), QString("1 0.1 5"));
    QCOMPARE(w.MaxGainEdit->text(), QString("100"));
    QCOMPARE(w.MinGainEdit->text(), QString("0"));
    QVERIFY(w.NumEdit->text().isEmpty() && w.DenEdit->text().isEmpty());
    QVERIFY(w.NumEdit->isHidden() && w.DenEdit->isHidden() && w.DummyMemo->isHidden());

    for (QWidget* off :
         std::initializer_list<QWidget*>{w.CopyBitBtn, w.GainScrollBar, w.StepBitBtn, w.FreqBitBtn,
                                         w.BodeBitBtn, w.DefaultBitBtn}) {
      QVERIFY2(!off->isEnabled(), qPrintable(off->metaObject()->className()));
    }
    for (QWidget* on :
         std::initializer_list<QWidget*>{w.CalcBitBtn, w.NumEditInput, w.DenEditInput,
                                         w.MaxGainEdit, w.MinGainEdit, w.ExitButton}) {
      QVERIFY(on->isEnabled());
    }
    QVERIFY(w.NormalDensityRadioButton->isChecked());
    QVERIFY(w.NormalColorRadioButton->isChecked());
    QVERIFY(w.NoRadioButton->isChecked() && !w.YesRadioButton->isChecked());
    QVERIFY(!w.State.ShowDampingEstimate);
    QVERIFY(w.State.DisplayMode == vireo::DisplayMode::Normal);
    QCOMPARE(w.State.ZoomFactor, 1.0);

    QVERIFY(!w.BodePhaseControlMenu->menuAction()->isEnabled());
    QVERIFY(!w.EnableBodePhaseControlMenu->isChecked());
    for (QMenu* menu : {w.File1, w.ExamplesMenu, w.Help1}) {
      QVERIFY(menu->menuAction()->isEnabled());
    }
    QVERIFY(!w.SaveMenu->isChecked());
    QVERIFY(!w.State.SaveResponseData);

    QVERIFY(w.LogoImage->isVisible());
    QCOMPARE(w.LogoImage->Picture().Image().size(), QSize(573, 421));
    QVERIFY(AllWhite(f.Visible()));
    QVERIFY(AllWhite(w.HiddenImage.Image()) && AllWhite(w.SavedImage.Image()));
    QCOMPARE(w.HiddenImage.Image().size(), QSize(574, 422));
    QVERIFY(w.Store != nullptr);
    QCOMPARE(w.CopyBitBtn->toolTipDuration(), 6000);
  }

  void filesSwitch_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("saves");
    QTest::newRow("no arguments") << QStringList{"vireo"} << false;
    QTest::newRow("lower case") << QStringList{"vireo", "/files"} << true;
    QTest::newRow("upper case") << QStringList{"vireo", "/FILES"} << true;
    QTest::newRow("mixed case") << QStringList{"vireo", "/FiLeS"} << true;
    QTest::newRow("among others") << QStringList{"vireo", "x", "/Files", "y"} << true;
    QTest::newRow("as the program's own path") << QStringList{"/files"} << true;
    QTest::newRow("trailing character") << QStringList{"vireo", "/files2"} << false;
    QTest::newRow("trailing blank") << QStringList{"vireo", "/files "} << false;
    QTest::newRow("one letter short") << QStringList{"vireo", "/file"} << false;
    QTest::newRow("without the slash") << QStringList{"vireo", "files"} << false;
    QTest::newRow("another leading sign") << QStringList{"vireo", "-files"} << false;
    QTest::newRow("doubled slash") << QStringList{"vireo", "//files"} << false;
  }

  void filesSwitch() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, saves);
    QCOMPARE(vireo::HasFilesSwitch(arguments), saves);
    FormFixture f(arguments);
    QCOMPARE(f.form->State.SaveResponseData, saves);
    QCOMPARE(f.form->SaveMenu->isChecked(), saves);
  }

  void dampingOptionButtons() {
    FormFixture f;
    f.form->YesRadioButton->click();
    QVERIFY(f.form->State.ShowDampingEstimate);
    f.form->ResetDampingOption();
    QVERIFY(f.form->NoRadioButton->isChecked());
    QVERIFY(!f.form->State.ShowDampingEstimate);
  }

  void menus() {
    FormFixture f;
    auto captions = [](QMenu* menu) {
      QStringList list;
      for (QAction* a : menu->actions()) list << (a->isSeparator() ? "-" : a->text());
      return list;
    };
    QCOMPARE(captions(f.form->File1),
             (QStringList{"&Save Step, Frequency, and Bode Response Data", "&Exit"}));
    QCOMPARE(captions(f.form->ExamplesMenu),
             (QStringList{"&Disable Comments", "-", "Example &1", "Example &2", "Example &3",
                          "Example &4", "Example &5", "Example 6&A", "Example 6&B"}));
    QCOMPARE(captions(f.form->BodePhaseControlMenu),
             (QStringList{QString::fromUtf8("Enable  -180° Bode Phase Offset")}));
    QCOMPARE(f.form->EnableBodePhaseControlMenu->toolTip(),
             QString::fromUtf8("180° Is Subtracted from the Bode Phase When Checked"));
    QCOMPARE(captions(f.form->Help1),
             (QStringList{"Getting Started - Entering the Open-loop Transfer Function", "-",
                          "&Using the Buttons", "-", "Bode Phase Delta Control",
                          "&Capturing the Bode Image", "&Default Gain", "&Estimated Damping Factor",
                          "&Gain Limits", "Plotting &Color", "&Plotting Density", "&Zooming", "-",
                          "The &Root Locus Method", "-", "&About Vireo"}));
    QStringList top;
    for (QAction* a : f.form->menuBar()->actions()) top << a->text();
    QCOMPARE(top, (QStringList{"&File", "&Examples", "Bode Phase Delta", "&Help"}));
  }

  // Every Help item opens its dialog modally; the dialog is closed again from a timer.
  void helpMenuOpensDialogs() {
    FormFixture f;
    vireo::Dialogs dialogs = vireo::CreateDialogs(f.form.get());
    f.form->SetDialogs(&dialogs);
    vireo::TVireoForm& w = *f.form;
    const std::pair<QAction*, QString> items[] = {
        {w.EnteringtheOpenloopFunctionMenu, "Entering the Open-loop Function"},
        {w.ButtonsMenu, "Using Buttons"},
        {w.BodePhaseDeltaMenu, "Bode Phase Delta Control"},
        {w.BodeCaptureMenu, "Capturing the Bode Image"},
        {w.DefaultGainMenu, "Default Gain"},
        {w.DampingFactorMenu, "Estimated Damping Factor"},
        {w.GainLimitsMenu, "Gain Limits"},
        {w.PlottingColorMenu, "Plotting Color"},
        {w.PlottingDensityMenu, "Plotting Density"},
        {w.ZoomingMenu, "Zooming"},
        {w.LocusMethodMenu, "The Root Locus Method"},
        {w.AboutMenu, "About Vireo"},
    };
    for (const auto& [item, caption] : items) {
      QString shown;
      QTimer::singleShot(0, [&shown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
          shown = dialog->windowTitle();
          dialog->accept();
        }
      });
      item->trigger();
      QCOMPARE(shown, caption);
    }
    // The About box shows the program's version.
    const auto labels = dialogs.AboutBox->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
      return label->text() == "Version: 6.3.1.0 - 32 Bits";
    }));
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
