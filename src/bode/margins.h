#pragma once

#include <optional>

#include "types/polynomial.h"

namespace vireo {

// The stability margins of the loop L(s) = K·N(s)/D(s) closed with negative feedback
// around it (1 + L = 0 is the closed loop of the root locus at gain K), found exactly from
// the polynomial conditions rather than read off a sampled curve.
struct Margins {
  // Where L(jω) is real and negative (phase -180°): how many dB the gain may still grow,
  // 20·log10(1/|L|). The smallest in size when there are several; none when the phase
  // never reaches -180°.
  std::optional<double> gainMarginDb;
  std::optional<double> gainMarginRadPerSecond;
  // Where |L(jω)| = 1: how far the phase is from -180°, in degrees within (-180, 180].
  // The smallest in size when there are several; none when |L| never crosses 1.
  std::optional<double> phaseMarginDegrees;
  std::optional<double> phaseMarginRadPerSecond;
};

Margins ComputeMargins(const Polynomial& numerator, const Polynomial& denominator, double gain);

}  // namespace vireo
