#pragma once

#include <Eigen/Dense>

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
inline std::vector<std::complex<long double>> EigenRoots(const std::vector<long double>& a) {
  using Matrix = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;
  const int n = static_cast<int>(a.size()) - 1;
  Matrix c = Matrix::Zero(n, n);
  for (int j = 0; j < n; ++j) c(0, j) = -a[j + 1] / a[0];
  for (int i = 1; i < n; ++i) c(i, i - 1) = 1;
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < n; ++i) {
      long double row = 0, column = 0;
      for (int j = 0; j < n; ++j) {
        if (j == i) continue;
        row += std::fabs(c(i, j));
        column += std::fabs(c(j, i));
      }
      if (row == 0 || column == 0) continue;
      long double f = 1;
      const long double sum = row + column;
      while (column < row / 2) {
        column *= 2;
        row /= 2;
        f *= 2;
      }
      while (column >= row * 2) {
        column /= 2;
        row *= 2;
        f /= 2;
      }
      if ((row + column) < 0.95L * sum) {
        changed = true;
        c.row(i) /= f;
        c.col(i) *= f;
      }
    }
  }
  Eigen::EigenSolver<Matrix> solver(c, false);
  std::vector<std::complex<long double>> roots;
  for (int i = 0; i < n; ++i) roots.push_back(solver.eigenvalues()[i]);
  return roots;
}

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
