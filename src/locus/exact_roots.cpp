#include "locus/exact_roots.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <span>
#include <vector>

#include "exact/complex_roots.h"
#include "exact/real_roots.h"
#include "roots/root_finder_rescale.h"

namespace vireo {

namespace {

// The isolation in ball arithmetic works on the integer polynomial of p's coefficients over
// their common denominator. Coefficients spread from the subnormals to the top of the
// doubles make those integers some 2,000 bits long, and the isolation of an order-20
// polynomial of them took minutes; within this size it takes milliseconds.
constexpr long MaxCertifiedBits = 1100;

}  // namespace

bool RoundedExactRoots(const ExactPolynomial& p, int degree, double* re, double* im) {
  if (degree < 1 || p.Degree() != degree) return false;
  if (p.SizeInBits() > MaxCertifiedBits) return false;
  std::vector<DistinctComplexRoot> distinct;
  try {
    distinct = DistinctRootsOf(p);
  } catch (const CertificationFailure&) {
    return false;
  }
  std::vector<double> x;
  std::vector<double> y;
  const auto add = [&x, &y](double real, double imaginary, int times) {
    for (int i = 0; i < times; ++i) {
      x.push_back(real);
      y.push_back(imaginary);
    }
  };
  // The roots at the origin first, as the root finder puts them.
  for (const DistinctComplexRoot& r : distinct) {
    if (r.point == 0.0) add(0.0, 0.0, r.multiplicity);
  }
  for (const DistinctComplexRoot& r : distinct) {
    const double real = r.point.real();
    const double imaginary = r.point.imag();
    if (!std::isfinite(real) || !std::isfinite(imaginary)) return false;
    if (r.point == 0.0 || imaginary < 0.0) continue;  // the conjugate comes with its pair
    if (imaginary == 0.0) {
      add(real, 0.0, r.multiplicity);
      continue;
    }
    for (int i = 0; i < r.multiplicity; ++i) {
      add(real, imaginary, 1);
      add(real, -imaginary, 1);
    }
  }
  if (static_cast<int>(x.size()) != degree) return false;
  std::copy(x.begin(), x.end(), re);
  std::copy(y.begin(), y.end(), im);
  return true;
}

namespace {

// Whether the largest root modulus of a (degree n, a[0] != 0) exceeds the largest double for
// certain. The k-th elementary symmetric function of the roots is a[k] / a[0], a sum of
// C(n, k) products of k roots: some root has at least the modulus (|a[k] / a[0]| / C(n, k))^(1/k).
// In logarithms, so that nothing overflows.
bool RootBeyondTheDoubles(const long double* a, int n) {
  const long double leading = std::log2(std::fabs(a[0]));
  long double binomial = 1;
  for (int k = 1; k <= n; ++k) {
    binomial = binomial * (n - k + 1) / k;
    if (a[k] == 0) continue;
    const long double bound = (std::log2(std::fabs(a[k])) - leading - std::log2(binomial)) / k;
    if (bound > DBL_MAX_EXP) return true;
  }
  return false;
}

}  // namespace

bool ExactRootsPassingChecks(const ExactPolynomial& p, const long double* given, int degree,
                             double* re, double* im) {
  if (degree < 1 || given[0] == 0 || RootBeyondTheDoubles(given, degree)) return false;
  std::vector<double> x(static_cast<std::size_t>(degree));
  std::vector<double> y(x.size());
  if (!RoundedExactRoots(p, degree, x.data(), y.data()) ||
      !RootsPassChecks(given, degree, x.data(), y.data())) {
    return false;
  }
  std::copy(x.begin(), x.end(), re);
  std::copy(y.begin(), y.end(), im);
  return true;
}

FoundRoots FindAllRootsOrExactly(const double* coefficients, int degree, double* realParts,
                                 double* imagParts) {
  const FoundRoots found = FindAllPolynomialRoots(coefficients, degree, realParts, imagParts);
  if (found.zeroLeadingCoefficient || found.count == degree) return found;
  const std::span<const double> given(coefficients, static_cast<std::size_t>(degree) + 1);
  const std::vector<long double> wide(given.begin(), given.end());
  if (!ExactRootsPassingChecks(ExactPolynomial(given), wide.data(), degree, realParts, imagParts)) {
    return found;
  }
  return {.count = degree};
}

}  // namespace vireo
