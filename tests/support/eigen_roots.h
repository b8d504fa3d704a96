#pragma once

// The closed-loop poles' references of their own, from Eigen's eigensolvers. Eigen is
// compiled once, in eigen_roots.cpp (the test library vireo_test_eigen), not in every test.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace vireo::test_support {

// The roots of a[0]·s^n + … + a[n] (a[0] != 0, n >= 1) as the eigenvalues of its companion
// matrix in long double: a path of its own, free of the program's root finder and of the
// exact layer, eleven bits finer than double. The matrix is balanced first (rows and
// columns scaled by powers of two until their norms agree), so that coefficients over
// many decades do not spoil the small roots.
std::vector<std::complex<long double>> EigenRoots(const std::vector<long double>& a);

// The roots of p[0]·s^n + … + p[n] (p[0] != 0, n >= 1) as the eigenvalues of its companion
// matrix in double, unbalanced (Eigen's general eigensolver): a second path of its own.
std::vector<std::complex<double>> CompanionEigenvalues(const std::vector<double>& p);

// The largest distance from a reference root to the delivered root matched with it, each
// delivered root matched once (nearest first): a set that puts two roots on one reference
// root leaves another reference root far from every free delivered root.
inline long double WorstMatch(const std::vector<std::complex<long double>>& reference,
                              std::vector<std::complex<double>> delivered) {
  long double worst = 0;
  std::vector<std::complex<long double>> left = reference;
  while (!left.empty() && !delivered.empty()) {
    // The closest pair of all goes first, so that a near miss cannot take another's match.
    std::size_t bestR = 0, bestD = 0;
    long double best = INFINITY;
    for (std::size_t r = 0; r < left.size(); ++r) {
      for (std::size_t d = 0; d < delivered.size(); ++d) {
        const long double distance =
            std::abs(left[r] - std::complex<long double>(delivered[d].real(), delivered[d].imag()));
        if (distance < best) {
          best = distance;
          bestR = r;
          bestD = d;
        }
      }
    }
    worst = std::max(worst, best);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(bestR));
    delivered.erase(delivered.begin() + static_cast<std::ptrdiff_t>(bestD));
  }
  return left.empty() && delivered.empty() ? worst : INFINITY;
}

}  // namespace vireo::test_support
