#pragma once

#include <optional>

#include "calculation/locus_calculation.h"
#include "plot/plot_window.h"

namespace vireo {

// How near the click, in pixels, a point with an exact gain of its own (a crossing of the
// imaginary axis, a breakaway or break-in point) must lie for a double-click to pick it.
inline constexpr double SnapRadiusPixels = 6.0;

// What a double-click at `pixel` of the locus picture (drawn with the calculation's plot
// window and `zoom`) picks: a gain of the calculation's range, exactly.
// - Within SnapRadiusPixels of a point where the locus crosses the imaginary axis or meets
//   the real axis, the nearest such point's gain, as the stability analysis gives it.
// - Otherwise the branch through the nearest stored pole (NearestGainStep) is followed
//   between the steps either side of it, and the gain is K = -D(s)/N(s) at the point s of
//   that stretch nearest the click.
// None where no stored pole is finite. Where the poles of a gain on the way cannot all be
// found, the nearest step's own gain.
// Throws RootFinderFault on a floating-point fault in the root finder.
std::optional<double> PickGainAt(const LocusCalculation& calculation, const ZoomState& zoom,
                                 PixelPoint pixel);

}  // namespace vireo
