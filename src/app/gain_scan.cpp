// The gain scrollbar: every position change highlights and lists the poles of the
// selected gain step; "Use Default" jumps to the step of the default gain.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "app/control_style.h"
#include "app/vireo_form.h"
#include "design/gain_verdict.h"
#include "exact/real_roots.h"
#include "input/transfer_function.h"
#include "locus/missing_roots.h"
#include "platform/memo.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"
#include "roots/root_finder.h"
#include "scan/damping.h"
#include "scan/drawing/marked_drawing.h"
#include "scan/marked_points.h"

namespace vireo {

// A move of the scrollbar, by the user or by the program, selects a step: an exact gain
// selected before is left.
void TVireoForm::GainScrollBarChange() {
  ExactGain.reset();
  GainScanGuard.Run();
}

void TVireoForm::UpdateGainScan() {
  const int step = SelectedGainStep();
  const std::optional<int> defaultGainStep =
      Calculation ? Calculation->DefaultGainStep : std::nullopt;
  // An exact gain is the default one when it equals the default step's gain.
  const bool atDefault =
      ExactGain ? defaultGainStep && Calculation->GainOfStep(*defaultGainStep) == ExactGain->gain
                : step == defaultGainStep;
  SetCaptionColor(DefaultBitBtn, atDefault ? colors::Red : colors::Blue);
  Canvas& picture = LocusImage->Picture();
  picture.CopyFrom(HiddenImage);
  SelectionShown = {};

  // The scrollbar's range is always the calculation's, but before the first one there are
  // no steps to read.
  if (!Calculation || step < 0 || step > Calculation->GainStepCount) {
    RefreshLiveResponses();
    return;
  }
  // A copy: the messages let run below may select another exact gain.
  const std::vector<Complex> selectedPoles(SelectedPoles().begin(), SelectedPoles().end());
  const std::span<const Complex> poles = selectedPoles;
  const double gain = SelectedGain();
  const SelectedGainKind kind = ExactGain ? SelectedGainKind::Exact : SelectedGainKind::SweepStep;
  SelectionShown = {true, State.ShowDampingEstimate};
  const std::optional<double> damping =
      DrawSelectedPoles(picture, poles, State.ShowDampingEstimate);
  std::vector<std::string> listing = MarkedPointsListing(gain, kind, poles, damping);
  if (State.DesignRequirements.Any()) {
    const std::vector<std::string> design = DesignListing(gain, poles);
    listing.insert(listing.end(), design.begin(), design.end());
  }
  MemoSetLines(MarkedPointsMemo, listing);
  State.SelectionListed = true;

  const bool enabled = SelectedPoleButtonsEnabled(step, gain, kind, State.FreshCalculation);
  SetSelectedPoleButtonsEnabled(enabled);
  ProcessPendingMessages();
  MemoSetLines(DummyMemo, MemoLines(MarkedPointsMemo));
  RefreshLiveResponses();
}

std::optional<double> TVireoForm::DrawSelectedPoles(Canvas& picture, std::span<const Complex> poles,
                                                    bool withDampingLine) {
  const PlotWindow& plot = Calculation->Plot;
  const ZoomState zoom = Zoom();
  for (const Complex& pole : poles) {
    if (IsPoleAtInfinity(pole)) continue;
    const int x = TruncateToPixel(PlotX(plot, pole.re));
    const int y = TruncateToPixel(PlotY(plot, pole.im));
    DrawMarkedSquare(picture, x - zoom.offsetX, y - zoom.offsetY, colors::Fuchsia,
                     State.NormalColors);
  }
  if (!withDampingLine) return std::nullopt;
  const std::optional<int> dominant = ChooseDampingPole(poles);
  if (!dominant) return std::nullopt;
  const Complex& pole = poles[*dominant];
  return DrawDampingLine(picture, plot, zoom, TruncateToPixel(PlotX(plot, pole.re)),
                         TruncateToPixel(PlotY(plot, pole.im)), pole);
}

std::vector<std::string> TVireoForm::DesignListing(double gain, std::span<const Complex> poles) {
  const Requirements& requirements = State.DesignRequirements;
  const TransferFunction& loop = Calculation->WorkingFunction;
  // Each requirement's gains are found once for the calculation and requirements, exactly.
  if (!DesignVerdicts && !DesignVerdictsUndecided) {
    try {
      DesignVerdicts = AnalyseEachRequirement(loop.numerator, loop.denominator, Calculation->Range,
                                              requirements);
    } catch (const CertificationFailure&) {
      DesignVerdictsUndecided = true;
    } catch (const RootFinderFault&) {
      DesignVerdictsUndecided = true;
    } catch (const MissingRoots&) {
      DesignVerdictsUndecided = true;
    }
  }
  const std::optional<std::vector<RequirementKind>> failed =
      DesignVerdicts ? std::optional(RequirementsFailedAt(*DesignVerdicts, gain)) : std::nullopt;
  const std::optional<int> dominant = ChooseDampingPole(poles);
  const std::optional<StepComparison> comparison =
      CompareWithSecondOrder(loop.numerator, loop.denominator, gain, poles,
                             dominant ? std::optional<Complex>(poles[*dominant]) : std::nullopt,
                             requirements.settlingBandPercent / 100.0);
  return RequirementsListing(failed, comparison);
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
  if (!Calculation) return;  // the button is enabled only with a locus on screen
  const double defaultGain = Calculation->DefaultGain;
  if (std::fabs(far) < defaultGain || std::fabs(near) > defaultGain) {
    ShowMessageBox("The Default Gain Is Outside of the Selected Gain Limits",
                   "GAIN RANGE TOO SMALL", MB_INFORMATION);
    return;
  }
  // The limits typed since the last Calculate hold the default gain, but the sweep on the
  // screen was made for limits that did not, so it has no step to go to.
  if (!Calculation->DefaultGainStep) {
    ShowMessageBox(
        "The Default Gain Is Outside of the Gain Limits of the Last Calculation.\n\n"
        "Press Calculate to Use the Gain Limits Now Entered.",
        "GAIN RANGE TOO SMALL", MB_INFORMATION);
    return;
  }
  MoveGainScrollBarTo(GainScrollBar->Max() - *Calculation->DefaultGainStep);
  GainScrollBar->setFocus();
}

void TVireoForm::MoveGainScrollBarTo(int position) {
  const int before = GainScrollBar->Position();
  {
    const QSignalBlocker quiet(GainScrollBar);
    GainScrollBar->SetPosition(position);
  }
  // From an exact gain, even the step under the thumb is a new selection.
  if (GainScrollBar->Position() != before || ExactGain) GainScrollBarChange();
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
