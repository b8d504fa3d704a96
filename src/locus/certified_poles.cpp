/*
 * Finds the closed-loop poles in floating point first, then replaces them with exactly derived
 * ones where it can. The first result is error report, size gate and fallback in one, so it has to
 * come before the exact polynomial is formed.
 */
#include "locus/certified_poles.h"

#include <array>
#include <cmath>

#include "exact/exact_polynomial.h"
#include "exact/root_location.h"
#include "locus/exact_roots.h"
#include "locus/locus_store.h"

namespace vireo {

namespace {

// Ball arithmetic over roots of wildly different sizes takes seconds; the root finder's
// poles tell where that is so before it is tried.
constexpr double LargestCertifiedMagnitude = 1e150;

bool WithinCertifiedSizes(const ClosedLoopPoles& found) {
  for (const Complex& pole : found.poles) {
    if (IsPoleAtInfinity(pole)) continue;
    // Negated so that a NaN magnitude also counts as too large.
    if (!(std::hypot(pole.re, pole.im) < LargestCertifiedMagnitude)) return false;
  }
  return true;
}

}  // namespace

ClosedLoopPoles CertifiedClosedLoopPolesAt(const Polynomial& numerator,
                                           const Polynomial& denominator, double gain) {
  ClosedLoopPoles found = ClosedLoopPolesAt(numerator, denominator, gain);
  if (found.error || !WithinCertifiedSizes(found)) return found;
  const ExactPolynomial p = ExactClosedLoop(numerator, denominator, gain);
  const int degree = p.Degree();
  const int order = denominator.count - 1;
  std::array<double, PolynomialCapacity> re{};
  std::array<double, PolynomialCapacity> im{};
  if (degree < 1 || !RoundedExactRoots(p, degree, re.data(), im.data())) return found;
  ClosedLoopPoles certified;
  for (int j = 0; j < degree; ++j) certified.poles.push_back({re[j], im[j]});
  // Keeps one entry per order: with order 3 and an exact degree of 2, two finite poles are
  // followed by one at infinity.
  for (int j = degree; j < order; ++j) certified.poles.push_back(PoleAtInfinity);
  return certified;
}

}  // namespace vireo
