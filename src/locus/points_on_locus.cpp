#include "locus/points_on_locus.h"

#include <algorithm>
#include <cmath>

namespace vireo {

namespace {

using Cx = std::complex<double>;

// p(s) at a complex s, by Horner's rule.
Cx ValueAt(const Polynomial& p, Cx s) {
  Cx value = 0.0;
  for (int i = 0; i < p.count; ++i) value = value * s + p.c[i];
  return value;
}

// How far from real a ratio may be and still count as real: rounding of polynomials up
// to order 20.
constexpr double kRealTolerance = 1e-9;

}  // namespace

GainAtPoint GainPuttingAPoleAt(const Polynomial& numerator, const Polynomial& denominator, Cx s) {
  GainAtPoint result;
  const Cx n = ValueAt(numerator, s);
  if (n == 0.0) {
    result.required = Cx(NAN, NAN);
    return result;
  }
  result.required = -ValueAt(denominator, s) / n;
  if (std::fabs(result.required.imag()) <= kRealTolerance * std::abs(result.required)) {
    result.gain = result.required.real() + 0.0;
  }
  return result;
}

}  // namespace vireo
