#include "scan/nearest_step.h"

#include <cmath>
#include <limits>

namespace vireo {

std::optional<int> NearestGainStep(const LocusCalculation& calculation, const ZoomState& zoom,
                                   PixelPoint pixel) {
  const PlotWindow& plot = calculation.Plot;
  // A pole is drawn on the pixel its position falls into, so the middle of the pixel stands
  // for the point clicked.
  const double x = pixel.x + 0.5 + zoom.offsetX;
  const double y = pixel.y + 0.5 + zoom.offsetY;
  const LocusStore& store = *calculation.Store;
  double nearest = std::numeric_limits<double>::infinity();
  std::optional<int> step;
  for (int i = 0; i < store.rootCount; ++i) {
    if (IsPoleAtInfinity(store.roots[i])) continue;
    const double dx = PlotX(plot, store.roots[i].re) - x;
    const double dy = PlotY(plot, store.roots[i].im) - y;
    const double distance = dx * dx + dy * dy;
    if (distance < nearest) {
      nearest = distance;
      step = i / calculation.PoleCount();
    }
  }
  return step;
}

}  // namespace vireo
