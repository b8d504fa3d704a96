#pragma once

#include <complex>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "types/polynomial.h"

namespace vireo::test_support {

// A Polynomial from its coefficients, highest power first.
inline Polynomial Poly(std::initializer_list<double> coefficients) {
  Polynomial p;
  for (double c : coefficients) p.c[p.count++] = c;
  return p;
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

}  // namespace vireo::test_support
