#pragma once

#include <optional>

#include "response/continuous_step.h"

namespace vireo {

// The response between two neighbouring samples: where the stretch starts (its time and the
// state there), how long it is, and the output and its slope at both ends. The samples are
// close enough that a cubic through the ends, with their slopes, tells what happens between
// them (whether the response turns, roughly where and how far); every figure taken from a
// stretch is then located on the exact response.
struct StepStretch {
  double start = 0.0;
  double length = 0.0;
  StepState state{};  // at `start`
  double y0 = 0.0;    // output and slope at the start
  double d0 = 0.0;
  double y1 = 0.0;  // and at the end
  double d1 = 0.0;

  double End() const { return start + length; }
  // The cubic's value the time `tau` after the start.
  double Estimate(double tau) const;
  // Where the response turns inside the stretch (its slope changes sign between the ends),
  // estimated from the cubic: the time after the start. None when it does not turn.
  std::optional<double> TurningEstimate() const;
  // Whether the turn is a maximum (the slope goes from positive to negative).
  bool TurnsDown() const { return d0 > 0.0; }
};

// A moment of the exact response: its time (absolute) and output there.
struct ResponseMoment {
  double time = 0.0;
  double value = 0.0;
};

// The turning point of a stretch that turns, located on the exact response (the zero of y').
ResponseMoment ExactTurningPoint(const ContinuousStep& y, const StepStretch& stretch);

// The time (absolute) the exact response passes `level` between `from` and `to` (times after
// the stretch's start), where y − level changes sign; `belowAtFrom` tells the sign at `from`.
double ExactCrossing(const ContinuousStep& y, const StepStretch& stretch, double level, double from,
                     double to, bool belowAtFrom);

}  // namespace vireo
