#include "roots/root_set_check.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

namespace vireo {

namespace {

// Why the doubles nearest the exact roots pass. Let A be the exact polynomial, ρ_j its roots,
// a its coefficients rounded to double (|a_k - A_k| <= u·|A_k|, u = 2^-53; a = A where A is
// held exactly), and r_j the doubles nearest the real and imaginary parts of ρ_j, so that
// r_j = ρ_j·(1 + δ_j) with |δ_j| <= u. Coefficient k of Π(s - r_j) is (-1)^k·e_k(r), e_k
// the elementary symmetric function, and
//   e_k(r) - e_k(ρ) = Σ over k-sets S of Π_S ρ_j · (Π_S (1 + δ_j) - 1),
// each bracket at most (1 + u)^k - 1 ≈ k·u in modulus, so |e_k(r) - e_k(ρ)| <= k·u·e_k(|ρ|)
// to first order, and e_k(|ρ|) is P_k, coefficient k of P = Π(s + |r_j|), to first order.
// a_k / a_0 differs from A_k / A_0 = (-1)^k·e_k(ρ) by at most 2u·|e_k(ρ)| <= 2u·P_k. So the
// rebuild errs by at most (k + 2)·u·P_k <= (n + 2)·u·P_k, within the bound's 8(n + 1) units.
// (Roots whose parts are subnormal doubles carry an absolute error of 2^-1075 instead; their
// share of any P_k that matters is nil.)
//
// The published iteration's roots of a well-conditioned polynomial are as good as that; a
// set in which two roots share one root of a and another is left out misses some
// coefficient by the size of the cluster's spacing, orders of magnitude more.

// The rebuild in double errs by at most about 2.5 rounding units per root in every
// coefficient, relative to P (two roundings in each step of a real root's factor, five in
// each step of a pair's, two more in |r|² = x² + y²), and P itself by as much; with the
// quotient a_k / a_0 and the difference, 3n + 8 units cover every rounding of the double
// form. A set that the double form proves within the bound, net of that, passes; any other
// is decided in long double, whose rounding (2^-64) is far below the room the bound leaves
// above the n + 2 units that sound roots need.
constexpr double DoubleRebuildUnits(int n) {
  return 3.0 * n + 8.0;
}

// The double form is used where every product of up to n moduli, and every a_k / a_0, is a
// normal double: then each rounding is relative.
constexpr int kLargestDoubleExponent = 1000;
// Beyond this product of moduli the long double range (2^16383) could be left, which would
// raise the overflow flag that the response commands watch.
constexpr int kLargestProductExponent = 16000;

// Room for the polynomials of the program (degree up to 20) and the conditions built from
// them (products of two, degree up to 40) without a heap allocation at every gain step.
constexpr int kDegreeOnStack = 48;

// q ← q·(s² + u·s + v) and p ← p·(s² + w·s + v), or q ← q·(s + x) and p ← p·(s + y), over
// the first degree + 1 coefficients, highest power first: the rebuild and its bound side by
// side.
template <typename Real>
void MultiplyByQuadratics(Real* q, Real* p, int degree, Real u, Real w, Real v) {
  q[degree + 1] = q[degree + 2] = 0;
  p[degree + 1] = p[degree + 2] = 0;
  for (int k = degree + 2; k >= 2; --k) {
    q[k] += u * q[k - 1] + v * q[k - 2];
    p[k] += w * p[k - 1] + v * p[k - 2];
  }
  q[1] += u * q[0];
  p[1] += w * p[0];
}

template <typename Real>
void MultiplyByLinears(Real* q, Real* p, int degree, Real x, Real y) {
  q[degree + 1] = 0;
  p[degree + 1] = 0;
  for (int k = degree + 1; k >= 1; --k) {
    q[k] += x * q[k - 1];
    p[k] += y * p[k - 1];
  }
}

// Rebuilds Π(s - r_j) and P in Real and tells whether every coefficient k passes
//   |q_k - a_k / a_0| + rounding·u·(P_k + |a_k / a_0|) <= allowed·u·P_k.
// False as well for a complex root without its conjugate beside it, which no real
// polynomial's root set has.
template <typename Real, typename Coefficient>
bool WithinBound(const Coefficient* a, int n, const double* re, const double* im, Real* work,
                 double allowed, double rounding) {
  Real* monic = work;         // a / a[0]
  Real* q = monic + (n + 3);  // Π(s - r_j)
  Real* p = q + (n + 3);      // Π(s + |r_j|)
  for (int k = 0; k <= n; ++k) monic[k] = static_cast<Real>(a[k]) / static_cast<Real>(a[0]);
  q[0] = 1;
  p[0] = 1;
  int degree = 0;
  for (int j = 0; j < n; ++j) {
    const Real x = re[j];
    if (im[j] == 0.0) {
      MultiplyByLinears<Real>(q, p, degree, -x, std::fabs(x));
      ++degree;
      continue;
    }
    if (j + 1 >= n || re[j + 1] != re[j] || im[j + 1] != -im[j]) return false;
    const Real y = im[j];
    const Real squared = x * x + y * y;
    MultiplyByQuadratics<Real>(q, p, degree, -2 * x, 2 * std::sqrt(squared), squared);
    degree += 2;
    ++j;
  }
  const Real unit = 0x1p-53L;
  for (int k = 1; k <= n; ++k) {
    const Real difference = std::fabs(q[k] - monic[k]);
    const Real roundings = rounding * unit * (p[k] + std::fabs(monic[k]));
    if (!(difference + roundings <= allowed * unit * p[k])) return false;
  }
  return true;
}

// Whether the double form may be used: no a_k / a_0 and no product of moduli leaves the
// normal doubles.
template <typename Coefficient>
bool FitsDouble(const Coefficient* a, int n, int smallestExponent, int largestExponent) {
  if constexpr (!std::is_same_v<Coefficient, double>) {
    return false;
  } else {
    if (static_cast<long>(n) * (largestExponent + 1) > kLargestDoubleExponent ||
        static_cast<long>(n) * (smallestExponent - 1) < -kLargestDoubleExponent) {
      return false;
    }
    const int lead = std::ilogb(a[0]);
    for (int k = 1; k <= n; ++k) {
      if (a[k] != 0.0 && std::abs(std::ilogb(a[k]) - lead) > kLargestDoubleExponent) return false;
    }
    return true;
  }
}

template <typename Coefficient>
bool Rebuilds(const Coefficient* a, int n, const double* re, const double* im) {
  if (n < 1 || a[0] == 0) return true;
  int largestExponent = 0;
  int smallestExponent = 0;
  for (int j = 0; j < n; ++j) {
    const double modulus = std::max(std::fabs(re[j]), std::fabs(im[j]));
    if (!std::isfinite(modulus)) return false;
    if (modulus == 0.0) continue;
    // The modulus lies below 2^(ilogb + 2) (√2 times the larger part) and above 2^ilogb.
    largestExponent = std::max(largestExponent, std::ilogb(modulus) + 2);
    smallestExponent = std::min(smallestExponent, std::ilogb(modulus));
  }
  // Products of up to n moduli, and at most 2^n of them in a sum.
  if (static_cast<long>(n) * (largestExponent + 1) > kLargestProductExponent) return true;

  const double allowed = RootSetRoundingUnits(n);
  const std::size_t size = 3 * (static_cast<std::size_t>(n) + 3);
  const bool onStack = n <= kDegreeOnStack;
  if (FitsDouble(a, n, smallestExponent, largestExponent)) {
    double stack[3 * (kDegreeOnStack + 3)];
    std::vector<double> heap(onStack ? 0 : size);
    if (WithinBound<double>(a, n, re, im, onStack ? stack : heap.data(), allowed,
                            DoubleRebuildUnits(n))) {
      return true;
    }
  }
  using Wide = long double;
  // A ratio a_k / a_0 beyond long double's range (only an exact form in long double can
  // have one) is not checked.
  for (int k = 1; k <= n; ++k) {
    if (a[k] != 0 && std::abs(std::ilogb(a[k]) - std::ilogb(a[0])) > kLargestProductExponent) {
      return true;
    }
  }
  Wide stack[3 * (kDegreeOnStack + 3)];
  std::vector<Wide> heap(onStack ? 0 : size);
  return WithinBound<Wide>(a, n, re, im, onStack ? stack : heap.data(), allowed, 0.0);
}

}  // namespace

bool RootSetRebuildsPolynomial(const double* a, int n, const double* re, const double* im) {
  return Rebuilds(a, n, re, im);
}

bool RootSetRebuildsPolynomial(const long double* a, int n, const double* re, const double* im) {
  return Rebuilds(a, n, re, im);
}

}  // namespace vireo
