#pragma once

#include <optional>
#include <span>

#include "response/step_response.h"
#include "types/complex.h"
#include "types/polynomial.h"

namespace vireo {

// The figures engineers read off a step response, measured on the continuous response
// (not just its samples): each crossing found between two samples is located exactly by
// evaluating the state transition over a fraction of the interval.
struct StepMetrics {
  bool stable = false;
  // The value the response settles at, K·N(0)/(D(0) + K·N(0)); none for an unstable loop.
  std::optional<double> finalValue;
  std::optional<double> riseTime;      // from 10 % to 90 % of the final value, seconds
  double peak = 0.0;                   // the largest excursion (in the final value's sign)
  double peakTime = 0.0;               // seconds
  std::optional<double> overshoot;     // per cent of the final value above it, 0 if none
  std::optional<double> settlingTime;  // when it last leaves the 2 % band; none if later
                                       // than the computed span
};

// The metrics of a response computed by ComputeStepResponse for the same loop and gain;
// `poles` are the closed-loop poles (they decide stability).
StepMetrics ComputeStepMetrics(const Polynomial& numerator, const Polynomial& denominator,
                               double gain, std::span<const Complex> poles,
                               const StepResponse& response);

}  // namespace vireo
