#pragma once

#include <optional>
#include <span>

#include "response/step_metrics.h"
#include "types/complex.h"
#include "types/polynomial.h"

namespace vireo {

// What the second-order estimate gives for the step response of a loop: the figures of its
// dominant pair p = -σ ± jωd alone, as if the loop were |p|²/((s - p)(s - p̄)), found on
// that pair's own response y(t) = 1 - e^(-σt)(cos ωd·t + (σ/ωd) sin ωd·t):
// - overshoot 100·e^(-πσ/ωd) per cent, that is e^(-πζ/√(1 - ζ²));
// - settling time, when y last leaves the band 1 ± b: after its last extremum (at kπ/ωd,
//   |y - 1| = e^(-σkπ/ωd)) outside the band, before the next;
// - rise time from 10 % to 90 %: y rises without a pause until its first peak at π/ωd.
// So a loop that is that pair alone meets its estimate; the envelope rule ln(1/b)/σ, which
// the settling requirement uses, bounds the settling time from above.
struct SecondOrderFigures {
  double overshootPercent = 0.0;
  double settlingTime = 0.0;
  double riseTime = 0.0;
};
// None unless the pole lies in the open left half-plane off the real axis.
std::optional<SecondOrderFigures> SecondOrderFiguresOf(const Complex& pole, double settlingBand);

// The step response's figures measured on the loop (ComputeStepMetrics) beside the estimate
// of its dominant pair, and whether the estimate holds: each of its three figures within a
// fifth of the measured one (the overshoot within a fifth or one percentage point, so that
// two nearly flat responses agree). It does not hold where the loop has no figures (it is
// unstable or marginal, or has not settled), and is not judged where there is no pair.
struct StepComparison {
  StepMetrics actual;
  std::optional<SecondOrderFigures> estimate;
  bool estimateHolds = false;
};

// Whether a figure of the estimate lies within a fifth of the measured one.
bool WithinAFifth(double actual, double estimate, double floor = 0.0);

// The comparison at one gain of the monic working copies, `poles` its closed-loop poles and
// `dominant` the pair's pole of the upper half-plane (none: no estimate). None where the
// step response cannot be measured: the gain is 0 or a pole has gone to infinity, or the
// arithmetic faults.
std::optional<StepComparison> CompareWithSecondOrder(const Polynomial& numerator,
                                                     const Polynomial& denominator, double gain,
                                                     std::span<const Complex> poles,
                                                     std::optional<Complex> dominant,
                                                     double settlingBand);

}  // namespace vireo
