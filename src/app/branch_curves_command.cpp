// Analysis > Draw Branches as Curves: the sweep's steps matched into branches, refined for
// the window on screen and drawn as lines under the dots.

#include <QAction>
#include <memory>

#include "app/vireo_form.h"
#include "calculation/picture_refinement.h"
#include "locus/branch_curves.h"
#include "roots/root_finder.h"

namespace vireo {

void TVireoForm::BranchCurvesMenuClick() {
  State.DrawBranchCurves = BranchCurvesMenu->isChecked();
  RedrawLocusOverlays();
}

LocusLayers TVireoForm::WithBranchCurves(LocusLayers layers) {
  if (!State.DrawBranchCurves || !Calculation) return layers;
  const LocusCalculation& calculation = *Calculation;
  if (!BranchCurves) {
    const std::vector<LocusStep> steps = StepsOfStore(*calculation.Store, calculation.PoleCount());
    const RefinementRequest request = PictureRefinementRequest(calculation.Plot, Zoom());
    try {
      const TransferFunction& loop = calculation.WorkingFunction;
      BranchCurves = std::make_shared<const std::vector<BranchPolyline>>(
          RefinedBranches(steps, loop.numerator, loop.denominator, request));
    } catch (const RootFinderFault&) {
      // The sweep's own steps found every root: the branches through them alone.
      BranchCurves = std::make_shared<const std::vector<BranchPolyline>>(MatchBranches(steps));
    }
  }
  layers.underDots = [branches = BranchCurves, plot = calculation.Plot, zoom = Zoom(),
                      normal = State.NormalColors, under = layers.underDots](Canvas& canvas) {
    if (under) under(canvas);
    DrawBranchCurves(canvas, plot, zoom, *branches, normal);
  };
  return layers;
}

}  // namespace vireo
