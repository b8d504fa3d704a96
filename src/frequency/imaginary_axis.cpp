#include "frequency/imaginary_axis.h"

#include <cmath>

#include "frequency/capped_decibels.h"

namespace vireo {

std::complex<double> ValueOnImaginaryAxis(std::span<const double> coefficients, double omega) {
  double re = 0.0;
  double im = 0.0;
  for (const double c : coefficients) {
    const double nextRe = c - im * omega;
    im = re * omega;
    re = nextRe;
  }
  return {re, im};
}

double RatioOnImaginaryAxis::Decibels(double gain, double omega) const {
  // The magnitudes by hypot, which neither overflows nor underflows on the way.
  return CappedDecibels(gain * std::abs(Numerator(omega)), std::abs(Denominator(omega)));
}

}  // namespace vireo
