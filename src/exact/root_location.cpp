#include "exact/root_location.h"

#include <acb.h>
#include <arb_fmpz_poly.h>

#include <cmath>
#include <complex>
#include <span>

#include "exact/real_roots.h"
#include "exact/root_inclusion.h"
#include "exact/squarefree.h"
#include "roots/root_finder_rescale.h"

namespace vireo {

namespace {

bool ClearOfTheAxis(const InclusionDisc& disc) {
  return std::fabs(disc.centre.real()) > disc.radius;
}

// Where the roots cluster: each part of the union of the Weierstrass discs holds as many
// roots as it has discs, and a part whose every disc is clear of the axis on the same side
// holds them all on that side.
bool LocateByParts(const std::vector<InclusionDisc>& discs, RootLocation& location) {
  const std::size_t n = discs.size();
  std::vector<std::size_t> part(n);
  for (std::size_t i = 0; i < n; ++i) part[i] = i;
  const auto root = [&part](std::size_t i) {
    while (part[i] != i) i = part[i] = part[part[i]];
    return i;
  };
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const double distance = std::abs(discs[i].centre - discs[j].centre) * (1.0 - 0x1p-50);
      if (!(distance > (discs[i].radius + discs[j].radius) * (1.0 + 0x1p-50))) {
        part[root(i)] = root(j);
      }
    }
  }
  std::vector<int> side(n, 0);  // of each part: -1 left, +1 right, 0 none seen yet
  for (std::size_t i = 0; i < n; ++i) {
    if (!ClearOfTheAxis(discs[i])) return false;
    const int here = discs[i].centre.real() < 0.0 ? -1 : 1;
    int& whole = side[root(i)];
    if (whole != 0 && whole != here) return false;
    whole = here;
  }
  for (std::size_t i = 0; i < n; ++i) (side[root(i)] < 0 ? location.left : location.right) += 1;
  return true;
}

// The fast check: discs about the root finder's roots that are disjoint and each clear of the
// imaginary axis decide every root's side; where they overlap, parts of overlapping discs
// clear of the axis still do.
bool LocateQuickly(std::vector<double> rounded, RootLocation& location) {
  const auto guesses = RootFinderGuesses(rounded);
  if (!guesses) return false;
  if (const auto discs = IsolatingDiscs(rounded, *guesses)) {
    for (const InclusionDisc& disc : *discs) {
      if (!ClearOfTheAxis(disc)) return false;
      (disc.centre.real() < 0.0 ? location.left : location.right) += 1;
    }
    return true;
  }
  const auto discs = WeierstrassDiscs(rounded, *guesses);
  return discs && LocateByParts(*discs, location);
}

// The squarefree f's roots on the axis: jω for the real roots ω of gcd(Re f(jω), Im f(jω)).
int RootsOnAxis(const ExactPolynomial& f) {
  const PartsOnRay parts = SplitOnImaginaryAxis(f);
  const ExactPolynomial common = Gcd(parts.real, parts.imaginary);
  if (common.Degree() < 1) return 0;
  return CountDistinctRealRoots(common);
}

// The squarefree factor's roots off the axis, by side: the complex roots in ball arithmetic,
// refined until all but the `onAxis` ones that lie on the axis are clear of it.
void CountSides(const IntegerPolynomial& f, int onAxis, int& left, int& right) {
  const slong degree = fmpz_poly_degree(f.v);
  acb_ptr roots = _acb_vec_init(degree);
  for (slong precision = 64;; precision *= 2) {
    arb_fmpz_poly_complex_roots(roots, f.v, 0, precision);
    int l = 0, r = 0;
    for (slong i = 0; i < degree; ++i) {
      if (arb_is_negative(acb_realref(roots + i))) ++l;
      if (arb_is_positive(acb_realref(roots + i))) ++r;
    }
    if (l + r + onAxis == degree) {
      left = l;
      right = r;
      break;
    }
    if (precision > (1 << 14)) {
      _acb_vec_clear(roots, degree);
      throw CertificationFailure("the Side of the Imaginary Axis a Closed-loop Pole Lies On");
    }
  }
  _acb_vec_clear(roots, degree);
}

// Every root located on the squarefree factors, exactly.
RootLocation LocateExactly(const ExactPolynomial& p) {
  RootLocation location;
  for (const SquarefreeFactor& factor : SquarefreeFactors(p)) {
    const int onAxis = RootsOnAxis(factor.exact);
    int left = 0, right = 0;
    CountSides(factor.integer, onAxis, left, right);
    location.left += factor.multiplicity * left;
    location.right += factor.multiplicity * right;
    location.onAxis += factor.multiplicity * onAxis;
    if (onAxis > 0 && factor.multiplicity > 1) location.axisRootsSimple = false;
  }
  return location;
}

}  // namespace

RootLocation LocateRoots(const ExactPolynomial& p) {
  RootLocation location;
  if (p.Degree() < 1) return location;
  std::vector<double> rounded;
  if (p.ToDoubles(rounded) && LocateQuickly(std::move(rounded), location)) return location;
  return LocateExactly(p);
}

ExactPolynomial ExactPolynomialOf(const Polynomial& p) {
  return ExactPolynomial(std::span<const double>(p.c.data(), static_cast<std::size_t>(p.count)));
}

ExactPolynomial ExactClosedLoop(const Polynomial& numerator, const Polynomial& denominator,
                                double gain) {
  return ExactPolynomialOf(denominator) + ExactPolynomialOf(numerator).Times(gain);
}

LoopStability ClassifyPolynomial(const ExactPolynomial& characteristic, int expectedDegree) {
  if (characteristic.Degree() < expectedDegree) return LoopStability::Unstable;
  const RootLocation location = LocateRoots(characteristic);
  if (location.right > 0) return LoopStability::Unstable;
  if (location.onAxis == 0) return LoopStability::Stable;
  return location.axisRootsSimple ? LoopStability::Marginal : LoopStability::Unstable;
}

LoopStability ClassifyClosedLoop(const Polynomial& numerator, const Polynomial& denominator,
                                 double gain) {
  // The fast check on D + K·N rounded once per coefficient (a fused multiply-add), which is
  // within half a unit of each exact coefficient, where every one is a normal double.
  std::vector<double> rounded(static_cast<std::size_t>(denominator.count));
  const int offset = denominator.count - numerator.count;
  bool normal = true;
  for (int i = 0; i < denominator.count; ++i) {
    const double n = i >= offset ? numerator.c[static_cast<std::size_t>(i - offset)] : 0.0;
    const double c = std::fma(gain, n, denominator.c[static_cast<std::size_t>(i)]);
    rounded[static_cast<std::size_t>(i)] = c;
    if (!std::isfinite(c) || (c != 0.0 && std::fabs(c) < 0x1p-900)) normal = false;
  }
  RootLocation location;
  if (normal && rounded[0] != 0.0 && LocateQuickly(rounded, location)) {
    if (location.right > 0) return LoopStability::Unstable;
    return LoopStability::Stable;  // the fast check leaves no root on the axis
  }
  return ClassifyPolynomial(ExactClosedLoop(numerator, denominator, gain), denominator.Order());
}

}  // namespace vireo
