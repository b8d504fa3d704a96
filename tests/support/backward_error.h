#pragma once

#include <cmath>
#include <complex>
#include <vector>

namespace vireo::test_support {

// The normwise backward error of r as a root of the polynomial p (highest power first):
// |p(r)| / Σ|p_i|·|r|^(n-i), the smallest relative change of the coefficients that makes r
// an exact root. Evaluated in long double, so that the evaluation adds little; beyond the
// unit circle both sums are divided by r^n (evaluated in 1/r from the constant term up),
// which keeps r^20 of a root near 1e300 from overflowing even there. A factor s^m (m
// trailing zero coefficients) divides out of both sums and is left out, so that its powers
// of a root near the origin cannot underflow both sums to nothing; the origin itself is an
// exact root of such a polynomial.
inline long double BackwardError(std::vector<long double> p, std::complex<long double> r) {
  bool factorAtOrigin = false;
  while (p.size() > 1 && p.back() == 0.0L) {
    p.pop_back();
    factorAtOrigin = true;
  }
  if (r == 0.0L) return factorAtOrigin ? 0.0L : 1.0L;
  std::complex<long double> value = 0.0L;
  long double scale = 0.0L;
  if (std::abs(r) <= 1.0L) {
    const long double modulus = std::abs(r);
    for (long double a : p) {
      value = value * r + a;
      scale = scale * modulus + std::fabs(a);
    }
  } else {
    const std::complex<long double> w = 1.0L / r;
    const long double modulus = std::abs(w);
    for (auto a = p.rbegin(); a != p.rend(); ++a) {
      value = value * w + *a;
      scale = scale * modulus + std::fabs(*a);
    }
  }
  return std::abs(value) / scale;
}

}  // namespace vireo::test_support
