// The display modes: each response button toggles the plot area between the root locus
// and its response picture, locking the input controls while the response is shown; and
// the small commands of the main window (Copy Image, the start-up picture, Exit, Clear,
// Ctrl+A in the listing).

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/control_style.h"
#include "app/vireo_form.h"
#include "platform/clipboard.h"
#include "platform/memo.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"
#include "platform/system_colors.h"

namespace vireo {

namespace {

constexpr const char* ReturnHint = "CLICK AGAIN TO RETURN TO NORMAL MODE";

// A response button with the bookkeeping of its hint while it shows ReturnHint.
struct ModeButton {
  QPushButton* button;
  // Both pointers lead into State, so ToggleMode can build these records afresh on each call and
  // still have its changes last.
  bool* hintSaved;
  std::string* savedHint;
};

}  // namespace

// The 26 controls that a display mode locks, in order, and the Analysis and Design menus,
// which are locked with the Examples menu: their figures belong to the locus, not to a
// response.
void TVireoForm::SetLockableControlsEnabled(bool enabled) {
  // The response buttons are not in this list, which leaves them free to end the mode or switch to
  // another. A disabled GainScrollBar is also what RedrawLocusOverlays and StartCompensatorDrag
  // take as a sign that there is no locus to work on.
  for (QWidget* control : std::initializer_list<QWidget*>{CalcBitBtn,
                                                          GainScrollBar,
                                                          NumEdit,
                                                          DenEdit,
                                                          ClrNumCoefButton,
                                                          ClearDenCoefButton,
                                                          DefaultGainEdit,
                                                          YesRadioButton,
                                                          NoRadioButton,
                                                          MaxGainLabel,
                                                          MaxGainEdit,
                                                          MinGainLabel,
                                                          MinGainEdit,
                                                          NormalColorRadioButton,
                                                          BlackColorRadioButton,
                                                          UltraFineRadioButton,
                                                          VeryFineRadioButton,
                                                          FineDensityRadioButton,
                                                          NormalDensityRadioButton,
                                                          CoarseDensityRadioButton,
                                                          VeryCoarseRadioButton,
                                                          UltraCoarseRadioButton}) {
    control->setEnabled(enabled);
  }
  ExamplesMenu->menuAction()->setEnabled(enabled);
  AnalysisMenu->menuAction()->setEnabled(enabled);
  DesignMenu->menuAction()->setEnabled(enabled);
  UpdateLocusPropertiesSelection();
  DefaultBitBtn->setEnabled(enabled);
  NumEditInput->setEnabled(enabled);
  DenEditInput->setEnabled(enabled);
}

void TVireoForm::LockControls() {
  SetLockableControlsEnabled(false);
}
void TVireoForm::UnlockControls() {
  SetLockableControlsEnabled(true);
}

bool TVireoForm::ToggleStepMode() {
  return ToggleMode(DisplayMode::StepMode);
}
bool TVireoForm::ToggleFreqMode() {
  return ToggleMode(DisplayMode::FreqMode);
}
bool TVireoForm::ToggleBodeMode() {
  return ToggleMode(DisplayMode::BodeMode);
}

// Returns true when the call ended the mode ("returned"), false when it entered it.
bool TVireoForm::ToggleMode(DisplayMode mode) {
  // Handles three cases: entering from the locus, switching straight from one response to another,
  // and leaving by the button of the mode now shown. Only the first saves the locus picture; only
  // the last brings it back.
  const ModeButton step{StepBitBtn, &State.StepHintSaved, &State.SavedStepHint};
  const ModeButton freq{FreqBitBtn, &State.FreqHintSaved, &State.SavedFreqHint};
  const ModeButton bode{BodeBitBtn, &State.BodeHintSaved, &State.SavedBodeHint};
  // The mode's own button first, then the other two in their fixed order.
  const ModeButton order[3][3] = {{step, freq, bode}, {freq, step, bode}, {bode, step, freq}};
  // Picks the row that starts with the pressed button, so below buttons[0] is the mode's own and
  // buttons[1] and buttons[2] are the others.
  const ModeButton* buttons = mode == DisplayMode::StepMode   ? order[0]
                              : mode == DisplayMode::FreqMode ? order[1]
                                                              : order[2];
  const ModeButton& own = buttons[0];
  const bool bodeMode = mode == DisplayMode::BodeMode;

  // The phase menu belongs to the Bode mode alone, so a step or frequency toggle disables it
  // whether it enters or leaves.
  if (!bodeMode) BodePhaseControlMenu->menuAction()->setEnabled(false);

  if (State.DisplayMode == mode) {
    State.DisplayMode = DisplayMode::Normal;
    UnlockControls();
    if (bodeMode) {
      BodePhaseControlMenu->menuAction()->setEnabled(false);
      State.BodeReadoutActive = false;
      // Only the Bode mode needs this on leaving; the other two put DummyMemo's lines in the
      // listing when they are entered.
      MemoSetLines(MarkedPointsMemo, MemoLines(DummyMemo));
    }
    SetCaptionColor(own.button, colors::Blue);
    // Clearing the flag makes the next entry save the picture afresh, with whatever the locus
    // shows by then.
    LocusImage->Picture().CopyFrom(SavedImage);
    State.LocusImageSaved = false;
    own.button->setToolTip(QString::fromStdString(*own.savedHint));
    *own.hintSaved = false;
    LocusImage->SetShowHint(false);
    State.ZoomEnabled = State.ZoomEnabledSaved;
    return true;
  }

  State.DisplayMode = mode;
  LockControls();
  if (bodeMode) BodePhaseControlMenu->menuAction()->setEnabled(true);
  // On a direct switch the mode left behind gets its hint back, and ZoomEnabled its value from
  // before that mode. Suppose zoom was on: entering step saved true and set false; pressing the
  // frequency button restores true here, so true is saved again below. Without this, false would
  // be saved and zoom would stay off after the return to the locus.
  for (int i = 1; i < 3; ++i) {
    if (*buttons[i].hintSaved) {
      buttons[i].button->setToolTip(QString::fromStdString(*buttons[i].savedHint));
      *buttons[i].hintSaved = false;
      State.ZoomEnabled = State.ZoomEnabledSaved;
    }
  }
  SetCaptionColor(own.button, colors::Red);
  SetCaptionColor(buttons[1].button, colors::Blue);
  SetCaptionColor(buttons[2].button, colors::Blue);
  if (bodeMode) {
    State.BodeReadoutActive = true;
  } else {
    // Coming straight from the Bode mode, this ends its readout and replaces the listing as well.
    State.BodeReadoutActive = false;
    MemoSetLines(MarkedPointsMemo, MemoLines(DummyMemo));
  }
  // On a direct switch the screen already shows a response, so the flag protects the locus picture
  // saved at the first entry from being overwritten.
  if (!State.LocusImageSaved) {
    SavedImage.CopyFrom(LocusImage->Picture());
    State.LocusImageSaved = true;
  }
  // No response is drawn here; the plot area is only reset to DummyImage.
  LocusImage->Picture().CopyFrom(DummyImage);
  // Saved only once, or ReturnHint itself could be stored as the button's normal hint and come
  // back when the mode ends.
  if (!*own.hintSaved) {
    *own.savedHint = own.button->toolTip().toStdString();
    *own.hintSaved = true;
    own.button->setToolTip(ReturnHint);
    LocusImage->SetShowHint(false);
  }
  // Saved after the loop above has undone the previous mode's change, so this is the value that
  // held on the locus.
  State.ZoomEnabledSaved = State.ZoomEnabled;
  State.ZoomEnabled = false;
  return false;
}

// Copies what is on screen, be it the locus with its selected poles or a response. The panel
// behind it then darkens until ImageFlashTimer fires, as a sign that the copy was made.
void TVireoForm::CopyBitBtnClick() {
  CopyPictureToClipboard(LocusImage->Picture());
  SetBackgroundColor(ImagePanel, SystemQColor(SystemColor::ButtonShadow));
  ImageFlashTimer->start();
}

void TVireoForm::ImageFlashTimerTimer() {
  // Stopped at its first tick, so each copy gives a single flash.
  ImageFlashTimer->stop();
  SetBackgroundColor(ImagePanel, SystemQColor(SystemColor::ButtonFace));
}

void TVireoForm::MarkedPointsMemoKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // The modifier is tested as a mask, so Ctrl+Shift+A selects everything too.
  if (key == Qt::Key_A && (modifiers & Qt::ControlModifier)) MarkedPointsMemo->selectAll();
}

// Does the same two things as the start of Calculate, so the picture can also be dismissed without
// calculating.
void TVireoForm::LogoImageClick() {
  LogoImage->hide();
  CopyBitBtn->setEnabled(true);
}

void TVireoForm::ExitButtonClick() {
  close();
}
void TVireoForm::ExitMenuClick() {
  close();
}

// Empties the input line only. NumEdit, the working copy behind the present locus, keeps its text
// until the next Calculate.
void TVireoForm::ClrNumCoefButtonClick() {
  NumEditInput->clear();
  NumEditInput->setFocus();
}

void TVireoForm::ClearDenCoefButtonClick() {
  DenEditInput->clear();
  DenEditInput->setFocus();
}

}  // namespace vireo
