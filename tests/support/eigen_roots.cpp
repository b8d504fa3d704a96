/*
 * Finds a polynomial's roots as eigenvalues of its companion matrix, built with negated,
 * normalised coefficients in the first row and ones below the diagonal.
 */
#include "support/eigen_roots.h"

#include <Eigen/Dense>

namespace vireo::test_support {

std::vector<std::complex<long double>> EigenRoots(const std::vector<long double>& a) {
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
      // With row 0 the second loop below would never end; column is 0 when, say, the constant term
      // is.
      if (row == 0 || column == 0) continue;
      long double f = 1;
      const long double sum = row + column;
      // Row 16 and column 1 become 4 and 4 with f = 4; 8 is below 0.95·17, so the scaling is
      // applied.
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
        // Dividing the row and multiplying the column by the same f is a similarity transform, so
        // the eigenvalues stay.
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

std::vector<std::complex<double>> CompanionEigenvalues(const std::vector<double>& p) {
  const int order = static_cast<int>(p.size()) - 1;
  Eigen::MatrixXd companion = Eigen::MatrixXd::Zero(order, order);
  // For {1, 3, 2} the first row is -3, -2, with eigenvalues -1 and -2.
  for (int j = 0; j < order; ++j) companion(0, j) = -p[j + 1] / p[0];
  for (int i = 1; i < order; ++i) companion(i, i - 1) = 1.0;
  const Eigen::VectorXcd values = companion.eigenvalues();
  return {values.data(), values.data() + values.size()};
}

}  // namespace vireo::test_support
