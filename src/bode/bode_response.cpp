#include "bode/bode_response.h"

#include "response/frequency_response.h"

#include <algorithm>
#include <cmath>

#include "bode/angle_sum.h"
#include "response/capped_decibels.h"

namespace vireo {

namespace {

// |P(jω)| from the coefficients: the term of power p adds to the real part for p mod 4 = 0,
// to the imaginary part for 1, and subtracts from them for 2 and 3, as j^p goes round.
// The powers are built up by multiplication, lowest first.
double MagnitudeAtImaginaryPoint(const Polynomial& p, double omega) {
  double re = 0.0;
  double im = 0.0;
  double power = 1.0;
  for (int j = p.count - 1, e = 0; j >= 0; --j, ++e) {
    const double term = p.c[static_cast<std::size_t>(j)] * power;
    switch (e % 4) {
      case 0:
        re += term;
        break;
      case 1:
        im += term;
        break;
      case 2:
        re -= term;
        break;
      default:
        im -= term;
        break;
    }
    power *= omega;
  }
  return std::sqrt(re * re + im * im);
}

}  // namespace

std::optional<BodeFrequencySpan> BodeSpan(std::span<const Complex> closedLoopPoles) {
  // The same span as the closed-loop frequency response's.
  const std::optional<FrequencySpan> span = FrequencySpanOf(closedLoopPoles);
  if (!span) return std::nullopt;
  return BodeFrequencySpan{span->lowest, span->decades};
}

BodeResult ComputeBodeResponse(const BodeInput& in) {
  BodeResult result;
  const std::optional<BodeFrequencySpan> span = BodeSpan(in.closedLoopPoles);
  if (!span) {
    result.refusal = NoFrequencySpanError();
    return result;
  }

  BodeResponse& r = result.response;
  r.frequency.resize(BodeSampleCount);
  r.magnitude.resize(BodeSampleCount);
  r.phase.resize(BodeSampleCount);

  const double twoPi = 8.0 * std::atan(1.0);
  const double inversion = in.summingJunctionInversion ? 180.0 : 0.0;
  const bool constantNumerator = in.numerator.count < 2;
  for (int k = 0; k <= BodeLastIndex; ++k) {
    const double f =
        span->lowest * std::pow(10.0, static_cast<double>(span->decades) * k / BodeLastIndex);
    const double omega = twoPi * f;

    double numerator = in.gain * in.numerator.c[0];
    double numeratorAngle = 0.0;
    if (!constantNumerator) {
      numerator = in.gain * MagnitudeAtImaginaryPoint(in.numerator, omega);
      numeratorAngle = VectorAngleSum(in.zeros, omega);
    }
    const double denominator = MagnitudeAtImaginaryPoint(in.denominator, omega);
    const double denominatorAngle = VectorAngleSum(in.openLoopPoles, omega);

    const auto index = static_cast<std::size_t>(k);
    r.frequency[index] = f;
    r.magnitude[index] = CappedDecibels(numerator, denominator);
    r.phase[index] = numeratorAngle - denominatorAngle + inversion + in.phaseOffset;
  }
  return result;
}

int ToggledBodePhaseOffset(int offset, bool wasChecked) {
  if (wasChecked) return 0;
  return std::max(offset - 180, -180);
}

}  // namespace vireo
