// Analysis > Draw Branches as Curves: the sweep's steps matched into branches, refined for
// the window on screen and drawn as lines under the dots.

#include <QAction>

#include "app/vireo_form.h"
#include "locus/branch_curves.h"
#include "roots/root_finder.h"

namespace vireo {

namespace {

// Neighbours refined to less than a pixel apart lie at most one pixel apart on each axis
// once truncated to pixels, so no gap on the picture exceeds two pixels.
constexpr double RefinedGapInPixels = 1.0;

// The part of the plane the plot area shows, with the zoom's offsets.
PlaneRectangle VisiblePlane(const PlotWindow& window, const ZoomState& zoom) {
  const Complex topLeft =
      PointAtPlotPosition(window, window.left + zoom.offsetX, window.top + zoom.offsetY);
  const Complex bottomRight =
      PointAtPlotPosition(window, window.right + zoom.offsetX, window.bottom + zoom.offsetY);
  return {topLeft.re, bottomRight.re, bottomRight.im, topLeft.im};
}

}  // namespace

void TVireoForm::BranchCurvesMenuClick() {
  State.DrawBranchCurves = BranchCurvesMenu->isChecked();
  RedrawLocusOverlays();
}

LocusLayers TVireoForm::WithBranchCurves(LocusLayers layers) {
  if (!State.DrawBranchCurves || !Calculation) return layers;
  const LocusCalculation& calculation = *Calculation;
  if (!BranchCurves) {
    const std::vector<LocusStep> steps = StepsOfStore(*calculation.Store, calculation.PoleCount());
    const RefinementRequest request{RefinedGapInPixels / calculation.Plot.scale,
                                    VisiblePlane(calculation.Plot, Zoom()),
                                    BranchRefinementRootBudget};
    try {
      const TransferFunction& loop = calculation.WorkingFunction;
      BranchCurves = RefinedBranches(steps, loop.numerator, loop.denominator, request);
    } catch (const RootFinderFault&) {
      // The sweep's own steps found every root: the branches through them alone.
      BranchCurves = MatchBranches(steps);
    }
  }
  layers.underDots = [branches = *BranchCurves, plot = calculation.Plot, zoom = Zoom(),
                      normal = State.NormalColors, under = layers.underDots](Canvas& canvas) {
    if (under) under(canvas);
    DrawBranchCurves(canvas, plot, zoom, branches, normal);
  };
  return layers;
}

}  // namespace vireo
