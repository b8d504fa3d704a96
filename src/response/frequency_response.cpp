/*
 * Computes the closed-loop magnitude curve of one gain from its polynomials and poles. The poles
 * are first screened for a refusal and then give the frequency range; the closed-loop polynomial
 * is built next and evaluated along the imaginary axis at each grid frequency. Refusals come back
 * as a message in the result, while arithmetic faults are thrown, so a caller has to handle both.
 */
#include "response/frequency_response.h"
#include "exact/root_location.h"

#include <cmath>
#include <limits>
#include <utility>

#include "frequency/frequency_grid.h"
#include "frequency/imaginary_axis.h"
#include "locus/closed_loop.h"
#include "locus/locus_store.h"
#include "response/floating_point_fault.h"

namespace vireo {

std::optional<FrequencySpan> FrequencySpanOf(std::span<const Complex> poles) {
  FloatingPointGuard guard;
  FrequencySpan span;
  double rmin = 1e300;
  for (const Complex& pole : poles) {
    if (IsPoleAtInfinity(pole)) continue;
    const double r = std::hypot(pole.re, pole.im);
    if (r > span.rmax) span.rmax = r;
    if (r < rmin) rmin = r;
  }
  // rmax still 0 means no finite pole away from the origin was met, an empty list included.
  if (span.rmax == 0.0) return std::nullopt;
  // A pole at the origin would make the logarithm below infinite, so the largest magnitude stands
  // in. Magnitudes 0 and 5 give rmax 50 and rmin 0.5, hence 2 - (-1) = 3 decades, and a lowest
  // frequency of 50/2π/1000, about 0.008 Hz.
  if (rmin == 0.0) rmin = span.rmax;
  span.rmax *= 10.0;
  span.rmin = rmin / 10.0;
  const double decades = std::ceil(std::log10(span.rmax)) - std::floor(std::log10(span.rmin));
  // A span that does not fit the arithmetic (a magnitude beyond the double range) is a fault.
  guard.Check();
  // The logarithm of an infinity raises no flag, so the check above can pass; converting a
  // non-finite value to int would be undefined.
  if (!std::isfinite(decades)) throw FloatingPointFault("Invalid floating point operation");
  span.decades = static_cast<int>(decades);
  span.lowest = Hertz(span.rmax) / std::pow(10.0, span.decades);
  guard.Check();
  // Below the normal range a double has too few digits to space 2001 frequencies apart
  // (poles near 1e-320 give frequencies that repeat): the span underflows.
  if (span.lowest < std::numeric_limits<double>::min()) {
    throw FloatingPointFault("Floating point underflow");
  }
  return span;
}

UserError NoFrequencySpanError() {
  return UserError::Coded(
      9504,
      "There is no frequency range to plot: every closed-loop pole of this gain lies at the "
      "origin.\n\nTry changing the scrollbar slider position.");
}

std::optional<UserError> FrequencyResponseRefusal(std::span<const Complex> poles) {
  if (CountPolesAtInfinity(poles) == 0) return std::nullopt;
  return UserError::Coded(
      9505,
      "There is no frequency response to plot: at this gain the leading coefficient of "
      "D(s) + K·N(s) is 0, so a closed-loop pole lies at infinity and the magnitude grows "
      "without bound with the frequency.\n\nTry changing the scrollbar slider position.");
}

bool HasPoleOnOrRightOfTheAxis(const Polynomial& numerator, const Polynomial& denominator,
                               double gain) {
  return ClassifyClosedLoop(numerator, denominator, gain) != LoopStability::Stable;
}

UserError UnstableLoopWarning() {
  return {
      "The system is unstable. At least one pole resides on the imaginary axis or in the "
      "right-half plane.\n\nThe calculated frequency response is not valid for an unstable "
      "system.",
      "INVALID FREQUENCY RESPONSE"};
}

FrequencyResponseResult ComputeFrequencyResponse(const Polynomial& numerator,
                                                 const Polynomial& denominator, double gain,
                                                 std::span<const Complex> poles) {
  FloatingPointGuard guard;
  FrequencyResponseResult result;
  // Must precede the span, which skips poles at infinity and would still find a range from the
  // remaining ones.
  if (auto refusal = FrequencyResponseRefusal(poles)) {
    result.error = std::move(refusal);
    return result;
  }
  const std::optional<FrequencySpan> span = FrequencySpanOf(poles);
  if (!span) {
    result.error = NoFrequencySpanError();
    return result;
  }
  const ClosedLoop loop = BuildClosedLoop(numerator, denominator, gain);
  // The numerator goes in without the gain, which is handed to Decibels with each frequency; the
  // denominator has order + 1 coefficients.
  const RatioOnImaginaryAxis closedLoop(std::span(numerator.c).first(numerator.count),
                                        std::span(loop.a).first(loop.order + 1));
  result.response.hertz = FrequencyGrid(span->lowest, span->decades);
  result.response.decibels.reserve(result.response.hertz.size());
  for (const double f : result.response.hertz) {
    result.response.decibels.push_back(closedLoop.Decibels(gain, RadiansPerSecond(f)));
  }
  // One test covers the loop polynomial, the grid and every sample, since the flags stay raised
  // until lowered. A throw here discards the partly valid curve.
  guard.Check();
  return result;
}

}  // namespace vireo
