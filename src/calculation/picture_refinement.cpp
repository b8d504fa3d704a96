#include "calculation/picture_refinement.h"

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

RefinementRequest PictureRefinementRequest(const PlotWindow& plot, const ZoomState& zoom) {
  return {RefinedGapInPixels / plot.scale, VisiblePlane(plot, zoom), BranchRefinementRootBudget};
}

}  // namespace vireo
