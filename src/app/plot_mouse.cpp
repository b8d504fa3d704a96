// The mouse over the plot picture: while a fresh locus is shown a drag draws a rubber band
// and zooms into it, and on any locus a double-click picks a gain; while the Bode plot is
// shown the mouse drives its readout.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "app/control_style.h"
#include "app/vireo_form.h"
#include "bode/bode_readout.h"
#include "bode/drawing/bode_cursor.h"
#include "platform/clipboard.h"
#include "platform/hints.h"
#include "platform/memo.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"
#include "platform/system_colors.h"
#include "plot/drawing/locus_drawing.h"
#include "plot/zoom.h"
#include "roots/root_finder.h"
#include "scan/gain_pick.h"
#include "scan/nearest_step.h"

namespace vireo {

// A press on a compensator mark takes hold of it; anywhere else it starts the zoom band.
void TVireoForm::LocusImageMouseDown(Qt::MouseButton button, int x, int y) {
  if (button == Qt::LeftButton && StartCompensatorDrag(x, y)) return;
  if (State.ZoomEnabled) StartZoomBand(x, y);
  if (State.BodeReadoutActive) BodeClickStep();
}

void TVireoForm::LocusImageMouseMove(int x, int y) {
  if (CompensatorDrag.active) {
    MoveCompensatorDrag(x, y);
    return;
  }
  if (State.ZoomEnabled) {
    if (ZoomBand.active) UpdateZoomBand(x, y);
    return;
  }
  if (State.BodeReadoutActive) BodeCursorStep(x);
}

void TVireoForm::LocusImageMouseUp(Qt::MouseButton, int x, int y) {
  if (CompensatorDrag.active) {
    FinishCompensatorDrag(x, y);
    return;
  }
  if (State.ZoomEnabled) FinishZoomBand(x, y);
}

// A double-click on the locus selects the exact gain of the point of a branch nearest the
// click, or of a crossing or branch point right beside it (PickGainAt). Anywhere else, and
// with another button, its second press is a press like any other.
void TVireoForm::LocusImageDblClick(Qt::MouseButton button, int x, int y) {
  const bool locusShown =
      State.DisplayMode == DisplayMode::Normal && Calculation && GainScrollBar->isEnabled();
  if (button != Qt::LeftButton || !locusShown) {
    LocusImageMouseDown(button, x, y);
    return;
  }
  std::optional<double> gain;
  try {
    gain = PickGainAt(*Calculation, Zoom(), {x, y});
  } catch (const RootFinderFault&) {
    // The branch could not be followed: the nearest step is still a sound choice.
    if (const std::optional<int> step = NearestGainStep(*Calculation, Zoom(), {x, y})) {
      MoveGainScrollBarTo(GainScrollBar->Max() - *step);
    }
    return;
  }
  if (gain) SelectExactGain(*gain);
}

// Over the picture the Copy Image caption shows its accelerator, and a readout hint of the
// step or frequency plot stays up while the mouse rests there.
void TVireoForm::LocusImageMouseEnter() {
  SetHintHidePause(this, LocusImage->ShowHint() ? ReadoutHintHidePause : HintHidePause);
  CopyBitBtn->setText("&Copy Image");
}

void TVireoForm::LocusImageMouseLeave() {
  SetHintHidePause(this, HintHidePause);
  if (State.BodeReadoutActive) {
    State.BodeCursorShown = false;
    DrawBodeCursorStroke(LocusImage->Picture(), State.BodeCursorX);
    MemoSetLines(MarkedPointsMemo, BodeReadoutHeaderLines());
  }
  CopyBitBtn->setText("Copy Image");
}

// The gray cursor line follows the mouse over the Bode plot. Its old stroke is drawn again
// in not-xor, which removes it, or, when the plot was drawn anew under a resting mouse,
// leaves a line at the measured column (the second way of capturing the plot).
void TVireoForm::BodeCursorStep(int x) {
  Canvas& picture = LocusImage->Picture();
  if (State.BodeCursorShown) DrawBodeCursorStroke(picture, State.BodeCursorX);
  DrawBodeCursorStroke(picture, x);
  State.BodeCursorX = x;
  ShowBodeReadout(x);
  State.BodeCursorShown = true;
}

void TVireoForm::ShowBodeReadout(int x) {
  MemoSetLines(MarkedPointsMemo, BodeReadoutLines(BodeColumnsTable, x));
}

// A click copies the listing and hands the focus to Bode Plot, so that Enter twice redraws
// the plot under the resting mouse; the listing darkens for one flash.
void TVireoForm::BodeClickStep() {
  MemoSelectAll(MarkedPointsMemo);
  CopyTextToClipboard(MemoText(MarkedPointsMemo));
  BodeBitBtn->setFocus();
  ProcessPendingMessages();
  SetBackgroundColor(MarkedPointsMemo, SystemQColor(SystemColor::ButtonShadow));
  if (!FlashTimer->isActive()) FlashTimer->start();
}

void TVireoForm::FlashTimerTimer() {
  SetBackgroundColor(MarkedPointsMemo, SystemQColor(SystemColor::ButtonFace));
  FlashTimer->stop();
}

void TVireoForm::StartZoomBand(int x, int y) {
  ZoomBand.aspect = ZoomAspect(Calculation->Plot);
  ZoomBand.anchor = ZoomBand.corner = {x, y};
  ZoomBand.band = ConstrainZoomBand(ZoomBand.anchor, ZoomBand.corner, ZoomBand.aspect);
  LocusImage->Picture().DrawFocusRect(ZoomBand.band);
  ZoomBand.active = true;
  ZoomBand.dragged = false;
}

void TVireoForm::NoteZoomDragTravel(int x, int y) {
  const PixelPoint press = ZoomBand.anchor;
  if (IsDragTravel({press.x, press.y}, {x, y})) ZoomBand.dragged = true;
}

void TVireoForm::UpdateZoomBand(int x, int y) {
  Canvas& picture = LocusImage->Picture();
  picture.DrawFocusRect(ZoomBand.band);  // drawn again, the old band disappears
  NoteZoomDragTravel(x, y);
  ZoomBand.corner = {x, y};
  ZoomBand.band = ConstrainZoomBand(ZoomBand.anchor, ZoomBand.corner, ZoomBand.aspect);
  picture.DrawFocusRect(ZoomBand.band);
}

void TVireoForm::FinishZoomBand(int x, int y) {
  // A release without a press on the picture (the press fell elsewhere) has no band.
  if (!ZoomBand.active) return;
  LocusImage->Picture().DrawFocusRect(ZoomBand.band);
  ZoomBand.active = false;
  // A press that never went the drag distance is a click: a band of a pixel or two from a
  // trembling double-click is no zoom and asks for no message.
  NoteZoomDragTravel(x, y);
  if (!ZoomBand.dragged) return;
  ZoomBand.corner = {x, y};
  ZoomBand.band = ConstrainZoomBand(ZoomBand.anchor, ZoomBand.corner, ZoomBand.aspect);
  ApplyZoom(ZoomBand.band);
}

void TVireoForm::ApplyZoom(const PixelRect& band) {
  if (band.top == band.bottom) return;  // no height: nothing to magnify
  const PlotWindow& plot = Calculation->Plot;
  const double factor = ZoomFactorFor(plot, State.ZoomFactor, band);
  if (factor > MaxZoomFactor) {
    ShowMessageBox("Cannot Expand Further", "", MB_ERROR);
    return;
  }
  const bool holdsData = BandHoldsLocusData(BandInWorld(plot, band), *Calculation->Store,
                                            Calculation->OpenLoopPoles(), Calculation->Zeros());
  if (!holdsData) {
    ShowMessageBox("No Locus Data is Contained in the Zoom Area", "ZOOM ERROR", MB_ERROR);
    return;
  }
  State.ZoomFactor = factor;
  State.ZoomEnabled = false;
  ReplotZoomed(band);
  DefaultBitBtn->setEnabled(false);
}

void TVireoForm::ReplotZoomed(const PixelRect& band) {
  LocusCalculation& calculation = *Calculation;
  const ZoomedPlot zoomed = ZoomPlotWindow(calculation.Plot, band, State.ZoomFactor);
  calculation.Plot = zoomed.window;
  State.ZoomOffsetX = zoomed.zoom.offsetX;
  State.ZoomOffsetY = zoomed.zoom.offsetY;
  State.LocusZoomed = true;
  BranchCurves.reset();  // refined again for the magnified window
  HiddenImage.CopyFrom(DummyImage);
  DrawZoomedLocusPicture(HiddenImage, calculation.Plot, Zoom(), *calculation.Store, PlantZeros(),
                         PlantPoles(), State.NormalColors, WithCompensatorMarks(DesignLayers()));
  LocusImage->Picture().CopyFrom(HiddenImage);
  SelectionShown = {};
}

}  // namespace vireo
