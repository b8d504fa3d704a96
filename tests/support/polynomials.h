#pragma once

#include <complex>
#include <cstddef>
#include <vector>

namespace vireo::test_support {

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
