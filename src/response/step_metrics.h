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
// Levels and percentages are taken relative to the change from the initial value y(0)
// to the final value (a loop with a direct feedthrough starts away from 0).
struct StepMetrics {
  bool stable = false;
  // The value the response settles at, K·N(0)/(D(0) + K·N(0)); none for an unstable loop.
  std::optional<double> finalValue;
  double initialValue = 0.0;       // y(0)
  std::optional<double> riseTime;  // from 10 % to 90 % of the change, seconds
  // The largest excursion (in the change's direction) and its time, over the measured
  // stretch. A response that never overshoots has it at the end of the stretch, within
  // 0.01 % of the change.
  double peak = 0.0;
  double peakTime = 0.0;
  std::optional<double> overshoot;   // per cent of the change beyond the final value, 0 if none
  std::optional<double> undershoot;  // per cent of the change the response first goes the
                                     // wrong way from y(0), 0 if none
  // The smallest and largest value once the response has risen (reached 90 % of the
  // change), over the measured stretch.
  std::optional<double> settlingMin;
  std::optional<double> settlingMax;
  // When it last leaves the settling band (a fraction of the change around the final
  // value); none for an unstable loop, or when a stable one has not settled within the
  // longest continuation allowed (some million samples).
  std::optional<double> settlingTime;
  double measuredUntil = 0.0;  // the end of the stretch the figures were read from, seconds
};

inline constexpr double DefaultSettlingBand = 0.02;

// The metrics of a response computed by ComputeStepResponse for the same loop and gain;
// `poles` are the closed-loop poles (they decide stability). `settlingBand` is the
// settling threshold as a fraction of the change (0.02 for 2 %).
StepMetrics ComputeStepMetrics(const Polynomial& numerator, const Polynomial& denominator,
                               double gain, std::span<const Complex> poles,
                               const StepResponse& response,
                               double settlingBand = DefaultSettlingBand);

}  // namespace vireo
