// A compensator mark dragged on the locus picture: the loop is recalculated and drawn at
// every move, the dialog's values follow, and the release settles the loop at the density
// chosen.

#include <QAction>
#include <cstdlib>

#include "app/vireo_form.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"

namespace vireo {

namespace {

// How near a press must fall to a mark's centre to take hold of it, in pixels: the marks
// reach 6 to 8 pixels from their centres.
constexpr int MarkGrip = 8;
// Above this many roots a sweep at the density chosen takes longer than a frame of the
// mouse, and a drag sweeps coarser until it is released.
constexpr int DragRootBudget = 20000;

}  // namespace

bool TVireoForm::StartCompensatorDrag(int x, int y) {
  const bool locusShown =
      State.DisplayMode == DisplayMode::Normal && Calculation && GainScrollBar->isEnabled();
  if (!locusShown || CalculatedCompensator.Empty()) return false;
  std::optional<CompensatorElement> nearest;
  int nearestDistance = 0;
  for (const CompensatorMark& mark : CompensatorMarks(CalculatedCompensator)) {
    const PixelPoint p = PixelOf(Calculation->Plot, Zoom(), mark.point);
    const int distance = std::max(std::abs(p.x - x), std::abs(p.y - y));
    if (distance <= MarkGrip && (!nearest || distance < nearestDistance)) {
      nearest = mark.element;
      nearestDistance = distance;
    }
  }
  if (!nearest) return false;
  CompensatorDrag = {*nearest, true, false, false, CalculatedDensity};
  return true;
}

PlotDensity TVireoForm::DragDensity() const {
  if (Calculation->Store->rootCount <= DragRootBudget) return CalculatedDensity;
  return PlotDensity(std::min(int(PlotDensity::UltraCoarse), int(CalculatedDensity) + 2));
}

void TVireoForm::MoveCompensatorDrag(int x, int y) {
  const ZoomState zoom = Zoom();
  // The centre of the pixel under the mouse, which the mark is drawn on.
  const Complex point =
      PointAtPlotPosition(Calculation->Plot, x + zoom.offsetX + 0.5, y + zoom.offsetY + 0.5);
  const Compensator next = WithElementAt(Compensators.Current(), CompensatorDrag.element, point,
                                         0.5 / Calculation->Plot.scale);
  if (next == Compensators.Current()) return;
  // The density is chosen at the first move, from the calculation at the density asked for;
  // the frames' own coarser sweeps must not choose it again.
  if (!CompensatorDrag.moved) {
    CompensatorDrag.density = DragDensity();
    CompensatorDrag.coarse = CompensatorDrag.density != CalculatedDensity;
  }
  if (!RecalculateCompensatedLoop(next, {CompensatorDrag.density, true, true})) {
    CompensatorDrag.active = false;  // refused (a box said why): the drag ends here
    ShowCompensatorInForm();
    return;
  }
  if (CompensatorDrag.moved) {
    Compensators.Amend(next);
  } else {
    Compensators.Change(next);
    CompensatorDrag.moved = true;
  }
  ShowCompensatorInForm();
}

void TVireoForm::FinishCompensatorDrag(int x, int y) {
  if (!CompensatorDrag.active) return;
  MoveCompensatorDrag(x, y);
  if (!CompensatorDrag.active) return;
  CompensatorDrag.active = false;
  if (!CompensatorDrag.moved) return;
  if (CompensatorDrag.coarse) {
    RecalculateCompensatedLoop(Compensators.Current(), {CalculatedDensity, true, false});
  } else if (LocusPropertiesMenu->isEnabled()) {
    SetLocusPropertiesAvailable(true);
  }
}

}  // namespace vireo
