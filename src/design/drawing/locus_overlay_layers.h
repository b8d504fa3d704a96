#pragma once

#include <span>

#include "analysis/locus_overlays.h"
#include "plot/drawing/locus_drawing.h"
#include "plot/plot_window.h"

namespace vireo {

// The layers that put the overlays on the locus picture (DrawLocusPicture or
// DrawZoomedLocusPicture with the same window and zoom): under the dots the shading of the
// failing region, the damping grid and the region's boundaries; over the marks the rules.
// The rules' labels are placed first, then the grid's around them, each where it hides the
// fewest dots of the locus. None at all when no
// overlay is asked for, so that the picture is the plain one. The layers refer to the
// arguments, which must outlive the drawing.
LocusLayers LocusOverlayLayers(const LocusOverlays& overlays, const PlotWindow& window,
                               const ZoomState& zoom, const LocusStore& store,
                               std::span<const Complex> zeros, std::span<const Complex> poles,
                               bool normalColors);

}  // namespace vireo
