#pragma once

#include "design/requirements.h"
#include "platform/canvas.h"
#include "plot/plot_window.h"

namespace vireo {

// Tints the background of the plot area wherever the point a pixel shows (its centre) lies
// outside the region: only white pixels change, so the axes, the grids and their labels
// stay as they were drawn.
void ShadeFailingRegion(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                        const PlaneRegion& region, bool normalColors);

// The region's boundaries, clipped to the plot area: the two rays of the least damping ratio
// (s = r(-ζ ± j√(1 - ζ²))), the line Re s = -σ of the least decay rate and the circle
// |s| = ωn of the least natural frequency, each one that is set.
void DrawRegionBoundaries(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                          const PlaneRegion& region, bool normalColors);

}  // namespace vireo
