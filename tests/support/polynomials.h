#pragma once

#include <cmath>
#include <complex>
#include <cstddef>
#include <initializer_list>
#include <random>
#include <vector>

#include "types/polynomial.h"

namespace vireo::test_support {

// A Polynomial from its coefficients, highest power first.
inline Polynomial Poly(std::initializer_list<double> coefficients) {
  Polynomial p;
  for (double c : coefficients) p.c[p.count++] = c;
  return p;
}

// The closed loop D + K·N in long double, highest power first, N aligned to the constant
// term of D: the reference the sweep's roots are judged against. Each coefficient is
// rounded once (a fused multiply-add), since where D_i and K·N_i cancel a rounded product
// would count many times over in their difference.
inline std::vector<long double> ExactClosedLoop(const Polynomial& n, const Polynomial& d,
                                                double gain) {
  std::vector<long double> loop(d.c.begin(), d.c.begin() + d.count);
  const int offset = d.count - n.count;
  for (int i = 0; i < n.count; ++i) {
    loop[offset + i] = std::fma(static_cast<long double>(gain), static_cast<long double>(n.c[i]),
                                loop[offset + i]);
  }
  return loop;
}

// Coefficients of the monic polynomial with the given roots (complex ones in conjugate
// pairs), highest power first.
inline std::vector<double> FromRoots(const std::vector<std::complex<double>>& roots) {
  std::vector<std::complex<double>> c{1.0};
  for (const auto& r : roots) {
    c.push_back(0.0);
    for (std::size_t i = c.size() - 1; i > 0; --i) c[i] -= r * c[i - 1];
  }
  std::vector<double> p;
  for (const auto& x : c) p.push_back(x.real());
  return p;
}

// Closed-loop-like polynomials: real roots and conjugate pairs with real parts in
// [-10, -0.1] and imaginary parts up to 10.
inline std::vector<double> RandomLeftHalfPlanePolynomial(std::mt19937_64& random, int degree) {
  std::uniform_real_distribution<double> realPart(-10.0, -0.1);
  std::uniform_real_distribution<double> imagPart(0.1, 10.0);
  std::vector<std::complex<double>> roots;
  while (static_cast<int>(roots.size()) < degree) {
    if (degree - static_cast<int>(roots.size()) >= 2 && random() % 2 == 0) {
      const std::complex<double> r(realPart(random), imagPart(random));
      roots.push_back(r);
      roots.push_back(std::conj(r));
    } else {
      roots.push_back(realPart(random));
    }
  }
  return FromRoots(roots);
}

}  // namespace vireo::test_support
