// The gain scrollbar: every position change highlights and lists the poles of the
// selected gain step; "Use Default" jumps to the step of the default gain.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>
#include <span>

#include "app/control_style.h"
#include "app/vireo_form.h"
#include "input/transfer_function.h"
#include "platform/memo.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"
#include "scan/damping.h"
#include "scan/drawing/marked_drawing.h"
#include "scan/marked_points.h"

namespace vireo {

void TVireoForm::GainScrollBarChange() {
  const int step = SelectedGainStep();
  SetCaptionColor(DefaultBitBtn, step == State.DefaultGainStep ? colors::Red : colors::Blue);
  Canvas& picture = LocusImage->Picture();
  picture.CopyFrom(HiddenImage);

  // Steps beyond what the store holds are never selected, but a scrollbar range that
  // outlived a refused sweep must not read past it.
  const int first = step * State.PoleCount;
  if (!Store || State.PoleCount <= 0 || step < 0 ||
      first + State.PoleCount > int(Store->roots.size())) {
    return;
  }
  const std::span<const Complex> poles(Store->roots.data() + first, State.PoleCount);
  const double gain = Store->gains[first];
  const ZoomState zoom = Zoom();

  for (const Complex& pole : poles) {
    const int x = TruncateToPixel(PlotX(Plot, pole.re));
    const int y = TruncateToPixel(PlotY(Plot, pole.im));
    DrawMarkedSquare(picture, x - zoom.offsetX, y - zoom.offsetY, colors::Fuchsia,
                     State.NormalColors);
  }

  std::optional<double> damping;
  if (State.ShowDampingEstimate) {
    if (const std::optional<int> dominant = ChooseDampingPole(poles)) {
      const Complex& pole = poles[*dominant];
      damping = DrawDampingLine(picture, Plot, zoom, TruncateToPixel(PlotX(Plot, pole.re)),
                                TruncateToPixel(PlotY(Plot, pole.im)), pole);
    }
  }
  MemoSetLines(MarkedPointsMemo, MarkedPointsListing(gain, poles, damping));

  const bool enabled = SelectedPoleButtonsEnabled(step, gain, State.FreshCalculation);
  SetSelectedPoleButtonsEnabled(enabled);
  ProcessPendingMessages();
  MemoSetLines(DummyMemo, MemoLines(MarkedPointsMemo));
}

void TVireoForm::DefaultBitBtnClick() {
  const GainRange range = ReadGainRange(EditText(MinGainEdit), EditText(MaxGainEdit));
  const double minGain = range.min;
  const double maxGain = range.max;
  double far = maxGain;
  double near = minGain;
  if (minGain < 0) {
    far = minGain;
    near = maxGain;
  }
  if (std::fabs(far) < State.DefaultGain || std::fabs(near) > State.DefaultGain) {
    ShowMessageBox("The Default Gain Is Outside of the Selected Gain Limits",
                   "GAIN RANGE TOO SMALL", MB_INFORMATION);
    return;
  }
  // The limits typed since the last Calculate hold the default gain, but the sweep on the
  // screen was made for limits that did not, so it has no step to go to.
  if (!State.DefaultGainStep) {
    ShowMessageBox(
        "The Default Gain Is Outside of the Gain Limits of the Last Calculation.\n\n"
        "Press Calculate to Use the Gain Limits Now Entered.",
        "GAIN RANGE TOO SMALL", MB_INFORMATION);
    return;
  }
  MoveGainScrollBarTo(GainScrollBar->Max() - *State.DefaultGainStep);
  GainScrollBar->setFocus();
}

void TVireoForm::MoveGainScrollBarTo(int position) {
  const int before = GainScrollBar->Position();
  {
    const QSignalBlocker quiet(GainScrollBar);
    GainScrollBar->SetPosition(position);
  }
  if (GainScrollBar->Position() != before) GainScrollBarChange();
}

int TVireoForm::SelectedGainStep() const {
  return GainScrollBar->Max() - GainScrollBar->Position();
}

void TVireoForm::SetSelectedPoleButtonsEnabled(bool enabled) {
  for (QPushButton* button : {StepBitBtn, FreqBitBtn, BodeBitBtn, DefaultBitBtn}) {
    button->setEnabled(enabled);
  }
}

}  // namespace vireo
