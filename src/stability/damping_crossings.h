#pragma once

#include <vector>

#include "stability/curve_crossings.h"
#include "types/gain_range.h"
#include "types/polynomial.h"

namespace vireo {

// The points where a branch crosses the ray of damping ratio ζ (0 <= ζ < 1) in the upper
// half-plane, s = r·(-ζ + j·√(1 - ζ²)) with r > 0, at a gain of the range, and the gain
// there: the positive roots of the ray's locus condition (ray_conditions.h), decided
// exactly. By distance from the origin; naturalFrequency is r.
using DampingCrossing = CurveCrossing;
std::vector<DampingCrossing> DampingRatioCrossings(const Polynomial& numerator,
                                                   const Polynomial& denominator, double zeta,
                                                   const GainRange& range);

}  // namespace vireo
