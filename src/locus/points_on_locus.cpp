#include "locus/points_on_locus.h"

#include <algorithm>
#include <cmath>

#include "locus/real_polynomial.h"

namespace vireo {

namespace {

using Cx = std::complex<double>;

// p(s) at a complex s, by Horner's rule.
Cx ValueAt(const Polynomial& p, Cx s) {
  Cx value = 0.0;
  for (int i = 0; i < p.count; ++i) value = value * s + p.c[i];
  return value;
}

// The coefficients of p(r·u) as a polynomial in r, highest power first: c_k·u^(n-k).
std::vector<Cx> AlongRay(const Polynomial& p, Cx u) {
  std::vector<Cx> out(static_cast<std::size_t>(p.count));
  Cx power = 1.0;
  for (int i = p.count - 1; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = p.c[i] * power;
    power *= u;
  }
  return out;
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

std::vector<DampingCrossing> DampingRatioCrossings(const Polynomial& numerator,
                                                   const Polynomial& denominator, double zeta) {
  const Cx u(-zeta, std::sqrt(std::max(0.0, 1.0 - zeta * zeta)));
  const std::vector<Cx> d = AlongRay(denominator, u);
  const std::vector<Cx> n = AlongRay(numerator, u);
  // Im[D(r·u)·conj N(r·u)]: the product's coefficients, highest power first.
  RealPolynomial condition(d.size() + n.size() - 1, 0.0);
  for (std::size_t i = 0; i < d.size(); ++i) {
    for (std::size_t j = 0; j < n.size(); ++j) condition[i + j] += (d[i] * std::conj(n[j])).imag();
  }
  DropLeadingZeros(condition);
  std::vector<DampingCrossing> crossings;
  if (condition.size() < 2) return crossings;
  for (double r : RealRoots(condition)) {
    if (!(r > 0.0)) continue;
    const GainAtPoint at = GainPuttingAPoleAt(numerator, denominator, r * u);
    if (at.gain) crossings.push_back({*at.gain, r * u});
  }
  return crossings;
}

}  // namespace vireo
