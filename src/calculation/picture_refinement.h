#pragma once

#include "locus/branch_curves.h"
#include "plot/plot_window.h"

namespace vireo {

// What the branches drawn as curves are refined for: a picture fitted into `plot` and shown
// with `zoom`, its neighbouring points less than a pixel apart, inside the part of the plane
// the plot area shows. The window's curves and vireo-cli's refined rows both ask this.
RefinementRequest PictureRefinementRequest(const PlotWindow& plot, const ZoomState& zoom);

}  // namespace vireo
