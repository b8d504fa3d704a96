#pragma once

#include <complex>
#include <optional>
#include <vector>

#include "types/polynomial.h"

namespace vireo {

// Points of the root locus of D + K·N found from the locus condition itself: a point s
// lies on the locus exactly when K = -D(s)/N(s) is real, and that K puts a closed-loop
// pole there.

// The real gain that puts a closed-loop pole at s, or none when -D(s)/N(s) is not real
// (s is not on the locus) or N(s) = 0. `required` is -D(s)/N(s) itself.
struct GainAtPoint {
  std::complex<double> required;
  std::optional<double> gain;
};
GainAtPoint GainPuttingAPoleAt(const Polynomial& numerator, const Polynomial& denominator,
                               std::complex<double> s);

// The points where a branch crosses the ray of damping ratio ζ (0 <= ζ <= 1) in the upper
// half-plane, s = r·(-ζ + j·√(1 - ζ²)) with r > 0, and the gain there: the positive roots
// of Im[D(s)·conj N(s)] = 0 along the ray, a real polynomial in r. By distance from the
// origin.
struct DampingCrossing {
  double gain = 0.0;
  std::complex<double> point;
};
// Throws MissingRoots when the root finder cannot find every root of that polynomial.
std::vector<DampingCrossing> DampingRatioCrossings(const Polynomial& numerator,
                                                   const Polynomial& denominator, double zeta);

}  // namespace vireo
