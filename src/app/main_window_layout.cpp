// The main window's controls and menus at their design places, sizes, texts and hints.
// Positions are pixels relative to the parent, as designed; nothing is laid out by Qt.

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTimer>
#include <utility>

#include "app/control_style.h"
#include "app/main_window_controls.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"
#include "platform/system_colors.h"

namespace vireo {

namespace {

// The right-hand column ends at 867 (630 + 237, and 757 + 110), which leaves 4 pixels to the edge.
constexpr int ClientWidth = 871;
// The lowest controls end at 578 (554 + 24, and 553 + 25), which leaves 10 pixels below them.
constexpr int ClientHeight = 588;

// Returns the pointer it was given with its own type, so a control can be created, placed and
// stored in one expression. Left and top count from the parent's corner, not the window's.
template <typename Control>
Control* Place(Control* control, int left, int top, int width, int height) {
  control->setGeometry(left, top, width, height);
  return control;
}

// The parent given to the constructor owns the button and deletes it, as with the other helpers
// here.
QPushButton* MakeButton(QWidget* parent, const char* caption, const char* hint, int left, int top,
                        int width, int height) {
  auto* button =
      Place(new QPushButton(QString::fromUtf8(caption), parent), left, top, width, height);
  button->setToolTip(QString::fromUtf8(hint));
  return button;
}

// The response, copy, calculate and default buttons: bold Arial-style captions in blue.
QPushButton* MakeBlueButton(QWidget* parent, const char* caption, const char* hint, int left,
                            int top, int width, int height, int fontPixels) {
  // The blue is only the starting colour: the gain scan turns the default button's caption red
  // while the default gain is selected, and blue again afterwards.
  QPushButton* button = MakeButton(parent, caption, hint, left, top, width, height);
  button->setFont(SansFont(fontPixels, true));
  SetCaptionColor(button, colors::Blue);
  return button;
}

// A null hint leaves the edit without a tooltip, as for the two hidden working copies.
QLineEdit* MakeEdit(QWidget* parent, const char* hint, int left, int top, int width, int height) {
  auto* edit = Place(new QLineEdit(parent), left, top, width, height);
  if (hint != nullptr) edit->setToolTip(QString::fromUtf8(hint));
  return edit;
}

// Radio buttons with the same parent exclude each other, so the group box passed as parent decides
// which buttons form one choice.
QRadioButton* MakeRadio(QWidget* parent, const char* caption, int left, int top, int width,
                        int height) {
  return Place(new QRadioButton(QString::fromUtf8(caption), parent), left, top, width, height);
}

// Takes no size, because the caption and the font inherited from the parent give it. The parent's
// font must therefore be set before the label is made.
QLabel* MakeLabel(QWidget* parent, const char* caption, int left, int top) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->move(left, top);
  label->adjustSize();  // a label sizes itself to its caption
  return label;
}

// The menu owns the action. A hint is only stored here: Qt shows tooltips of menu items only in a
// menu that has setToolTipsVisible(true).
QAction* MakeItem(QMenu* menu, const char* caption, const char* hint = nullptr) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  if (hint != nullptr) action->setToolTip(QString::fromUtf8(hint));
  return action;
}

// Parents are created before their children, and among siblings a later one lies above an earlier
// one, so the order of creation also decides what covers what.
void BuildControls(MainWindowControls& ui, QMainWindow& window) {
  ui.Client = new QWidget(&window);
  // With every child at a fixed pixel place, a client area of another size would cut controls off
  // or leave empty space.
  ui.Client->setFixedSize(ClientWidth, ClientHeight);
  // Set before any child exists: the children inherit this font, and the labels measure themselves
  // with it as soon as they are made.
  ui.Client->setFont(SansFont(11));
  window.setCentralWidget(ui.Client);

  // Ends at 601 across and 449 down; the scrollbar starts 6 pixels to the right and ends at the
  // same height.
  ui.ImagePanel = Place(new QFrame(ui.Client), 8, 8, 593, 441);
  // Without this a plain frame lets its parent's background show through.
  ui.ImagePanel->setAutoFillBackground(true);
  ui.ImagePanel->setFrameShape(QFrame::Panel);
  ui.ImagePanel->setFrameShadow(QFrame::Raised);
  // Leaves 8 pixels of the panel on every side: 593 - 577 and 441 - 425 are both 16. It is made
  // before the two pictures, so it lies beneath them.
  ui.ImageBevel = Place(new QFrame(ui.ImagePanel), 8, 8, 577, 425);
  ui.ImageBevel->setFrameShape(QFrame::Box);
  ui.ImageBevel->setFrameShadow(QFrame::Sunken);
  ui.LocusImage = new PictureView(ui.ImagePanel);  // placed by FormShow
  ui.LogoImage = new PictureView(ui.ImagePanel);
  // The size is the bevel's less 4 pixels each way. Being made after LocusImage, this picture
  // covers it wherever they overlap, until it is hidden.
  ui.LogoImage->setGeometry(0, 0, 573, 421);

  // The working copies of the coefficient lines live in the panel but are never shown.
  ui.NumEdit = MakeEdit(ui.ImagePanel, nullptr, 16, 365, 513, 21);
  ui.DenEdit = MakeEdit(ui.ImagePanel, nullptr, 16, 392, 513, 21);
  // An explicit hide is needed, since showing the panel would otherwise show these children too.
  ui.NumEdit->hide();
  ui.DenEdit->hide();

  // Fills the gap between the panel and the right-hand column: 607 + 17 = 624, 6 pixels short of
  // 630.
  ui.GainScrollBar = Place(new ScrollBar(ui.Client), 607, 8, 17, 441);
  ui.GainScrollBar->setToolTip("Slide the Scrollbar Slider to Change the Root Locus Gain");

  // First of five buttons, each 117 wide, in the row at 455. The last one starts at 507 and so
  // ends at 624, level with the scrollbar's right edge.
  ui.CopyBitBtn = MakeBlueButton(ui.Client, "Copy Image", "Copy the Plot to the Clipboard", 8, 455,
                                 117, 25, 15);
  ui.BodeBitBtn = MakeBlueButton(ui.Client, "Bode Plot",
                                 "Plot the Bode Response for the Open-loop Pole Locations", 132,
                                 455, 117, 25, 15);
  ui.StepBitBtn = MakeBlueButton(ui.Client, "Step Response",
                                 "Plot the Step Response for the Selected Pole Locations and the "
                                 "Closed-loop Function KG/(1 + KGH)",
                                 257, 455, 117, 25, 15);
  ui.FreqBitBtn =
      MakeBlueButton(ui.Client, "Freq Response",
                     "Plot the Frequency Response for the Selected Pole Locations and the "
                     "Closed-loop Function KG/(1 + KGH)",
                     382, 455, 117, 25, 15);
  // The last argument is the caption's size in pixels, 21 here against 15 for the other blue
  // buttons.
  ui.CalcBitBtn = MakeBlueButton(ui.Client, "Calculate", "Calculate and Plot the Root Locus", 507,
                                 455, 117, 25, 21);

  // The button and edit below are placed inside this box: 128, 16 there is 758, 446 in the client
  // area.
  ui.ResidualGainGroupBox = Place(new QGroupBox("Default Gain", ui.Client), 630, 430, 237, 50);
  ui.DefaultBitBtn =
      MakeBlueButton(ui.ResidualGainGroupBox, "Use Default",
                     "Highlights the Poles at the Default Gain", 128, 16, 97, 25, 15);
  // Loading an example clears this edit.
  ui.DefaultGainEdit =
      MakeEdit(ui.ResidualGainGroupBox,
               "The Ratio of the High-order Numerator Coefficient to the High-order "
               "Denominator Coefficient",
               12, 19, 98, 21);

  ui.MarkedPointsMemo = Place(new QPlainTextEdit(ui.Client), 630, 8, 237, 241);
  ui.MarkedPointsMemo->setReadOnly(true);
  // The text can still be selected with the mouse, but tabbing through the inputs skips the
  // listing.
  ui.MarkedPointsMemo->setFocusPolicy(Qt::ClickFocus);  // no tab stop
  // A bar that is always there keeps the text area's width the same for short and long listings.
  ui.MarkedPointsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Each listing line stays on one row; a line that is too long is reached by scrolling sideways.
  ui.MarkedPointsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  ui.MarkedPointsMemo->setFont(MonoFont(13));
  ui.MarkedPointsMemo->document()->setDocumentMargin(5);  // the 5-pixel side margins
  SetBackgroundColor(ui.MarkedPointsMemo, SystemQColor(SystemColor::ButtonFace));
  ui.MarkedPointsMemo->setToolTip(
      "View the Zeros, Open-loop Poles, Migrating Poles, Estimated Damping Factor, and Bode Plot "
      "Parameters");
  // A hidden store for text, so its place and size have no visible effect.
  ui.DummyMemo = Place(new QPlainTextEdit(ui.Client), 646, 144, 185, 89);
  ui.DummyMemo->hide();

  // Ends at 751, 6 pixels before the density box at 757.
  ui.GainLimitsGroupBox = Place(new QGroupBox("Gain Limits", ui.Client), 630, 255, 121, 114);
  ui.MaxGainLabel = MakeLabel(ui.GainLimitsGroupBox, "Maximum Gain", 11, 19);
  ui.MinGainLabel = MakeLabel(ui.GainLimitsGroupBox, "Minimum Gain", 11, 65);
  ui.MaxGainEdit = MakeEdit(ui.GainLimitsGroupBox, "Enter the Maximum Gain", 12, 38, 98, 21);
  ui.MinGainEdit = MakeEdit(ui.GainLimitsGroupBox, "Enter the Minimum Gain", 12, 84, 98, 21);

  ui.PlotDensityGroupBox = Place(new QGroupBox("Plotting Density", ui.Client), 757, 255, 110, 169);
  // The entries are addresses of the struct's members, which are still null at this point; the
  // loop stores the new buttons through them. The order is that of the density codes, the same as
  // in LoadExample.
  QRadioButton** densities[] = {&ui.UltraFineRadioButton,     &ui.VeryFineRadioButton,
                                &ui.FineDensityRadioButton,   &ui.NormalDensityRadioButton,
                                &ui.CoarseDensityRadioButton, &ui.VeryCoarseRadioButton,
                                &ui.UltraCoarseRadioButton};
  // This list, the tops and the button list are read with one index, so all three need seven
  // entries in the same order.
  const char* densityCaptions[] = {"Ultra Fine", "Very Fine",   "Fine",        "Normal",
                                   "Coarse",     "Very Coarse", "Ultra Coarse"};
  // Steps of 19 pixels, except the last, which is 20. The last button ends at 157, inside the
  // box's height of 169.
  const int densityTops[] = {25, 44, 63, 82, 101, 120, 140};
  // For example, i = 3 creates NormalDensityRadioButton with the caption "Normal" at top 82.
  for (int i = 0; i < 7; ++i) {
    *densities[i] =
        MakeRadio(ui.PlotDensityGroupBox, densityCaptions[i], 16, densityTops[i], 81, 17);
  }
  // The button is new and has no handler connected yet, so this check changes only the button.
  // Checking it also makes it the one that any later choice in this box unchecks.
  ui.NormalDensityRadioButton->setChecked(true);

  // Ends at 424, level with the density box beside it (255 + 169).
  ui.GroupBox1 = Place(new QGroupBox("Est. Damping Factor", ui.Client), 630, 375, 122, 49);
  ui.GroupBox1->setToolTip(
      "Display Estimated Damping Factor. The Estimated DF is Valid Only Under Certain Conditions.");
  // Yes and No have this box as their parent, so choosing one leaves the density and colour
  // choices alone.
  ui.YesRadioButton = MakeRadio(ui.GroupBox1, "Yes", 16, 21, 41, 17);
  ui.NoRadioButton = MakeRadio(ui.GroupBox1, "No", 63, 21, 41, 17);
  ui.NoRadioButton->setChecked(true);

  // The label has 19 pixels above its edit, from 486 to 505. The order limits are part of the
  // caption only; nothing here enforces them.
  ui.Label1 =
      MakeLabel(ui.Client,
                "Numerator Coefficients of Open-loop Function 'GH' (Highest-to-Lowest Order: "
                "Minimum Order = 0, Maxmum Order = 20)",
                8, 486);
  // Ends at 649, and the Clear button follows 6 pixels later at 655.
  ui.NumEditInput =
      MakeEdit(ui.Client,
               "Enter the Coefficients of the Numerator. For Example, for 2x^2 + 5x + "
               "1, Enter 2 5 1",
               8, 505, 641, 24);
  // Replaces the font inherited from the client area, for this edit only.
  ui.NumEditInput->setFont(SansFont(13, true));
  ui.ClrNumCoefButton =
      MakeButton(ui.Client, "Clear", "Clear the Numerator Coefficients", 655, 505, 75, 24);
  // The denominator's label, edit and button repeat the numerator's row 49 pixels lower: 486
  // becomes 535, and 505 becomes 554.
  ui.Label2 = MakeLabel(ui.Client,
                        "Denominator Coefficients of Open-loop Function 'GH' (Highest-to-Lowest "
                        "Order: Minimum Order = 1, Maxmum Order = 20)",
                        8, 535);
  ui.DenEditInput =
      MakeEdit(ui.Client,
               "Enter the Coefficients of the Denominator. For Example, for x^3 - 7x^2 "
               "+ 5x, Enter 1 -7 5 0",
               8, 554, 641, 24);
  ui.DenEditInput->setFont(SansFont(13, true));
  ui.ClearDenCoefButton =
      MakeButton(ui.Client, "Clear", "Clear the Denominator Coefficients", 655, 554, 75, 24);

  // A third parent of radio buttons, hence a third independent choice.
  ui.ColorChoiceGroupBox = Place(new QGroupBox("Plotting Color", ui.Client), 757, 485, 110, 59);
  ui.NormalColorRadioButton = MakeRadio(ui.ColorChoiceGroupBox, "Normal Colors", 16, 16, 89, 17);
  ui.BlackColorRadioButton = MakeRadio(ui.ColorChoiceGroupBox, "Black", 16, 35, 65, 17);
  ui.NormalColorRadioButton->setChecked(true);

  ui.ExitButton = MakeButton(ui.Client, "Exit", "Get Out", 757, 553, 110, 25);
  ui.ExitButton->setFont(SansFont(15, true));

  // The timers belong to the window rather than the client area, as they have no place on screen.
  ui.FlashTimer = new QTimer(&window);
  // Sets ten ticks a second for when the timer runs; nothing starts it here.
  ui.FlashTimer->setInterval(100);
  ui.ImageFlashTimer = new QTimer(&window);
  ui.ImageFlashTimer->setInterval(100);
}

// Menus and items appear in the order they are added, so moving a line here moves the item on
// screen.
void BuildMainMenu(MainWindowControls& ui, QMainWindow& window) {
  // The first call creates the menu bar, which the window then owns.
  QMenuBar* bar = window.menuBar();

  // The & marks the next letter as the keyboard mnemonic and is not shown.
  ui.File1 = bar->addMenu("&File");
  ui.SaveMenu = MakeItem(ui.File1, "&Save Step, Frequency, and Bode Response Data");
  // A checkable item changes its own check mark when clicked, before its handler runs.
  ui.SaveMenu->setCheckable(true);
  // Left enabled here, unlike the item below, because its handler returns by itself when no plot
  // is shown. The ellipsis is not ASCII, so the file must stay UTF-8.
  ui.ExportPictureMenu = MakeItem(ui.File1, "Export &Picture…");
  ui.ExportLocusDataMenu = MakeItem(ui.File1, "Export &Locus Data…");
  ui.ExportLocusDataMenu->setEnabled(false);  // until a locus is calculated
  ui.ExitMenu = MakeItem(ui.File1, "&Exit");

  ui.ExamplesMenu = bar->addMenu("&Examples");
  ui.MenuDisableComments = MakeItem(ui.ExamplesMenu, "&Disable Comments");
  ui.MenuDisableComments->setCheckable(true);
  ui.ExamplesMenu->addSeparator();
  // The seven captions repeat the menuCaption values of the example table; a renamed example has
  // to be changed in both places.
  ui.MenuExample1 = MakeItem(ui.ExamplesMenu, "Example &1");
  ui.MenuExample2 = MakeItem(ui.ExamplesMenu, "Example &2");
  ui.MenuExample3 = MakeItem(ui.ExamplesMenu, "Example &3");
  ui.MenuExample4 = MakeItem(ui.ExamplesMenu, "Example &4");
  ui.MenuExample5 = MakeItem(ui.ExamplesMenu, "Example &5");
  ui.MenuExample6A1 = MakeItem(ui.ExamplesMenu, "Example 6&A");
  ui.MenuExample6B1 = MakeItem(ui.ExamplesMenu, "Example 6&B");

  ui.BodePhaseControlMenu = bar->addMenu("Bode Phase Delta");
  // The one item with a hint, which shows because tooltips are switched on for this menu below.
  ui.EnableBodePhaseControlMenu =
      MakeItem(ui.BodePhaseControlMenu, "Enable  -180° Bode Phase Offset",
               "180° Is Subtracted from the Bode Phase When Checked");
  ui.EnableBodePhaseControlMenu->setCheckable(true);
  ui.BodePhaseControlMenu->setToolTipsVisible(true);

  // The exact properties of the locus on screen; the item is enabled once there is one.
  ui.AnalysisMenu = bar->addMenu("&Analysis");
  ui.LocusPropertiesMenu = MakeItem(ui.AnalysisMenu, "Locus &Properties…");
  ui.LocusPropertiesMenu->setEnabled(false);
  // The poles at one gain typed exactly, enabled with the properties.
  ui.PolesAtGainMenu = MakeItem(ui.AnalysisMenu, "Poles at a &Gain…");
  // A shortcut does not fire while its action is disabled, so Ctrl+G does nothing until the item
  // is enabled.
  ui.PolesAtGainMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  ui.PolesAtGainMenu->setEnabled(false);
  // The locus as one line per branch over the dots; off, the picture is the dots alone.
  ui.BranchCurvesMenu = MakeItem(ui.AnalysisMenu, "Draw Branches as &Curves");
  ui.BranchCurvesMenu->setCheckable(true);

  // Design on the plane: the damping grid, the requirements and the root-locus rules drawn
  // over the locus. Nothing is drawn until the user asks for it.
  ui.DesignMenu = bar->addMenu("&Design");
  // Check items start unchecked, which is why the grid and the rules are off at first.
  ui.DampingGridMenu = MakeItem(ui.DesignMenu, "Damping &Grid");
  ui.DampingGridMenu->setCheckable(true);
  ui.RequirementsMenu = MakeItem(ui.DesignMenu, "&Requirements…");
  ui.RootLocusRulesMenu = MakeItem(ui.DesignMenu, "Root-Locus R&ules");
  ui.RootLocusRulesMenu->setCheckable(true);
  // The responses of the selected gain in a window of their own, following every change.
  ui.LiveResponsesMenu = MakeItem(ui.DesignMenu, "&Live Responses");
  // The mark stands for the window being open: unchecking hides the window, and closing the window
  // unchecks the item.
  ui.LiveResponsesMenu->setCheckable(true);
  // The compensator in series with the plant, and its changes undone and redone.
  ui.DesignMenu->addSeparator();
  ui.CompensatorMenu = MakeItem(ui.DesignMenu, "&Compensator…");
  ui.UndoCompensatorMenu = MakeItem(ui.DesignMenu, "&Undo Compensator Change");
  // An editable line edit with the focus claims Ctrl+Z for undoing its own typing, so the
  // compensator's undo gets the key only when the focus is elsewhere.
  ui.UndoCompensatorMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  // Undo and redo both start disabled, as there is no change yet to take back or repeat.
  ui.UndoCompensatorMenu->setEnabled(false);
  ui.RedoCompensatorMenu = MakeItem(ui.DesignMenu, "Re&do Compensator Change");
  ui.RedoCompensatorMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  ui.RedoCompensatorMenu->setEnabled(false);

  ui.Help1 = bar->addMenu("&Help");
  ui.EnteringtheOpenloopFunctionMenu =
      MakeItem(ui.Help1, "Getting Started - Entering the Open-loop Transfer Function");
  ui.Help1->addSeparator();
  ui.ButtonsMenu = MakeItem(ui.Help1, "&Using the Buttons");
  ui.Help1->addSeparator();
  ui.BodePhaseDeltaMenu = MakeItem(ui.Help1, "Bode Phase Delta Control");
  ui.BodeCaptureMenu = MakeItem(ui.Help1, "&Capturing the Bode Image");
  ui.DefaultGainMenu = MakeItem(ui.Help1, "&Default Gain");
  ui.DampingFactorMenu = MakeItem(ui.Help1, "&Estimated Damping Factor");
  ui.GainLimitsMenu = MakeItem(ui.Help1, "&Gain Limits");
  ui.PlottingColorMenu = MakeItem(ui.Help1, "Plotting &Color");
  ui.PlottingDensityMenu = MakeItem(ui.Help1, "&Plotting Density");
  ui.ZoomingMenu = MakeItem(ui.Help1, "&Zooming");
  ui.DesignHelpMenu = MakeItem(ui.Help1, "Design on the Pla&ne");
  ui.Help1->addSeparator();
  ui.LocusMethodMenu = MakeItem(ui.Help1, "The &Root Locus Method");
  ui.Help1->addSeparator();
  ui.AboutMenu = MakeItem(ui.Help1, "&About Vireo");
}

// Every control is found by its design name.
void NameControls(MainWindowControls& ui) {
  // QObject is the common base of the widgets, menus, actions and timers listed. The pointers are
  // copied when the array is made, so each must already be filled; a null one would fail in the
  // loop below. A new control needs a row here to be found by name.
  const std::pair<QObject*, const char*> named[] = {
      {ui.Client, "Client"},
      {ui.ImagePanel, "ImagePanel"},
      {ui.ImageBevel, "ImageBevel"},
      {ui.LocusImage, "LocusImage"},
      {ui.LogoImage, "LogoImage"},
      {ui.NumEdit, "NumEdit"},
      {ui.DenEdit, "DenEdit"},
      {ui.GainScrollBar, "GainScrollBar"},
      {ui.CopyBitBtn, "CopyBitBtn"},
      {ui.BodeBitBtn, "BodeBitBtn"},
      {ui.StepBitBtn, "StepBitBtn"},
      {ui.FreqBitBtn, "FreqBitBtn"},
      {ui.CalcBitBtn, "CalcBitBtn"},
      {ui.ResidualGainGroupBox, "ResidualGainGroupBox"},
      {ui.DefaultBitBtn, "DefaultBitBtn"},
      {ui.DefaultGainEdit, "DefaultGainEdit"},
      {ui.MarkedPointsMemo, "MarkedPointsMemo"},
      {ui.DummyMemo, "DummyMemo"},
      {ui.GainLimitsGroupBox, "GainLimitsGroupBox"},
      {ui.MaxGainLabel, "MaxGainLabel"},
      {ui.MinGainLabel, "MinGainLabel"},
      {ui.MaxGainEdit, "MaxGainEdit"},
      {ui.MinGainEdit, "MinGainEdit"},
      {ui.PlotDensityGroupBox, "PlotDensityGroupBox"},
      {ui.UltraFineRadioButton, "UltraFineRadioButton"},
      {ui.VeryFineRadioButton, "VeryFineRadioButton"},
      {ui.FineDensityRadioButton, "FineDensityRadioButton"},
      {ui.NormalDensityRadioButton, "NormalDensityRadioButton"},
      {ui.CoarseDensityRadioButton, "CoarseDensityRadioButton"},
      {ui.VeryCoarseRadioButton, "VeryCoarseRadioButton"},
      {ui.UltraCoarseRadioButton, "UltraCoarseRadioButton"},
      {ui.GroupBox1, "GroupBox1"},
      {ui.YesRadioButton, "YesRadioButton"},
      {ui.NoRadioButton, "NoRadioButton"},
      {ui.Label1, "Label1"},
      {ui.NumEditInput, "NumEditInput"},
      {ui.ClrNumCoefButton, "ClrNumCoefButton"},
      {ui.Label2, "Label2"},
      {ui.DenEditInput, "DenEditInput"},
      {ui.ClearDenCoefButton, "ClearDenCoefButton"},
      {ui.ColorChoiceGroupBox, "ColorChoiceGroupBox"},
      {ui.NormalColorRadioButton, "NormalColorRadioButton"},
      {ui.BlackColorRadioButton, "BlackColorRadioButton"},
      {ui.ExitButton, "ExitButton"},
      {ui.FlashTimer, "FlashTimer"},
      {ui.ImageFlashTimer, "ImageFlashTimer"},
      {ui.SaveMenu, "SaveMenu"},
      {ui.ExportPictureMenu, "ExportPictureMenu"},
      {ui.ExportLocusDataMenu, "ExportLocusDataMenu"},
      {ui.ExitMenu, "ExitMenu"},
      {ui.MenuDisableComments, "MenuDisableComments"},
      {ui.MenuExample1, "MenuExample1"},
      {ui.MenuExample2, "MenuExample2"},
      {ui.MenuExample3, "MenuExample3"},
      {ui.MenuExample4, "MenuExample4"},
      {ui.MenuExample5, "MenuExample5"},
      {ui.MenuExample6A1, "MenuExample6A1"},
      {ui.MenuExample6B1, "MenuExample6B1"},
      {ui.EnableBodePhaseControlMenu, "EnableBodePhaseControlMenu"},
      {ui.LocusPropertiesMenu, "LocusPropertiesMenu"},
      {ui.PolesAtGainMenu, "PolesAtGainMenu"},
      {ui.DampingGridMenu, "DampingGridMenu"},
      {ui.RequirementsMenu, "RequirementsMenu"},
      {ui.RootLocusRulesMenu, "RootLocusRulesMenu"},
      {ui.BranchCurvesMenu, "BranchCurvesMenu"},
      {ui.LiveResponsesMenu, "LiveResponsesMenu"},
      {ui.CompensatorMenu, "CompensatorMenu"},
      {ui.UndoCompensatorMenu, "UndoCompensatorMenu"},
      {ui.RedoCompensatorMenu, "RedoCompensatorMenu"},
      {ui.EnteringtheOpenloopFunctionMenu, "EnteringtheOpenloopFunctionMenu"},
      {ui.ButtonsMenu, "ButtonsMenu"},
      {ui.BodePhaseDeltaMenu, "BodePhaseDeltaMenu"},
      {ui.BodeCaptureMenu, "BodeCaptureMenu"},
      {ui.DefaultGainMenu, "DefaultGainMenu"},
      {ui.DampingFactorMenu, "DampingFactorMenu"},
      {ui.GainLimitsMenu, "GainLimitsMenu"},
      {ui.PlottingColorMenu, "PlottingColorMenu"},
      {ui.PlottingDensityMenu, "PlottingDensityMenu"},
      {ui.ZoomingMenu, "ZoomingMenu"},
      {ui.DesignHelpMenu, "DesignHelpMenu"},
      {ui.LocusMethodMenu, "LocusMethodMenu"},
      {ui.AboutMenu, "AboutMenu"},
      {ui.File1, "File1"},
      {ui.ExamplesMenu, "ExamplesMenu"},
      {ui.BodePhaseControlMenu, "BodePhaseControlMenu"},
      {ui.AnalysisMenu, "AnalysisMenu"},
      {ui.DesignMenu, "DesignMenu"},
      {ui.Help1, "Help1"},
  };
  // Afterwards a search such as findChild<QAction*>("SaveMenu") on the window returns the action.
  for (const auto& [control, name] : named) control->setObjectName(name);
}

}  // namespace

// Naming comes last because it needs the pointers set by the two calls before it. Call this once
// per window: a second call would build another set of controls and overwrite the pointers to the
// first.
void BuildMainWindowControls(MainWindowControls& controls, QMainWindow& window) {
  BuildControls(controls, window);
  BuildMainMenu(controls, window);
  NameControls(controls);
}

}  // namespace vireo
