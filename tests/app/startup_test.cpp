// The main window right after start-up: its layout, texts and hints, defaults, the
// "/files" switch, the menus and the Help menu's dialogs.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "app/command_line.h"
#include "app/control_style.h"
#include "app/expected_locus.h"
#include "app/main_window_driver.h"
#include "app/startup_picture.h"
#include "help/help_texts.h"

using vireo::testing::MainWindowDriver;

namespace {

// Expected version text, used here for the window title, for the picture compared with the
// start-up picture and for the label in the About box. A new version number in the program means
// changing it here too.
constexpr const char* Version = "6.3.1.0 - 32 Bits";

// The caption a control shows: a button's or a label's text, a group box's title.
QString Caption(const QWidget* control) {
  // Each cast gives null for a control of another kind, so the first that succeeds picks the
  // property to read. Radio buttons and push buttons both pass as QAbstractButton.
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  // Edits, panels, images and the scroll bar end here. A null QString compares equal to an empty
  // one, so these controls match the rows of controls_data whose caption is "".
  return {};
}

// Lists a menu's items from top to bottom, with "-" standing for a separator. The "&" that marks
// the access key stays in the text, so a comparison with this list also checks each item's access
// key, the order and the separators.
QStringList Captions(const QMenu* menu) {
  QStringList list;
  for (const QAction* a : menu->actions()) list << (a->isSeparator() ? "-" : a->text());
  return list;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, and a slot named like another plus "_data"
// supplies its rows. Each test builds its own MainWindowDriver, so every one starts from a fresh
// window and none relies on what another has clicked. A failed QVERIFY or QCOMPARE returns from
// the slot at once, which leaves the rest of that test, or of a loop in it, unchecked.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void captionAndClientArea() {
    MainWindowDriver window;
    QCOMPARE(window.Window().windowTitle(), QString("Vireo - Ver. ") + Version);
    QCOMPARE(QApplication::applicationName(), QString("Vireo"));
    // The size of the area inside the frame, which the places in controls_data with the parent
    // "Client" are measured in.
    QCOMPARE(window.Widget("Client")->size(), QSize(871, 588));
  }

  // Every control where it was designed, inside its designed parent, with its caption and
  // hint. A label sizes itself to its caption, so only its place is given.
  void controls_data() {
    // The names and types of the columns must agree with the QFETCH lines in controls(), and each
    // row must stream its values in this same order.
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    struct Row {
      const char* name;
      const char* parent;
      // Left, top, width and height, relative to the parent and not to the window. DefaultBitBtn
      // at (128, 16) inside a group box at (630, 430) thus stands at (758, 446) in the client
      // area. Width and height 0 mean that only the position is checked.
      QRect place;
      const char* caption;
      const char* hint;
    };
    // One row for each control, keyed by its object name. A control that is added, moved or
    // renamed in the window needs its row changed here.
    const Row rows[] = {
        {"ImagePanel", "Client", {8, 8, 593, 441}, "", ""},
        {"ImageBevel", "ImagePanel", {8, 8, 577, 425}, "", ""},
        {"LocusImage", "ImagePanel", {9, 9, 574, 422}, "", ""},
        {"LogoImage", "ImagePanel", {9, 9, 573, 421}, "", ""},
        {"NumEdit", "ImagePanel", {16, 365, 513, 21}, "", ""},
        {"DenEdit", "ImagePanel", {16, 392, 513, 21}, "", ""},
        {"GainScrollBar",
         "Client",
         {607, 8, 17, 441},
         "",
         "Slide the Scrollbar Slider to Change the Root Locus Gain"},
        {"CopyBitBtn", "Client", {8, 455, 117, 25}, "Copy Image", "Copy the Plot to the Clipboard"},
        {"BodeBitBtn",
         "Client",
         {132, 455, 117, 25},
         "Bode Plot",
         "Plot the Bode Response for the Open-loop Pole Locations"},
        {"StepBitBtn",
         "Client",
         {257, 455, 117, 25},
         "Step Response",
         "Plot the Step Response for the Selected Pole Locations and the Closed-loop Function "
         "KG/(1 + KGH)"},
        {"FreqBitBtn",
         "Client",
         {382, 455, 117, 25},
         "Freq Response",
         "Plot the Frequency Response for the Selected Pole Locations and the Closed-loop "
         "Function KG/(1 + KGH)"},
        {"CalcBitBtn",
         "Client",
         {507, 455, 117, 25},
         "Calculate",
         "Calculate and Plot the Root Locus"},
        {"ResidualGainGroupBox", "Client", {630, 430, 237, 50}, "Default Gain", ""},
        {"DefaultBitBtn",
         "ResidualGainGroupBox",
         {128, 16, 97, 25},
         "Use Default",
         "Highlights the Poles at the Default Gain"},
        {"DefaultGainEdit",
         "ResidualGainGroupBox",
         {12, 19, 98, 21},
         "",
         "The Ratio of the High-order Numerator Coefficient to the High-order Denominator "
         "Coefficient"},
        {"MarkedPointsMemo",
         "Client",
         {630, 8, 237, 241},
         "",
         "View the Zeros, Open-loop Poles, Migrating Poles, Estimated Damping Factor, and Bode "
         "Plot Parameters"},
        {"DummyMemo", "Client", {646, 144, 185, 89}, "", ""},
        {"GainLimitsGroupBox", "Client", {630, 255, 121, 114}, "Gain Limits", ""},
        {"MaxGainLabel", "GainLimitsGroupBox", {11, 19, 0, 0}, "Maximum Gain", ""},
        {"MinGainLabel", "GainLimitsGroupBox", {11, 65, 0, 0}, "Minimum Gain", ""},
        {"MaxGainEdit", "GainLimitsGroupBox", {12, 38, 98, 21}, "", "Enter the Maximum Gain"},
        {"MinGainEdit", "GainLimitsGroupBox", {12, 84, 98, 21}, "", "Enter the Minimum Gain"},
        {"PlotDensityGroupBox", "Client", {757, 255, 110, 169}, "Plotting Density", ""},
        {"UltraFineRadioButton", "PlotDensityGroupBox", {16, 25, 81, 17}, "Ultra Fine", ""},
        {"VeryFineRadioButton", "PlotDensityGroupBox", {16, 44, 81, 17}, "Very Fine", ""},
        {"FineDensityRadioButton", "PlotDensityGroupBox", {16, 63, 81, 17}, "Fine", ""},
        {"NormalDensityRadioButton", "PlotDensityGroupBox", {16, 82, 81, 17}, "Normal", ""},
        {"CoarseDensityRadioButton", "PlotDensityGroupBox", {16, 101, 81, 17}, "Coarse", ""},
        {"VeryCoarseRadioButton", "PlotDensityGroupBox", {16, 120, 81, 17}, "Very Coarse", ""},
        {"UltraCoarseRadioButton", "PlotDensityGroupBox", {16, 140, 81, 17}, "Ultra Coarse", ""},
        {"GroupBox1",
         "Client",
         {630, 375, 122, 49},
         "Est. Damping Factor",
         "Display Estimated Damping Factor. The Estimated DF is Valid Only Under Certain "
         "Conditions."},
        {"YesRadioButton", "GroupBox1", {16, 21, 41, 17}, "Yes", ""},
        {"NoRadioButton", "GroupBox1", {63, 21, 41, 17}, "No", ""},
        {"Label1",
         "Client",
         {8, 486, 0, 0},
         "Numerator Coefficients of Open-loop Function 'GH' (Highest-to-Lowest Order: Minimum "
         "Order = 0, Maxmum Order = 20)",
         ""},
        {"NumEditInput",
         "Client",
         {8, 505, 641, 24},
         "",
         "Enter the Coefficients of the Numerator. For Example, for 2x^2 + 5x + 1, Enter 2 5 1"},
        {"ClrNumCoefButton",
         "Client",
         {655, 505, 75, 24},
         "Clear",
         "Clear the Numerator Coefficients"},
        {"Label2",
         "Client",
         {8, 535, 0, 0},
         "Denominator Coefficients of Open-loop Function 'GH' (Highest-to-Lowest Order: "
         "Minimum Order = 1, Maxmum Order = 20)",
         ""},
        {"DenEditInput",
         "Client",
         {8, 554, 641, 24},
         "",
         "Enter the Coefficients of the Denominator. For Example, for x^3 - 7x^2 + 5x, Enter 1 "
         "-7 5 0"},
        {"ClearDenCoefButton",
         "Client",
         {655, 554, 75, 24},
         "Clear",
         "Clear the Denominator Coefficients"},
        {"ColorChoiceGroupBox", "Client", {757, 485, 110, 59}, "Plotting Color", ""},
        {"NormalColorRadioButton", "ColorChoiceGroupBox", {16, 16, 89, 17}, "Normal Colors", ""},
        {"BlackColorRadioButton", "ColorChoiceGroupBox", {16, 35, 65, 17}, "Black", ""},
        {"ExitButton", "Client", {757, 553, 110, 25}, "Exit", "Get Out"},
    };
    // The control's name becomes the row's name, so a failure report names the control and
    // controls() can look it up without a column of its own.
    for (const Row& row : rows) {
      QTest::newRow(row.name) << QString(row.parent) << row.place << QString(row.caption)
                              << QString(row.hint);
    }
  }

  void controls() {
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    MainWindowDriver window;
    // The tag of the current row is the object name of the control to find.
    const QWidget* control = window.Widget(QTest::currentDataTag());
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // A rectangle without width or height counts as empty but keeps its corner: MaxGainLabel's
    // {11, 19, 0, 0} still gives (11, 19) to compare with pos().
    if (place.isEmpty()) {
      QCOMPARE(control->pos(), place.topLeft());
    } else {
      // geometry() is relative to the parent, whose name has just been checked, so the numbers
      // refer to the intended parent.
      QCOMPARE(control->geometry(), place);
    }
    QCOMPARE(Caption(control), caption);
    QCOMPARE(control->toolTip(), hint);
  }

  // The buttons that work on the locus have bold captions in blue; Calculate's is larger.
  void blueButtonCaptions() {
    MainWindowDriver window;
    for (const char* name :
         {"CopyBitBtn", "BodeBitBtn", "StepBitBtn", "FreqBitBtn", "CalcBitBtn", "DefaultBitBtn"}) {
      const QPushButton* button = window.Button(name);
      // Passing the name as the message tells which button of the loop failed.
      QVERIFY2(vireo::CaptionColor(button) == vireo::colors::Blue, name);
      QVERIFY2(button->font().bold(), name);
      // The QByteArray makes this a comparison of the characters; two const char pointers would be
      // compared by address. pixelSize() is -1 for a font sized in points, so the check also
      // demands that the size was set in pixels: 21 for Calculate, 15 for the other five.
      QCOMPARE(button->font().pixelSize(), QByteArray(name) == "CalcBitBtn" ? 21 : 15);
    }
  }

  void startupDefaults() {
    MainWindowDriver window;
    // Before any calculation the listing already holds two lines, an empty one and the heading
    // with its four leading blanks.
    QCOMPARE(window.Listing(), (std::vector<std::string>{"", "    MARKED LOCUS POINTS"}));
    QVERIFY(window.Edit("DefaultGainEdit")->text().isEmpty());
    // These two texts are the coefficients of (s + 20) / (s^2 + 0.1 s + 5), highest order first.
    // With the gain limits 0 and 100 below they describe the same function whose locus the
    // start-up picture shows, so the defaults and the picture should change together.
    QCOMPARE(window.Edit("NumEditInput")->text(), QString("1 20"));
    QCOMPARE(window.Edit("DenEditInput")->text(), QString("1 0.1 5"));
    QCOMPARE(window.Edit("MaxGainEdit")->text(), QString("100"));
    QCOMPARE(window.Edit("MinGainEdit")->text(), QString("0"));
    QVERIFY(window.Edit("NumEdit")->text().isEmpty() && window.Edit("DenEdit")->text().isEmpty());
    // isHidden() asks whether the control itself is hidden, not whether a parent happens to be out
    // of sight. These three keep their designed places in controls_data all the same.
    for (const char* hidden : {"NumEdit", "DenEdit", "DummyMemo"}) {
      QVERIFY2(window.Widget(hidden)->isHidden(), hidden);
    }
    QVERIFY(window.Edit("NumEditInput")->hasFocus());

    // Nothing has been calculated yet, so the controls that need a locus are off. isEnabled() is
    // also false when a parent is disabled, so for DefaultBitBtn, which sits in a group box, this
    // does not tell which of the two was switched off.
    for (const char* off : {"CopyBitBtn", "GainScrollBar", "StepBitBtn", "FreqBitBtn", "BodeBitBtn",
                            "DefaultBitBtn"}) {
      QVERIFY2(!window.Widget(off)->isEnabled(), off);
    }
    for (const char* on :
         {"CalcBitBtn", "NumEditInput", "DenEditInput", "MaxGainEdit", "MinGainEdit", "ExitButton",
          "ClrNumCoefButton", "ClearDenCoefButton", "UltraFineRadioButton",
          "UltraCoarseRadioButton", "NormalColorRadioButton", "BlackColorRadioButton",
          "YesRadioButton", "NoRadioButton"}) {
      QVERIFY2(window.Widget(on)->isEnabled(), on);
    }
    // One choice is preset in each group of radio buttons: normal density, normal colours and no
    // damping factor.
    QVERIFY(window.Find<QRadioButton>("NormalDensityRadioButton")->isChecked());
    QVERIFY(window.Find<QRadioButton>("NormalColorRadioButton")->isChecked());
    QVERIFY(window.Find<QRadioButton>("NoRadioButton")->isChecked());
    QVERIFY(!window.Find<QRadioButton>("YesRadioButton")->isChecked());

    // Both the menu as a whole and the check mark of its item start off; the other menus named
    // below can be opened at once.
    QVERIFY(!window.MenuEnabled("BodePhaseControlMenu"));
    QVERIFY(!window.Action("EnableBodePhaseControlMenu")->isChecked());
    for (const char* menu : {"File1", "ExamplesMenu", "Help1"}) {
      QVERIFY2(window.MenuEnabled(menu), menu);
    }
    // This window was made without arguments. filesSwitch() covers the case where Save starts
    // checked.
    QVERIFY(!window.Action("SaveMenu")->isChecked());

    // The start-up picture covers the blank plot picture.
    const vireo::PictureView* logo = window.Picture("LogoImage");
    // isVisible() is true only if the picture and all its parents are shown, which is stricter
    // than the isHidden() test above.
    QVERIFY(logo->isVisible());
    // Compared pixel by pixel with a picture made afresh from the same version text. This works
    // because the same text gives the same picture each time.
    QCOMPARE(logo->Picture().Image(), vireo::MakeStartupPicture(Version));
    QCOMPARE(window.Visible().size(),
             QSize(vireo::testing::PlotPictureWidth, vireo::testing::PlotPictureHeight));
    // The plot picture has its full size and is still blank, so nothing of a locus has been drawn
    // into it yet.
    QVERIFY(vireo::testing::AllWhite(window.Visible()));
    // In milliseconds, so the hint stays for six seconds; Qt's default of -1 would let the length
    // of the text decide.
    QCOMPARE(window.Button("CopyBitBtn")->toolTipDuration(), 6000);
  }

  // The rule these rows pin down: an argument counts if the whole of it is "/files" in any mix of
  // cases, at any position in the list. One character more, one less or a different leading sign
  // and it does not count.
  void filesSwitch_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("saves");
    QTest::newRow("no arguments") << QStringList{"vireo"} << false;
    QTest::newRow("lower case") << QStringList{"vireo", "/files"} << true;
    QTest::newRow("upper case") << QStringList{"vireo", "/FILES"} << true;
    QTest::newRow("mixed case") << QStringList{"vireo", "/FiLeS"} << true;
    QTest::newRow("among others") << QStringList{"vireo", "x", "/Files", "y"} << true;
    // The first entry of the list is searched like the others, although it normally holds the
    // program's path.
    QTest::newRow("as the program's own path") << QStringList{"/files"} << true;
    QTest::newRow("trailing character") << QStringList{"vireo", "/files2"} << false;
    QTest::newRow("trailing blank") << QStringList{"vireo", "/files "} << false;
    QTest::newRow("one letter short") << QStringList{"vireo", "/file"} << false;
    QTest::newRow("without the slash") << QStringList{"vireo", "files"} << false;
    QTest::newRow("another leading sign") << QStringList{"vireo", "-files"} << false;
    QTest::newRow("doubled slash") << QStringList{"vireo", "//files"} << false;
  }

  // The switch shows as the check mark of the File menu's Save item.
  void filesSwitch() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, saves);
    // The function is tested by itself first, then through the window built with the same
    // arguments, so a failure shows whether the parsing or its use in the menu is at fault.
    QCOMPARE(vireo::HasFilesSwitch(arguments), saves);
    MainWindowDriver window(arguments);
    QCOMPARE(window.Action("SaveMenu")->isChecked(), saves);
  }

  void menus() {
    MainWindowDriver window;
    // Each list is compared whole, so an item added, removed, renamed or moved in a menu fails
    // here until the expected list follows.
    QCOMPARE(Captions(window.Menu("File1")),
             (QStringList{"&Save Step, Frequency, and Bode Response Data",
                          QString::fromUtf8("Export &Picture…"),
                          QString::fromUtf8("Export &Locus Data…"), "&Exit"}));
    QCOMPARE(Captions(window.Menu("ExamplesMenu")),
             (QStringList{"&Disable Comments", "-", "Example &1", "Example &2", "Example &3",
                          "Example &4", "Example &5", "Example 6&A", "Example 6&B"}));
    QCOMPARE(Captions(window.Menu("BodePhaseControlMenu")),
             (QStringList{QString::fromUtf8("Enable  -180° Bode Phase Offset")}));
    QCOMPARE(window.Action("EnableBodePhaseControlMenu")->toolTip(),
             QString::fromUtf8("180° Is Subtracted from the Bode Phase When Checked"));
    QCOMPARE(
        Captions(window.Menu("Help1")),
        (QStringList{"Getting Started - Entering the Open-loop Transfer Function", "-",
                     "&Using the Buttons", "-", "Bode Phase Delta Control",
                     "&Capturing the Bode Image", "&Default Gain", "&Estimated Damping Factor",
                     "&Gain Limits", "Plotting &Color", "&Plotting Density", "&Zooming",
                     "Design on the Pla&ne", "-", "The &Root Locus Method", "-", "&About Vireo"}));
    // The titles along the menu bar are the texts of its actions, from left to right. The disabled
    // "Bode Phase Delta" is among them, since being disabled does not take a menu off the bar.
    QStringList top;
    for (const QAction* a : window.Window().menuBar()->actions()) top << a->text();
    QCOMPARE(top, (QStringList{"&File", "&Examples", "Bode Phase Delta", "&Analysis", "&Design",
                               "&Help"}));
    QCOMPARE(Captions(window.Menu("AnalysisMenu")),
             (QStringList{QString::fromUtf8("Locus &Properties…"),
                          QString::fromUtf8("Poles at a &Gain…"), "Draw Branches as &Curves"}));
    QCOMPARE(window.Action("PolesAtGainMenu")->shortcut(), QKeySequence("Ctrl+G"));
    QCOMPARE(Captions(window.Menu("DesignMenu")),
             (QStringList{"Damping &Grid", QString::fromUtf8("&Requirements…"), "Root-Locus R&ules",
                          "&Live Responses", "-", QString::fromUtf8("&Compensator…"),
                          "&Undo Compensator Change", "Re&do Compensator Change"}));
    QCOMPARE(window.Action("UndoCompensatorMenu")->shortcut(), QKeySequence("Ctrl+Z"));
    QCOMPARE(window.Action("RedoCompensatorMenu")->shortcut(), QKeySequence("Ctrl+Y"));
    // Nothing is drawn over the locus until asked for, and no window opened beside it.
    QVERIFY(!window.Action("DampingGridMenu")->isChecked());
    QVERIFY(!window.Action("RootLocusRulesMenu")->isChecked());
    // isChecked() is false for an action that cannot be checked at all, so isCheckable() is asked
    // as well; without it a plain item would pass as one that is switched off.
    QVERIFY(window.Action("BranchCurvesMenu")->isCheckable());
    QVERIFY(!window.Action("BranchCurvesMenu")->isChecked());
    QVERIFY(window.Action("LiveResponsesMenu")->isCheckable());
    QVERIFY(!window.Action("LiveResponsesMenu")->isChecked());
  }

  // Every Help item opens its dialog modally; the dialog is closed again from a timer.
  void helpMenuOpensDialogs() {
    MainWindowDriver window;
    // The dialogs are made before the first menu item is triggered. The returned set is kept for
    // the look into the About box at the end.
    const vireo::Dialogs dialogs = window.CreateProgramDialogs();
    // Object name of the menu item and the title its dialog must have. The title often differs
    // from the item's own caption: "&Using the Buttons" opens "Using Buttons".
    const std::pair<const char*, QString> items[] = {
        {"EnteringtheOpenloopFunctionMenu", "Entering the Open-loop Function"},
        {"ButtonsMenu", "Using Buttons"},
        {"BodePhaseDeltaMenu", "Bode Phase Delta Control"},
        {"BodeCaptureMenu", "Capturing the Bode Image"},
        {"DefaultGainMenu", "Default Gain"},
        {"DampingFactorMenu", "Estimated Damping Factor"},
        {"GainLimitsMenu", "Gain Limits"},
        {"PlottingColorMenu", "Plotting Color"},
        {"PlottingDensityMenu", "Plotting Density"},
        {"ZoomingMenu", "Zooming"},
        {"DesignHelpMenu", "Design on the Plane"},
        {"LocusMethodMenu", "The Root Locus Method"},
        {"AboutMenu", "About Vireo"},
    };
    for (const auto& [item, caption] : items) {
      QString shown;
      // The timer must be set before Trigger(), which does not return while a modal dialog is
      // open. With a delay of 0 it fires as soon as the dialog's own event loop runs, notes the
      // title and closes the dialog. Set afterwards, it would never get its turn and the test
      // would hang.
      QTimer::singleShot(0, [&shown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
          shown = dialog->windowTitle();
          dialog->accept();
        }
      });
      window.Trigger(item);
      // If no dialog came up, the title is still empty and the comparison fails.
      QCOMPARE(shown, caption);
    }
    // The About box shows the program's version.
    const auto labels = dialogs.AboutBox->findChildren<QLabel*>();
    // It is enough that one of the labels reads exactly "Version: " followed by the version text;
    // its object name and place in the box do not matter.
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
      return label->text() == QString("Version: ") + Version;
    }));
  }

  // The dialogs exist from the start, but their texts and pictures are only filled in when
  // first needed; whoever opens one from the menu sees all of it the first time.
  void helpDialogsShowTheirWholeContentTheFirstTime() {
    MainWindowDriver window;
    // The returned set is not needed here, because the dialogs belong to the window's object tree
    // and their parts can be found from the window by name.
    window.CreateProgramDialogs();
    // One help page: the menu item that opens it, the text control in its dialog, the function
    // that supplies the HTML shown there, and the label with the picture. The html member is a
    // function pointer, so the text is made when the page's turn comes.
    struct Page {
      const char* item;
      const char* text;
      QString (*html)();
      const char* picture;  // none when empty
    };
    const Page pages[] = {
        {"EnteringtheOpenloopFunctionMenu", "EnteringFunctionsRichEdit",
         vireo::EnteringFunctionText, ""},
        {"ButtonsMenu", "ButtonsRichEdit", vireo::UsingButtonsText, ""},
        {"BodePhaseDeltaMenu", "BodePhaseDeltaRichEdit", vireo::BodePhaseDeltaText,
         "BodePhaseDeltaImage"},
        {"BodeCaptureMenu", "BodeCaptureRichEdit", vireo::BodeCaptureText, ""},
        {"DefaultGainMenu", "ResidualGainRichEdit", vireo::DefaultGainText, ""},
        {"DampingFactorMenu", "EstDampingRichEdit", vireo::EstDampingText, ""},
        {"GainLimitsMenu", "GainLimitsRichEdit", vireo::GainLimitsText, ""},
        {"PlottingColorMenu", "PlottingColorRichEdit", vireo::PlottingColorText, ""},
        {"PlottingDensityMenu", "PlottingDensityRichEdit", vireo::PlottingDensityText, ""},
        {"ZoomingMenu", "ZoomingRichEdit", vireo::ZoomingText, ""},
        {"DesignHelpMenu", "DesignRichEdit", vireo::DesignText, ""},
        {"LocusMethodMenu", "ControlTextRichEdit", vireo::LocusMethodText, "SystemDiagramImage"},
        {"AboutMenu", "LiabilityRichEdit", vireo::LiabilityText, "Image1"},
    };
    for (const Page& page : pages) {
      // The text control is looked up before its dialog has been opened, which works because the
      // search goes through all descendants of the window, hidden ones included.
      auto* text = window.Window().findChild<QTextEdit*>(page.text);
      QVERIFY2(text, page.text);
      // This has to come before Trigger(), since opening the dialog fills the text in.
      QVERIFY2(text->document()->isEmpty(), "nothing is filled in before it is needed");
      // The timer's function only collects what is on show, and the comparisons wait until
      // Trigger() has returned. A failing check inside the lambda would return from the lambda
      // alone, and the dialog would stay open.
      QString shownText;
      QPixmap shownPicture;
      QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
          // Read while the dialog is open for the first time and before accept(), so content that
          // arrived only at a second opening would be missed here and fail the test.
          shownText = text->toPlainText();
          // The first character of an empty name is the terminating zero, so pages without a
          // picture skip the lookup.
          if (*page.picture) shownPicture = dialog->findChild<QLabel*>(page.picture)->pixmap();
          dialog->accept();
        }
      });
      window.Trigger(page.item);
      // The expected HTML goes through a document of its own, so both sides are turned into plain
      // text in the same way. The words and paragraphs are compared, not fonts or colours.
      QTextDocument expected;
      expected.setHtml(page.html());
      QCOMPARE(shownText, expected.toPlainText());
      // Without this, a page whose text function returned nothing would pass the comparison above,
      // as both sides would be empty.
      QVERIFY(!shownText.trimmed().isEmpty());
      if (*page.picture) {
        QVERIFY2(!shownPicture.isNull(), page.picture);
        // The picture must match its label's size exactly, neither cut off nor leaving a margin.
        QCOMPARE(shownPicture.size(), window.Window().findChild<QLabel*>(page.picture)->size());
      }
    }
  }
};

// Supplies main(), which creates the QApplication the windows need and runs the slots. The include
// after it brings in the meta-object code for the class, which is needed here because Q_OBJECT
// stands in a source file and not in a header.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
