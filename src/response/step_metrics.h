#pragma once

#include <optional>
#include <span>

#include "response/step_response.h"
#include "types/complex.h"
#include "types/polynomial.h"

namespace vireo {

// The figures engineers read off a step response, measured on the continuous response
// (not just its samples): each crossing found between two samples is located exactly by
// evaluating the state transition over a fraction of the interval. A stable loop is
// followed past the computed span, at the same interval, until it is proven to stay within
// the settling band and below its peak for ever after (LargestDeviationAhead).
struct StepMetrics {
  bool stable = false;
  // The value the response settles at, K·N(0)/(D(0) + K·N(0)); none for an unstable loop.
  std::optional<double> finalValue;
  std::optional<double> riseTime;  // from 10 % to 90 % of the final value, seconds
  // The largest excursion (in the final value's sign) and its time, over the measured
  // stretch. A response that never overshoots has it at the end of the stretch, within
  // 0.01 % of the final value.
  double peak = 0.0;
  double peakTime = 0.0;
  std::optional<double> overshoot;  // per cent of the final value above it, 0 if none
  // When it last leaves the 2 % band; none for an unstable loop, or when a stable one has
  // not settled within the longest continuation allowed (some million samples).
  std::optional<double> settlingTime;
  double measuredUntil = 0.0;  // the end of the stretch the figures were read from, seconds
};

// The metrics of a response computed by ComputeStepResponse for the same loop and gain;
// `poles` are the closed-loop poles (they decide stability).
StepMetrics ComputeStepMetrics(const Polynomial& numerator, const Polynomial& denominator,
                               double gain, std::span<const Complex> poles,
                               const StepResponse& response);

}  // namespace vireo
