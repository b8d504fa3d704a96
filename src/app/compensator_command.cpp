// Design > Compensator: the compensator in series with the plant, changed in its dialog or
// by a drag of its marks, each change recalculated at once and kept for undo and redo.

#include <QAction>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <variant>

#include "app/vireo_form.h"
#include "design/dialog/compensator_form.h"
#include "platform/memo.h"
#include "platform/message_box.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"
#include "plot/drawing/locus_drawing.h"
#include "roots/root_finder.h"
#include "scan/marked_points.h"

namespace vireo {

namespace {

// Sorts roots into real ones and conjugate pairs, each pair kept once through its upper member.
// Poles -1, -2+3i and -2-3i give realPoles {-1} and polePairs {(-2, 3)}; the member with negative
// im is skipped because the pair already stands for it. The comparison with 0 is exact, so a real
// root has to arrive with im exactly 0.
Compensator CompensatorOfRoots(std::span<const Complex> zeros, std::span<const Complex> poles,
                               double gain) {
  Compensator loop;
  loop.gain = gain;
  for (const Complex& zero : zeros) {
    if (zero.im == 0) loop.realZeros.push_back(zero.re);
    if (zero.im > 0) loop.zeroPairs.emplace_back(zero.re, zero.im);
  }
  for (const Complex& pole : poles) {
    if (pole.im == 0) loop.realPoles.push_back(pole.re);
    if (pole.im > 0) loop.polePairs.emplace_back(pole.re, pole.im);
  }
  return loop;
}

}  // namespace

// The result holds either the loop or the error to show, so callers test for UserError before they
// take the function out.
std::variant<TransferFunction, UserError> TVireoForm::LoopOf(const TransferFunction& plant,
                                                             const Compensator& compensator) const {
  // Without a compensator the plant is the loop, untouched.
  if (compensator.Empty()) return plant;
  return CompensatedLoop(plant, compensator);
}

// C(s) in both its forms, then the loop factored from its roots (the gain the default gain)
// and expanded, as read by every computation.
std::vector<std::string> TVireoForm::CompensatorListing() const {
  // An empty result also tells Calculate that there is no compensator to list, and it may then
  // show the expanded plant instead.
  if (CalculatedCompensator.Empty() || !Calculation || !TypedPlant) return {};
  std::vector<std::string> lines = {"",
                                    " COMPENSATOR C(s):",
                                    " " + FactoredCompensatorText(CalculatedCompensator),
                                    " " + CompensatorText(CalculatedCompensator),
                                    "",
                                    " LOOP C(s) N(s)/D(s):"};
  const Compensator factored = CompensatorOfRoots(
      Calculation->Zeros(), Calculation->OpenLoopPoles(), Calculation->DefaultGain);
  lines.push_back(" " + FactoredCompensatorText(factored));
  const auto loop = LoopOf(*TypedPlant, CalculatedCompensator);
  // An error here only leaves the expanded form out; the lines already gathered are still
  // returned.
  if (const auto* function = std::get_if<TransferFunction>(&loop)) {
    const std::vector<std::string> expanded =
        ExpandedFunctionListing(function->numerator, function->denominator);
    lines.insert(lines.end(), expanded.begin(), expanded.end());
  }
  return lines;
}

// Calculation holds the roots of the whole loop, so the compensator's own zeros are taken out to
// leave those of the plant. It goes by CalculatedCompensator, the one the sweep was made with, and
// not by the history's current one, which can differ until the next calculation. Calculation must
// not be null.
std::vector<Complex> TVireoForm::PlantZeros() const {
  return PlantRootsOf(Calculation->Zeros(), CompensatorZeroPoints(CalculatedCompensator));
}

std::vector<Complex> TVireoForm::PlantPoles() const {
  return PlantRootsOf(Calculation->OpenLoopPoles(), CompensatorPolePoints(CalculatedCompensator));
}

LocusLayers TVireoForm::WithCompensatorMarks(LocusLayers layers) const {
  if (CalculatedCompensator.Empty() || !Calculation) return layers;
  // Everything is captured by value, so the layer does not depend on Calculation still being the
  // same when it is drawn. An overMarks layer already present is kept and drawn last, on top of
  // these marks.
  layers.overMarks = [zeros = CompensatorZeroPoints(CalculatedCompensator),
                      poles = CompensatorPolePoints(CalculatedCompensator),
                      plot = Calculation->Plot, zoom = Zoom(), normal = State.NormalColors,
                      over = layers.overMarks](Canvas& canvas) {
    DrawCompensatorMarkers(canvas, plot, zoom, zeros, poles, normal);
    if (over) over(canvas);
  };
  return layers;
}

void TVireoForm::CompensatorMenuClick() {
  // The form is made at the first use and kept. Its callbacks lead to the same methods as the menu
  // commands, so both ways share one history.
  if (CompensatorForm == nullptr) {
    CompensatorForm = new TCompensatorForm(
        {[this](const Compensator& next) { ChangeCompensator(next); },
         [this] { UndoCompensatorClick(); }, [this] { RedoCompensatorClick(); }},
        this);
  }
  ShowCompensatorInForm();
  CompensatorForm->show();
  CompensatorForm->raise();
  CompensatorForm->activateWindow();
}

void TVireoForm::ShowCompensatorInForm() {
  // The menu items are updated even when the form has never been opened, since undo and redo work
  // without it.
  UndoCompensatorMenu->setEnabled(Compensators.CanUndo());
  RedoCompensatorMenu->setEnabled(Compensators.CanRedo());
  if (CompensatorForm != nullptr) {
    CompensatorForm->ShowCompensator(Compensators.Current(), Compensators.CanUndo(),
                                     Compensators.CanRedo());
  }
}

// The history takes the new compensator only after the recalculation has accepted it. The form is
// refreshed either way, so after a refusal it shows the values still in force.
bool TVireoForm::ChangeCompensator(const Compensator& next) {
  const bool done = RecalculateCompensatedLoop(next, {});
  if (done) Compensators.Change(next);
  ShowCompensatorInForm();
  return done;
}

void TVireoForm::UndoCompensatorClick() {
  if (!Compensators.CanUndo()) return;
  // The step is tried on a copy of the history. If the recalculation refuses the compensator, the
  // real history has not moved and the same undo can be asked for again.
  CompensatorHistory trial = Compensators;
  trial.Undo();
  if (RecalculateCompensatedLoop(trial.Current(), {})) Compensators = trial;
  ShowCompensatorInForm();
}

void TVireoForm::RedoCompensatorClick() {
  if (!Compensators.CanRedo()) return;
  CompensatorHistory trial = Compensators;
  trial.Redo();
  if (RecalculateCompensatedLoop(trial.Current(), {})) Compensators = trial;
  ShowCompensatorInForm();
}

bool TVireoForm::RecalculateCompensatedLoop(const Compensator& compensator,
                                            const Recalculation& how) {
  if (Calculation && State.DisplayMode != DisplayMode::Normal) {
    ShowMessageBox("Return to the Root Locus to Change the Compensator", "NO LOCUS ON SCREEN",
                   MB_INFORMATION);
    return false;
  }
  // Before the first calculation, or while the pictures are blank, the compensator waits
  // for the next Calculate.
  if (!Calculation || !TypedPlant || !GainScrollBar->isEnabled()) return true;
  const auto loop = LoopOf(*TypedPlant, compensator);
  if (const auto* error = std::get_if<UserError>(&loop)) {
    ShowMessageBox(error->text, error->caption, MB_ERROR);
    return false;
  }
  // These are read before SweepLoop, which replaces Calculation: the selected gain, the window and
  // the gain range all belong to the calculation about to go.
  const bool listed = State.SelectionListed;
  const bool exact = ExactGain.has_value();
  const double gain = SelectedGain();
  const PlotWindow picturePlot = Calculation->Plot;
  const GainRange range = Calculation->Range;
  // SweepLoop shows its own message on failure and replaces Calculation only on success. A coarser
  // how.density serves this sweep alone; CalculatedDensity is left as it was, so the end of a drag
  // can return to it.
  if (!SweepLoop(std::get<TransferFunction>(loop), range,
                 how.density.value_or(CalculatedDensity))) {
    return false;
  }
  // This has to come before the redraw below, which reads it through PlantZeros, PlantPoles and
  // WithCompensatorMarks to tell the compensator's roots from the plant's.
  CalculatedCompensator = compensator;
  ExactGain.reset();
  // A drag keeps the window, so the axes do not shift under the mouse while its position is turned
  // into a point. Other changes take the new calculation's window and drop the zoom.
  if (how.keepPicture) {
    Calculation->Plot = picturePlot;
  } else {
    State.ZoomOffsetX = 0;
    State.ZoomOffsetY = 0;
    State.LocusZoomed = false;
    State.ZoomEnabled = true;
    State.ZoomFactor = 1.0;
  }
  // Cleared first, or RedrawLocusOverlays would draw the old selection's squares on the new locus.
  SelectionShown = {};
  RedrawLocusOverlays();
  {
    // A shorter range can move the position; with signals blocked, that move starts no scan update
    // before the right step is chosen below.
    const QSignalBlocker quiet(GainScrollBar);
    GainScrollBar->SetRange(0, Calculation->GainStepCount);
    GainScrollBar->SetLargeStep(int((Calculation->GainStepCount + 1) / 5.0 + 0.5));
  }
  // The gain selected before stays selected, exactly as it was or at the step nearest it;
  // a fresh calculation's listing of zeros and poles stays one.
  if (listed && exact) {
    SelectExactGain(gain);
  } else {
    // Bar positions run against the steps: with Max 200, step 30 sits at position 170 and step 0
    // at 200, the bottom.
    const int step = listed ? Calculation->StepNearestGain(gain) : 0;
    {
      // The update is run once by GainScanGuard below, so the move itself stays silent. An update
      // is needed even when the position does not change, because the loop has.
      const QSignalBlocker quiet(GainScrollBar);
      GainScrollBar->SetPosition(GainScrollBar->Max() - step);
    }
    if (!listed) State.FreshCalculation = true;
    GainScanGuard.Run();
  }
  if (!listed) {
    // With no gain selected before, whatever the scan update put on the picture and in the listing
    // is replaced by the plain locus and the zeros and poles.
    LocusImage->Picture().CopyFrom(HiddenImage);
    SelectionShown = {};
    std::vector<std::string> listing = CompensatorListing();
    const std::vector<std::string> roots =
        ZerosAndPolesListing(Calculation->Zeros(), Calculation->OpenLoopPoles());
    listing.insert(listing.end(), roots.begin(), roots.end());
    MemoSetLines(MarkedPointsMemo, listing);
    State.SelectionListed = false;
  }
  // Locus Properties follows once the drag has ended: its exact figures are not redone for
  // every frame.
  if (!how.dragFrame && LocusPropertiesMenu->isEnabled()) SetLocusPropertiesAvailable(true);
  return true;
}

}  // namespace vireo
