// The main window's controls and menus at their design places, sizes, texts and hints.
// Positions are pixels relative to the parent, as designed; nothing is laid out by Qt.

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTimer>

#include "app/control_style.h"
#include "app/vireo_form.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"
#include "platform/system_colors.h"

namespace vireo {

namespace {

// The rightmost controls end at 867 (630 + 237, and 757 + 110) and the lowest at 578 (554 + 24),
// which leaves margins of 4 and 10 pixels. Moving a control past these sizes cuts it off.
constexpr int ClientWidth = 871;
constexpr int ClientHeight = 588;

// Returns the control with its own type, so that creating, placing and storing it fit in one
// expression. The coordinates count from the parent's corner, so the control must already have its
// parent when it gets here.
template <typename Control>
Control* Place(Control* control, int left, int top, int width, int height) {
  control->setGeometry(left, top, width, height);
  return control;
}

// The parent owns the button and deletes it, so the returned pointer must not be deleted
// separately. The hint is set without a null check, unlike in MakeEdit.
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
  QPushButton* button = MakeButton(parent, caption, hint, left, top, width, height);
  button->setFont(SansFont(fontPixels, true));
  SetCaptionColor(button, colors::Blue);
  return button;
}

// A null hint leaves the field without a tooltip, as the hidden working copies need.
QLineEdit* MakeEdit(QWidget* parent, const char* hint, int left, int top, int width, int height) {
  auto* edit = Place(new QLineEdit(parent), left, top, width, height);
  if (hint != nullptr) edit->setToolTip(QString::fromUtf8(hint));
  return edit;
}

// Qt keeps radio buttons with the same parent mutually exclusive, so the parent passed here also
// decides which choices belong together.
QRadioButton* MakeRadio(QWidget* parent, const char* caption, int left, int top, int width,
                        int height) {
  return Place(new QRadioButton(QString::fromUtf8(caption), parent), left, top, width, height);
}

// Takes no size because the caption and the font in force at this moment determine it. A later
// change of font or caption needs another adjustSize, since no layout does it.
QLabel* MakeLabel(QWidget* parent, const char* caption, int left, int top) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->move(left, top);
  label->adjustSize();  // a label sizes itself to its caption
  return label;
}

// The menu owns the action and lists its items in the order of these calls. A hint stays invisible
// until the menu itself is told to show tooltips.
QAction* MakeItem(QMenu* menu, const char* caption, const char* hint = nullptr) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  if (hint != nullptr) action->setToolTip(QString::fromUtf8(hint));
  return action;
}

}  // namespace

// Creates parents before their children, since each control is placed relative to its parent and
// owned by it. The fields are plain pointers to objects that Qt deletes with the form.
void TVireoForm::BuildControls() {
  Client = new QWidget(this);
  Client->setFixedSize(ClientWidth, ClientHeight);
  // Set before any child exists: children inherit this font, and MakeLabel measures its caption
  // with it at once.
  Client->setFont(SansFont(11));
  setCentralWidget(Client);

  ImagePanel = Place(new QFrame(Client), 8, 8, 593, 441);
  // A child widget otherwise leaves its background unpainted and lets the parent show through.
  ImagePanel->setAutoFillBackground(true);
  ImagePanel->setFrameShape(QFrame::Panel);
  ImagePanel->setFrameShadow(QFrame::Raised);
  // Lies 8 pixels inside the panel on every side: 593 - 16 = 577 and 441 - 16 = 425. Being created
  // before the two pictures, it stays beneath them, because Qt stacks later siblings on top.
  ImageBevel = Place(new QFrame(ImagePanel), 8, 8, 577, 425);
  ImageBevel->setFrameShape(QFrame::Box);
  ImageBevel->setFrameShadow(QFrame::Sunken);
  LocusImage = new PictureView(ImagePanel);  // placed by FormShow
  LogoImage = new PictureView(ImagePanel);
  LogoImage->setGeometry(0, 0, 573, 421);

  // The working copies of the coefficient lines live in the panel but are never shown.
  NumEdit = MakeEdit(ImagePanel, nullptr, 16, 365, 513, 21);
  DenEdit = MakeEdit(ImagePanel, nullptr, 16, 392, 513, 21);
  // An explicit hide is needed: children that were merely not shown yet would appear together with
  // the window.
  NumEdit->hide();
  DenEdit->hide();

  // Shares the panel's top and height and starts 6 pixels right of it (8 + 593 + 6 = 607).
  GainScrollBar = Place(new ScrollBar(Client), 607, 8, 17, 441);
  GainScrollBar->setToolTip("Slide the Scrollbar Slider to Change the Root Locus Gain");

  // The five buttons of this row are 117 wide with gaps of 7 or 8 pixels. The last one ends at 507
  // + 117 = 624, flush with the scroll bar's right edge (607 + 17).
  CopyBitBtn =
      MakeBlueButton(Client, "Copy Image", "Copy the Plot to the Clipboard", 8, 455, 117, 25, 15);
  BodeBitBtn =
      MakeBlueButton(Client, "Bode Plot", "Plot the Bode Response for the Open-loop Pole Locations",
                     132, 455, 117, 25, 15);
  StepBitBtn = MakeBlueButton(Client, "Step Response",
                              "Plot the Step Response for the Selected Pole Locations and the "
                              "Closed-loop Function KG/(1 + KGH)",
                              257, 455, 117, 25, 15);
  FreqBitBtn = MakeBlueButton(Client, "Freq Response",
                              "Plot the Frequency Response for the Selected Pole Locations and the "
                              "Closed-loop Function KG/(1 + KGH)",
                              382, 455, 117, 25, 15);
  CalcBitBtn = MakeBlueButton(Client, "Calculate", "Calculate and Plot the Root Locus", 507, 455,
                              117, 25, 21);

  // The box ends at row 480, level with the button row (455 + 25). Its children count from the
  // box's corner, so the button at 128, 16 appears at 758, 446 in the client area.
  ResidualGainGroupBox = Place(new QGroupBox("Default Gain", Client), 630, 430, 237, 50);
  DefaultBitBtn = MakeBlueButton(ResidualGainGroupBox, "Use Default",
                                 "Highlights the Poles at the Default Gain", 128, 16, 97, 25, 15);
  DefaultGainEdit = MakeEdit(ResidualGainGroupBox,
                             "The Ratio of the High-order Numerator Coefficient to the High-order "
                             "Denominator Coefficient",
                             12, 19, 98, 21);

  MarkedPointsMemo = Place(new QPlainTextEdit(Client), 630, 8, 237, 241);
  // Blocks typing only; the program can still replace the text, and the user can still select and
  // copy it.
  MarkedPointsMemo->setReadOnly(true);
  MarkedPointsMemo->setFocusPolicy(Qt::ClickFocus);  // no tab stop
  MarkedPointsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Columns padded with spaces line up only if lines stay unbroken and all characters have the
  // same width, hence no wrapping here and a fixed-width font below.
  MarkedPointsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  MarkedPointsMemo->setFont(MonoFont(13));
  MarkedPointsMemo->document()->setDocumentMargin(5);  // the 5-pixel side margins
  SetBackgroundColor(MarkedPointsMemo, SystemQColor(SystemColor::ButtonFace));
  MarkedPointsMemo->setToolTip(
      "View the Zeros, Open-loop Poles, Migrating Poles, Estimated Damping Factor, and Bode Plot "
      "Parameters");
  // Its rectangle lies wholly inside that of MarkedPointsMemo and it is created later, so it would
  // cover part of the listing if it were shown.
  DummyMemo = Place(new QPlainTextEdit(Client), 646, 144, 185, 89);
  DummyMemo->hide();

  GainLimitsGroupBox = Place(new QGroupBox("Gain Limits", Client), 630, 255, 121, 114);
  // Each label sits 19 pixels above its field, and the minimum pair repeats the maximum pair 46
  // pixels lower.
  MaxGainLabel = MakeLabel(GainLimitsGroupBox, "Maximum Gain", 11, 19);
  MinGainLabel = MakeLabel(GainLimitsGroupBox, "Minimum Gain", 11, 65);
  MaxGainEdit = MakeEdit(GainLimitsGroupBox, "Enter the Maximum Gain", 12, 38, 98, 21);
  MinGainEdit = MakeEdit(GainLimitsGroupBox, "Enter the Minimum Gain", 12, 84, 98, 21);

  PlotDensityGroupBox = Place(new QGroupBox("Plotting Density", Client), 757, 255, 110, 169);
  // Holds the addresses of the form's pointer fields, so that the loop below can fill the fields
  // themselves. The three arrays run in parallel from finest to coarsest: index 3 is
  // NormalDensityRadioButton, "Normal", at row 82. A new density needs an entry in each array and
  // a higher loop bound.
  QRadioButton** densities[] = {&UltraFineRadioButton,     &VeryFineRadioButton,
                                &FineDensityRadioButton,   &NormalDensityRadioButton,
                                &CoarseDensityRadioButton, &VeryCoarseRadioButton,
                                &UltraCoarseRadioButton};
  const char* densityCaptions[] = {"Ultra Fine", "Very Fine",   "Fine",        "Normal",
                                   "Coarse",     "Very Coarse", "Ultra Coarse"};
  // Steps of 19 pixels, except the last, which is 20.
  const int densityTops[] = {25, 44, 63, 82, 101, 120, 140};
  for (int i = 0; i < 7; ++i) {
    *densities[i] = MakeRadio(PlotDensityGroupBox, densityCaptions[i], 16, densityTops[i], 81, 17);
  }
  // Must follow the loop, which is what gives this pointer its value. The box starts with one
  // choice made, and exclusivity then keeps exactly one checked as the user clicks.
  NormalDensityRadioButton->setChecked(true);

  GroupBox1 = Place(new QGroupBox("Est. Damping Factor", Client), 630, 375, 122, 49);
  // The two radio buttons have no hint of their own, and Qt passes an unanswered tooltip request
  // on to the parent, so this text appears over them too.
  GroupBox1->setToolTip(
      "Display Estimated Damping Factor. The Estimated DF is Valid Only Under Certain Conditions.");
  YesRadioButton = MakeRadio(GroupBox1, "Yes", 16, 21, 41, 17);
  NoRadioButton = MakeRadio(GroupBox1, "No", 63, 21, 41, 17);
  NoRadioButton->setChecked(true);

  Label1 = MakeLabel(Client,
                     "Numerator Coefficients of Open-loop Function 'GH' (Highest-to-Lowest Order: "
                     "Minimum Order = 0, Maxmum Order = 20)",
                     8, 486);
  // The field the user types in; NumEdit, hidden in the image panel, is a separate control with
  // its own text.
  NumEditInput = MakeEdit(Client,
                          "Enter the Coefficients of the Numerator. For Example, for 2x^2 + 5x + "
                          "1, Enter 2 5 1",
                          8, 505, 641, 24);
  NumEditInput->setFont(SansFont(13, true));
  ClrNumCoefButton =
      MakeButton(Client, "Clear", "Clear the Numerator Coefficients", 655, 505, 75, 24);
  Label2 = MakeLabel(Client,
                     "Denominator Coefficients of Open-loop Function 'GH' (Highest-to-Lowest "
                     "Order: Minimum Order = 1, Maxmum Order = 20)",
                     8, 535);
  // The hint's example ends in 0 because position decides the power: without it, 1 -7 5 would mean
  // x^2 - 7x + 5.
  DenEditInput = MakeEdit(Client,
                          "Enter the Coefficients of the Denominator. For Example, for x^3 - 7x^2 "
                          "+ 5x, Enter 1 -7 5 0",
                          8, 554, 641, 24);
  DenEditInput->setFont(SansFont(13, true));
  ClearDenCoefButton =
      MakeButton(Client, "Clear", "Clear the Denominator Coefficients", 655, 554, 75, 24);

  // A box of its own keeps the colour choice independent of the density and damping choices.
  ColorChoiceGroupBox = Place(new QGroupBox("Plotting Color", Client), 757, 485, 110, 59);
  NormalColorRadioButton = MakeRadio(ColorChoiceGroupBox, "Normal Colors", 16, 16, 89, 17);
  BlackColorRadioButton = MakeRadio(ColorChoiceGroupBox, "Black", 16, 35, 65, 17);
  NormalColorRadioButton->setChecked(true);

  ExitButton = MakeButton(Client, "Exit", "Get Out", 757, 553, 110, 25);
  ExitButton->setFont(SansFont(15, true));

  // Both timers are only prepared here, not started. Once started, each fires about ten times a
  // second until stopped, since a QTimer repeats by default.
  FlashTimer = new QTimer(this);
  FlashTimer->setInterval(100);
  ImageFlashTimer = new QTimer(this);
  ImageFlashTimer->setInterval(100);
}

// Uses none of the controls from BuildControls. Menus and items appear in the order of the calls,
// and an ampersand marks the access key of the letter after it.
void TVireoForm::BuildMainMenu() {
  QMenuBar* bar = menuBar();

  File1 = bar->addMenu("&File");
  SaveMenu = MakeItem(File1, "&Save Step, Frequency, and Bode Response Data");
  // Checkable items act as switches that keep their state between clicks, and they start
  // unchecked.
  SaveMenu->setCheckable(true);
  ExitMenu = MakeItem(File1, "&Exit");

  ExamplesMenu = bar->addMenu("&Examples");
  MenuDisableComments = MakeItem(ExamplesMenu, "&Disable Comments");
  MenuDisableComments->setCheckable(true);
  ExamplesMenu->addSeparator();
  MenuExample1 = MakeItem(ExamplesMenu, "Example &1");
  MenuExample2 = MakeItem(ExamplesMenu, "Example &2");
  MenuExample3 = MakeItem(ExamplesMenu, "Example &3");
  MenuExample4 = MakeItem(ExamplesMenu, "Example &4");
  MenuExample5 = MakeItem(ExamplesMenu, "Example &5");
  // The digits 1 to 5 serve as access keys above; these two share the 6, so their letters are used
  // instead.
  MenuExample6A1 = MakeItem(ExamplesMenu, "Example 6&A");
  MenuExample6B1 = MakeItem(ExamplesMenu, "Example 6&B");

  BodePhaseControlMenu = bar->addMenu("Bode Phase Delta");
  // The degree sign takes more than one byte in UTF-8, which is why MakeItem decodes captions with
  // fromUtf8. Qt flips the check mark before it emits triggered, so a handler sees the new state.
  EnableBodePhaseControlMenu = MakeItem(BodePhaseControlMenu, "Enable  -180° Bode Phase Offset",
                                        "180° Is Subtracted from the Bode Phase When Checked");
  EnableBodePhaseControlMenu->setCheckable(true);
  // Qt menus ignore item tooltips by default; this is the only menu here whose item has a hint.
  BodePhaseControlMenu->setToolTipsVisible(true);

  Help1 = bar->addMenu("&Help");
  EnteringtheOpenloopFunctionMenu =
      MakeItem(Help1, "Getting Started - Entering the Open-loop Transfer Function");
  Help1->addSeparator();
  ButtonsMenu = MakeItem(Help1, "&Using the Buttons");
  Help1->addSeparator();
  BodePhaseDeltaMenu = MakeItem(Help1, "Bode Phase Delta Control");
  BodeCaptureMenu = MakeItem(Help1, "&Capturing the Bode Image");
  DefaultGainMenu = MakeItem(Help1, "&Default Gain");
  DampingFactorMenu = MakeItem(Help1, "&Estimated Damping Factor");
  GainLimitsMenu = MakeItem(Help1, "&Gain Limits");
  PlottingColorMenu = MakeItem(Help1, "Plotting &Color");
  PlottingDensityMenu = MakeItem(Help1, "&Plotting Density");
  ZoomingMenu = MakeItem(Help1, "&Zooming");
  Help1->addSeparator();
  LocusMethodMenu = MakeItem(Help1, "The &Root Locus Method");
  Help1->addSeparator();
  AboutMenu = MakeItem(Help1, "&About Vireo");
}

}  // namespace vireo
