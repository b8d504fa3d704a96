#pragma once

#include <optional>

#include "calculation/locus_calculation.h"
#include "plot/plot_window.h"

namespace vireo {

// The gain step of the calculation with a closed-loop pole nearest to the middle of pixel
// `pixel` of the locus picture drawn with its plot window and `zoom`: what a double-click
// there picks. Of poles equally near, the one stored first wins; none when no stored pole
// is finite.
std::optional<int> NearestGainStep(const LocusCalculation& calculation, const ZoomState& zoom,
                                   PixelPoint pixel);

}  // namespace vireo
