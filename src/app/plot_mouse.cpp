// The mouse over the plot picture: while a fresh locus is shown a drag draws a rubber band
// and zooms into it; while the Bode plot is shown the mouse drives its readout.

#include <QPushButton>
#include <span>

#include "app/vireo_form.h"
#include "platform/hints.h"
#include "platform/message_box.h"
#include "platform/picture_view.h"
#include "plot/drawing/locus_drawing.h"
#include "plot/zoom.h"

namespace vireo {

void TVireoForm::LocusImageMouseDown(Qt::MouseButton, int x, int y) {
  if (State.ZoomEnabled) StartZoomBand(x, y);
}

void TVireoForm::LocusImageMouseMove(int x, int y) {
  if (State.ZoomEnabled) {
    if (ZoomBand.active) UpdateZoomBand(x, y);
    return;
  }
}

void TVireoForm::LocusImageMouseUp(Qt::MouseButton, int x, int y) {
  if (State.ZoomEnabled) FinishZoomBand(x, y);
}

// Over the picture the Copy Image caption shows its accelerator, and a readout hint of the
// step or frequency plot stays up while the mouse rests there.
void TVireoForm::LocusImageMouseEnter() {
  SetHintHidePause(this, LocusImage->ShowHint() ? ReadoutHintHidePause : HintHidePause);
  CopyBitBtn->setText("&Copy Image");
}

void TVireoForm::LocusImageMouseLeave() {
  SetHintHidePause(this, HintHidePause);
  CopyBitBtn->setText("Copy Image");
}

void TVireoForm::StartZoomBand(int x, int y) {
  ZoomBand.aspect = ZoomAspect(Plot);
  ZoomBand.anchor = ZoomBand.corner = {x, y};
  ZoomBand.band = ConstrainZoomBand(ZoomBand.anchor, ZoomBand.corner, ZoomBand.aspect);
  LocusImage->Picture().DrawFocusRect(ZoomBand.band);
  ZoomBand.active = true;
}

void TVireoForm::UpdateZoomBand(int x, int y) {
  Canvas& picture = LocusImage->Picture();
  picture.DrawFocusRect(ZoomBand.band);  // drawn again, the old band disappears
  ZoomBand.corner = {x, y};
  ZoomBand.band = ConstrainZoomBand(ZoomBand.anchor, ZoomBand.corner, ZoomBand.aspect);
  picture.DrawFocusRect(ZoomBand.band);
}

void TVireoForm::FinishZoomBand(int x, int y) {
  // A release without a press on the picture (the press fell elsewhere) has no band.
  if (!ZoomBand.active) return;
  LocusImage->Picture().DrawFocusRect(ZoomBand.band);
  ZoomBand.corner = {x, y};
  ZoomBand.band = ConstrainZoomBand(ZoomBand.anchor, ZoomBand.corner, ZoomBand.aspect);
  ZoomBand.active = false;
  ApplyZoom(ZoomBand.band);
}

void TVireoForm::ApplyZoom(const PixelRect& band) {
  if (band.top == band.bottom) return;  // no height: nothing to magnify
  const double factor = ZoomFactorFor(Plot, State.ZoomFactor, band);
  if (factor > MaxZoomFactor) {
    ShowMessageBox("Cannot Expand Further", "", MB_ERROR);
    return;
  }
  const bool holdsData = BandHoldsLocusData(BandInWorld(Plot, band), *Store,
                                            std::span(State.OpenLoopPoles).first(State.PoleCount),
                                            std::span(State.Zeros).first(State.NumCoefCount - 1));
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
  const ZoomedPlot zoomed = ZoomPlotWindow(Plot, band, State.ZoomFactor);
  Plot = zoomed.window;
  State.ZoomOffsetX = zoomed.zoom.offsetX;
  State.ZoomOffsetY = zoomed.zoom.offsetY;
  HiddenImage.CopyFrom(DummyImage);
  DrawZoomedLocusPicture(
      HiddenImage, Plot, Zoom(), *Store, std::span(State.Zeros).first(State.NumCoefCount - 1),
      std::span(State.OpenLoopPoles).first(State.DenCoefCount - 1), State.NormalColors);
  LocusImage->Picture().CopyFrom(HiddenImage);
}

}  // namespace vireo
