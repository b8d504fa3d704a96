/*
 * Builds the help dialogs from data: each constructor fills a HelpDialogDesign and passes it to
 * HelpDialog or SearchableHelpDialog, which makes the controls. A field left out keeps its default
 * from the struct, and the designated initialisers have to follow the order of declaration there.
 * Positions are absolute client pixels and none is derived from another, so a change to a text's
 * height also concerns okPos and client. Extra pictures, tooltips and buttons are added in the
 * constructor bodies, once the base has made the text control.
 */
#include "help/help_forms.h"

#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "help/help_look.h"
#include "help/help_pictures.h"
#include "help/help_texts.h"

namespace vireo {

namespace {

// The gestures named here are those SearchableHelpDialog::eventFilter handles, so the wording has
// to change with them.
const char* const kSearchHint =
    "Click in This Area and Press Ctrl-F--Or Right Click--to Search the Text";

}  // namespace

// Unchanged leaves the focus alone at each showing, while the other designs here send it to the
// text or to OK.
TEnteringOpenLoopFunctionForm::TEnteringOpenLoopFunctionForm(QWidget* parent)
    : HelpDialog(parent, {.name = "EnteringOpenLoopFunctionForm",
                          .caption = "Entering the Open-loop Function",
                          .client = {645, 461},
                          .textName = "EnteringFunctionsRichEdit",
                          .textRect = {0, 0, 645, 423},
                          .html = EnteringFunctionText(),
                          .okPos = {285, 429},
                          .focus = ShowFocus::Unchanged}) {}

// The last argument is the corner of the Search button, on the row of OK: at the default width it
// ends at 128 + 75 = 203, left of OK at 300. With selectionWithoutFocus a match stays marked while
// the find dialog has the focus.
TUsingButtonsForm::TUsingButtonsForm(QWidget* parent)
    : SearchableHelpDialog(parent,
                           {.name = "UsingButtonsForm",
                            .caption = "Using Buttons",
                            .client = {675, 442},
                            .textName = "ButtonsRichEdit",
                            .textRect = {0, 0, 675, 403},
                            .selectionWithoutFocus = true,
                            .html = UsingButtonsText(),
                            .okPos = {300, 409},
                            .focus = ShowFocus::Text},
                           {128, 409}) {
  // RichEdit() would fill in the content here, during construction, and defeat the deferred
  // loading.
  TextControl()->setToolTip(QString::fromLatin1(kSearchHint));
}

// The text starts 2 pixels left of the client area and is 647 wide, so its right edge falls on
// 645, the client width. Its top at 115 clears the figure, which ends at 8 + 96 = 104.
TBodePhaseDeltaForm::TBodePhaseDeltaForm(QWidget* parent)
    : HelpDialog(parent, {.name = "BodePhaseDeltaForm",
                          .caption = "Bode Phase Delta Control",
                          .client = {645, 456},
                          .textName = "BodePhaseDeltaRichEdit",
                          .textRect = {-2, 115, 647, 302},
                          .html = BodePhaseDeltaText(),
                          .okName = "BodePhaseDeltaBitBtn",
                          .okPos = {285, 423}}) {
  AddPicture("BodePhaseDeltaImage", {151, 8}, kBodePhaseDeltaFigureSize, BodePhaseDeltaFigure);
}

QPoint TBodePhaseDeltaForm::CentredOn(const QRect& mainWindow, QSize dialog) {
  // Each half is truncated on its own: a main window at 100 and 1000 wide with a dialog 651 wide
  // gives 100 + 500 - 325 = 275, where halving the difference would give 274. A dialog larger than
  // the main window gets a corner outside it; nothing clamps the result to the screen.
  return {mainWindow.left() + mainWindow.width() / 2 - dialog.width() / 2,
          mainWindow.top() + mainWindow.height() / 2 - dialog.height() / 2};
}

void TBodePhaseDeltaForm::Activate() {
  // Without a parent the position is left as it is. window() climbs to the top-level window, so a
  // nested parent centres the dialog on the whole main window too.
  if (QWidget* main = parentWidget()) {
    // Both sizes include the frame, matching move(), which places a top-level window by its frame
    // corner.
    move(CentredOn(main->window()->frameGeometry(), frameGeometry().size()));
  }
  HelpDialog::Activate();
}

TBodeCaptureForm::TBodeCaptureForm(QWidget* parent)
    : HelpDialog(parent, {.name = "BodeCaptureForm",
                          .caption = "Capturing the Bode Image",
                          .client = {598, 514},
                          .textName = "BodeCaptureRichEdit",
                          .textRect = {0, 0, 598, 473},
                          .html = BodeCaptureText(),
                          .okName = "BodeOkayButton",
                          .okPos = {261, 481}}) {
  // The timer comes back stopped and nothing is connected yet; without the connections below a
  // click would not copy and a tick would not end the flash.
  const CopyAllControls copyAll = AddCopyAllButton("BodeCopyButton", "BodeTimer", {416, 481});
  copyButton_ = copyAll.button;
  timer_ = copyAll.timer;
  connect(copyButton_, &QPushButton::clicked, this, &TBodeCaptureForm::BodeCopyButtonClick);
  connect(timer_, &QTimer::timeout, this, &TBodeCaptureForm::BodeTimerTimer);
  // Enabled from the start, so its first tick also settles the text's normal colour.
  timer_->start();
}

// A second click during the flash copies again but does not prolong it, because CopyAllText leaves
// a running timer alone.
void TBodeCaptureForm::BodeCopyButtonClick() {
  CopyAllText(timer_);
}

void TBodeCaptureForm::BodeTimerTimer() {
  EndCopyFlash(timer_);
}

// The one design here that scrolls instead of moving the caret, so the caret and a selection
// outlast closing and reopening.
TResidualGainForm::TResidualGainForm(QWidget* parent)
    : HelpDialog(parent, {.name = "ResidualGainForm",
                          .caption = "Default Gain",
                          .client = {634, 577},
                          .textName = "ResidualGainRichEdit",
                          .textRect = {0, 0, 634, 537},
                          .html = DefaultGainText(),
                          .okPos = {280, 543},
                          .scroll = ShowScroll::ScrollUp1000Lines}) {}

TEstDampingForm::TEstDampingForm(QWidget* parent)
    : HelpDialog(parent, {.name = "EstDampingForm",
                          .caption = "Estimated Damping Factor",
                          .client = {598, 436},
                          .textName = "EstDampingRichEdit",
                          .textRect = {0, 0, 598, 396},
                          .selectionWithoutFocus = true,
                          .html = EstDampingText(),
                          .okPos = {262, 402},
                          .focus = ShowFocus::Text}) {}

TGainLimitsForm::TGainLimitsForm(QWidget* parent)
    : HelpDialog(parent, {.name = "GainLimitsForm",
                          .caption = "Gain Limits",
                          .client = {944, 485},
                          .textName = "GainLimitsRichEdit",
                          .textRect = {0, 0, 944, 446},
                          .scrollBar = TextScrollBar::AsNeeded,
                          .html = GainLimitsText(),
                          .okPos = {434, 452}}) {}

// Without a scroll bar the text has to fit its 217 pixels of height; the same goes for Plotting
// Density with 210 and Zooming with 375.
TPlottingColorForm::TPlottingColorForm(QWidget* parent)
    : HelpDialog(parent, {.name = "PlottingColorForm",
                          .caption = "Plotting Color",
                          .client = {598, 254},
                          .textName = "PlottingColorRichEdit",
                          .textRect = {0, 0, 598, 217},
                          .scrollBar = TextScrollBar::None,
                          .html = PlottingColorText(),
                          .okPos = {262, 223}}) {}

TPlottingDensityForm::TPlottingDensityForm(QWidget* parent)
    : HelpDialog(parent, {.name = "PlottingDensityForm",
                          .caption = "Plotting Density",
                          .client = {645, 246},
                          .textName = "PlottingDensityRichEdit",
                          .textRect = {0, 0, 645, 210},
                          .scrollBar = TextScrollBar::None,
                          .html = PlottingDensityText(),
                          .okPos = {285, 216}}) {}

TZoomingForm::TZoomingForm(QWidget* parent)
    : HelpDialog(parent, {.name = "ZoomingForm",
                          .caption = "Zooming",
                          .client = {598, 419},
                          .textName = "ZoomingRichEdit",
                          .textRect = {0, 0, 598, 375},
                          .scrollBar = TextScrollBar::None,
                          .html = ZoomingText(),
                          .okPos = {261, 386}}) {}

TDesignForm::TDesignForm(QWidget* parent)
    : HelpDialog(parent, {.name = "DesignForm",
                          .caption = "Design on the Plane",
                          .client = {645, 500},
                          .textName = "DesignRichEdit",
                          .textRect = {0, 0, 645, 461},
                          .scrollBar = TextScrollBar::AsNeeded,
                          .html = DesignText(),
                          .okPos = {285, 468}}) {}

// The white dialog and the borderless text blend with the diagram's white ground. The diagram ends
// at 16 + 187 = 203, above the text at 209, and has 85 pixels free on both sides: 598 - 85 - 428 =
// 85.
TLocusMethodForm::TLocusMethodForm(QWidget* parent)
    : SearchableHelpDialog(parent,
                           {.name = "LocusMethodForm",
                            .caption = "The Root Locus Method",
                            .client = {598, 638},
                            .whiteBackground = true,
                            .textName = "ControlTextRichEdit",
                            .textRect = {8, 209, 585, 384},
                            .borderlessText = true,
                            .selectionWithoutFocus = true,
                            .html = LocusMethodText(),
                            .okPos = {261, 607},
                            .focus = ShowFocus::Text},
                           {104, 607}) {
  TextControl()->setToolTip(QString::fromLatin1(kSearchHint));
  AddPicture("SystemDiagramImage", {85, 16}, kSystemDiagramSize, SystemDiagram);
}

}  // namespace vireo
