#pragma once

#include <complex>
#include <vector>

#include "types/gain_range.h"
#include "types/polynomial.h"

namespace vireo {

// The points where a branch crosses the ray of damping ratio ζ (0 <= ζ < 1) in the upper
// half-plane, s = r·(-ζ + j·√(1 - ζ²)) with r > 0, at a gain of the range, and the gain
// there: the positive roots of the ray's locus condition (ray_conditions.h), decided
// exactly. By distance from the origin.
struct DampingCrossing {
  double gain = 0.0;
  std::complex<double> point;
  double naturalFrequency = 0.0;  // |s| = r, in rad/s
  double hertz = 0.0;             // r/(2π)
};
std::vector<DampingCrossing> DampingRatioCrossings(const Polynomial& numerator,
                                                   const Polynomial& denominator, double zeta,
                                                   const GainRange& range);

}  // namespace vireo
