#pragma once

#include <optional>
#include <vector>

#include "types/polynomial.h"

namespace vireo {

// The stability margins of the loop L(s) = K·N(s)/D(s) closed with negative feedback
// around it (1 + L = 0 is the closed loop of the root locus at gain K), found exactly from
// the polynomial conditions rather than read off a sampled curve.
// A frequency where L(jω) is real and negative, with the gain margin there.
struct PhaseCrossover {
  double radPerSecond = 0.0;
  double gainMarginDb = 0.0;  // 20·log10(1/|L(jω)|)
  double hertz = 0.0;         // ω/(2π)
};

// A frequency where |L(jω)| = 1, with the phase margin there and the delay that would
// rotate L(jω) onto -1: the phase margin, taken in [0°, 360°), over ω (none at ω = 0,
// where a delay turns nothing).
struct GainCrossover {
  double radPerSecond = 0.0;
  double phaseMarginDegrees = 0.0;  // within (-180, 180]
  std::optional<double> delayMarginSeconds;
  double hertz = 0.0;  // ω/(2π)
};

struct Margins {
  // Where L(jω) is real and negative (phase -180°): how many dB the gain may still grow,
  // 20·log10(1/|L|). The smallest in size when there are several; none when the phase
  // never reaches -180°.
  std::optional<double> gainMarginDb;
  std::optional<double> gainMarginRadPerSecond;
  std::optional<double> gainMarginHertz;
  // Where |L(jω)| = 1: how far the phase is from -180°, in degrees within (-180, 180].
  // The smallest in size when there are several; none when |L| never crosses 1.
  std::optional<double> phaseMarginDegrees;
  std::optional<double> phaseMarginRadPerSecond;
  std::optional<double> phaseMarginHertz;
  // Every crossover, by frequency; the margins above are those of the smallest size.
  std::vector<PhaseCrossover> phaseCrossovers;
  std::vector<GainCrossover> gainCrossovers;
  // The smallest delay margin of the gain crossovers; none when there is no crossover at
  // a positive frequency.
  std::optional<double> delayMarginSeconds;
};

// Every crossover is decided exactly on the coefficients and the gain as given, each once,
// and every figure is the double nearest its exact value. Throws CertificationFailure
// (exact/real_roots.h) where the crossovers are no isolated points (L(jω) real, or of size 1,
// at every frequency) or the exact layer could not decide within its budget.
Margins ComputeMargins(const Polynomial& numerator, const Polynomial& denominator, double gain);

}  // namespace vireo
