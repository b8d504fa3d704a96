#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "bode/bode_response.h"
#include "bode/margins.h"
#include "design/requirements.h"
#include "response/step_metrics.h"
#include "response/step_response.h"
#include "types/complex.h"
#include "types/polynomial.h"

namespace vireo {

// Why part of the live responses has nothing to show, in words for the window.
struct LiveRefusal {
  std::string reason;
};

// A part of the live responses: its value, or why there is none.
template <typename T>
using LivePart = std::variant<T, LiveRefusal>;

// The loop the live responses are computed for: the monic working copies of the calculation
// on screen and their roots.
struct LiveLoop {
  Polynomial numerator;
  Polynomial denominator;
  std::span<const Complex> zeros;          // the roots of the numerator
  std::span<const Complex> openLoopPoles;  // the roots of the denominator
};

// Everything the Live Responses window shows for one gain: the closed-loop step response and
// its metrics (the same figures as `vireo-cli step --metrics`), the open-loop Bode response
// of L = K·N/D with its phase in the usual convention (-180° marks the critical point,
// whatever the sign of K) and its margins (those of `vireo-cli bode --margins`).
struct LiveResponses {
  double gain = 0.0;
  double settlingBand = DefaultSettlingBand;  // the fraction the settling time is measured in
  LivePart<StepResponse> step;
  LivePart<StepMetrics> metrics;
  LivePart<BodeResponse> bode;
  LivePart<Margins> margins;
};

// The live responses at `gain`, whose closed-loop poles are `poles`. Nothing throws: a gain
// of 0, a pole at infinity, a floating-point fault or a margin that cannot be decided
// becomes a refusal of the parts it concerns.
LiveResponses ComputeLiveResponses(const LiveLoop& loop, double gain,
                                   std::span<const Complex> poles, double settlingBand);

// The figures written beside the plots, one line each: the gain, the step metrics, the
// margins, or what stands in for each where there is none.
std::vector<std::string> LiveFiguresText(const LiveResponses& responses);

// The levels of the requirement limits on the step plot, taken like the metrics relative to
// the change from y(0) to the final value: the overshoot limit y(0) + (1 + P/100)·change, and
// the settling band final ± b·|change| (with the band of the requirements). None where the
// requirement is not set or the loop has no final value.
struct StepLimitLevels {
  std::optional<double> overshoot;
  std::optional<double> bandLow;
  std::optional<double> bandHigh;
  std::optional<double> settlingTime;  // the required settling time, seconds
};
StepLimitLevels StepLimitLevelsOf(const StepMetrics& metrics, const Requirements& requirements);

}  // namespace vireo
