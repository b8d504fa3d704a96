#pragma once

#include <complex>
#include <optional>
#include <vector>

#include "types/complex.h"
#include "types/gain_range.h"
#include "types/polynomial.h"
#include "types/user_error.h"

namespace vireo {

// For a point s off the root locus of D + K·N: the real gain in `range` whose closed-loop
// pole lies nearest s, that pole's distance from s, and every pole at that gain (in the
// root finder's order; `nearest` is the index of the one nearest s).
struct NearestPole {
  double gain = 0.0;
  double distance = 0.0;
  std::vector<Complex> poles;
  std::size_t nearest = 0;
};

struct NearestPoleResult {
  std::optional<NearestPole> nearest;  // none with an error, or where no gain has poles
  std::optional<UserError> error;      // ERROR 3008: the poles of a gain could not all be found
};

// The distance from s to the nearest closed-loop pole, d(K) = min |p_i(K) - s|, is
// minimised over the gains of the range: the branches move continuously with K, so d is
// continuous, and its least value over a grid of gains (even steps and steps growing
// geometrically from the limit nearer zero, as a sweep's do) lies next to the true
// minimum; the best few grid minima are narrowed by golden sections, then made exact on
// their branch where the branch's tangent p'(K) = -N(p)/(D'(p) + K·N'(p)) stands at right
// angles to p - s. The minimum may lie at a limit of the range, where no such right angle
// is reached. Throws RootFinderFault on a floating-point fault in the root finder.
NearestPoleResult NearestClosedLoopPole(const Polynomial& numerator, const Polynomial& denominator,
                                        std::complex<double> s, const GainRange& range);

}  // namespace vireo
