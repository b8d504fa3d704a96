#pragma once

#include <optional>
#include <span>

#include "exact/root_location.h"
#include "types/complex.h"
#include "types/polynomial.h"

namespace vireo {

// The figures engineers read off a step response, measured on the continuous response y(t)
// from t = 0 until it has provably settled, whatever span the samples of a plot or a file
// cover. The response is followed at a spacing fine enough for every mode still alive, and
// each peak and crossing found between two points is located on the exact response.
// It is followed until a bound on everything still to come (LargestDeviationAhead) keeps it
// within the settling band and below its peak for ever after. Levels and percentages are
// taken relative to the change from the initial value y(0) to the final value (a loop with
// a direct feedthrough starts away from 0).
struct StepMetrics {
  // Decided exactly on the loop: only a stable loop has the figures below; a marginal one
  // (poles on the axis, none right of it) oscillates or drifts for ever and settles nowhere.
  LoopStability stability = LoopStability::Unstable;
  // The value the response settles at, K·N(0)/(D(0) + K·N(0)); none unless stable.
  std::optional<double> finalValue;
  double initialValue = 0.0;       // y(0)
  std::optional<double> riseTime;  // from 10 % to 90 % of the change, seconds
  // The largest excursion (in the change's direction) and its time; none for an unstable
  // loop, whose response has no largest value. A response that never overshoots has it at
  // the end of the measured stretch, within 0.01 % of the change.
  std::optional<double> peak;
  std::optional<double> peakTime;
  std::optional<double> overshoot;   // per cent of the change beyond the final value, 0 if none
  std::optional<double> undershoot;  // per cent of the change the response first goes the
                                     // wrong way from y(0), 0 if none
  // The smallest and largest value once the response has risen (reached 90 % of the
  // change), over the measured stretch.
  std::optional<double> settlingMin;
  std::optional<double> settlingMax;
  // When it last leaves the settling band (a fraction of the change around the final
  // value); none for an unstable loop, or when a stable one has not settled within the
  // longest stretch allowed (some hundred million multiply-adds of the state).
  std::optional<double> settlingTime;
  double measuredUntil = 0.0;  // the end of the stretch the figures were read from, seconds
};

inline constexpr double DefaultSettlingBand = 0.02;

// How the metrics follow the response between the moments that decide them.
enum class ResponseFollowing {
  // Point by point, except where the loop's modes show that a long stretch changes no
  // figure: there the transition of the points it holds, raised to their count, crosses it
  // (ModalEnvelope). A lightly damped loop is then followed through its first swings and a
  // few hundred points about its last exit from the band instead of tens of thousands; the
  // settling time, located from a state reached by such a crossing, may differ from the
  // point-by-point one in its last digits (the other figures, and where the scan ends, do
  // not).
  SkippingQuietStretches,
  // Every point from t = 0 until the end, whatever the modes say.
  EveryPoint,
};

// The metrics of the step response of K·N/(D + K·N) from the monic working copies and a
// gain whose D + K·N keeps its leading term (ComputeStepResponse refuses the others);
// `poles` are the closed-loop poles (they decide stability and how closely the response
// is followed). `settlingBand` is the settling threshold as a fraction of the change (0.02
// for 2 %).
StepMetrics ComputeStepMetrics(
    const Polynomial& numerator, const Polynomial& denominator, double gain,
    std::span<const Complex> poles, double settlingBand = DefaultSettlingBand,
    ResponseFollowing following = ResponseFollowing::SkippingQuietStretches);

}  // namespace vireo
