#pragma once

#include <complex>
#include <optional>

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

}  // namespace vireo
