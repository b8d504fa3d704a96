/*
 * Samples the open loop's magnitude and phase over a frequency span taken from the closed-loop
 * poles. Without a span it returns a refusal and no samples. Otherwise each grid frequency gets
 * its decibels from the coefficients and its phase from the root angles.
 */
#include "bode/bode_response.h"

#include <algorithm>

#include "bode/angle_sum.h"
#include "frequency/frequency_grid.h"
#include "frequency/imaginary_axis.h"
#include "response/frequency_response.h"

namespace vireo {

BodeResult ComputeBodeResponse(const BodeInput& in) {
  BodeResult result;
  const std::optional<FrequencySpan> span = FrequencySpanOf(in.closedLoopPoles);
  if (!span) {
    result.refusal = NoFrequencySpanError();
    return result;
  }

  BodeResponse& r = result.response;
  r.frequency = FrequencyGrid(span->lowest, span->decades);
  r.magnitude.resize(r.frequency.size());
  r.phase.resize(r.frequency.size());

  const RatioOnImaginaryAxis loop(std::span(in.numerator.c).first(in.numerator.count),
                                  std::span(in.denominator.c).first(in.denominator.count));
  const double inversion = in.summingJunctionInversion ? 180.0 : 0.0;
  // A single coefficient has no roots, so the zeros are not read at all.
  const bool constantNumerator = in.numerator.count < 2;
  for (std::size_t k = 0; k < r.frequency.size(); ++k) {
    const double omega = RadiansPerSecond(r.frequency[k]);
    const double numeratorAngle = constantNumerator ? 0.0 : VectorAngleSum(in.zeros, omega);
    const double denominatorAngle = VectorAngleSum(in.openLoopPoles, omega);
    r.magnitude[k] = loop.Decibels(in.gain, omega);
    r.phase[k] = numeratorAngle - denominatorAngle + inversion + in.phaseOffset;
  }
  return result;
}

// Checking gives max(0 - 180, -180) = -180; the lower bound stops a repeated check from reaching
// -360.
int ToggledBodePhaseOffset(int offset, bool wasChecked) {
  if (wasChecked) return 0;
  return std::max(offset - 180, -180);
}

}  // namespace vireo
