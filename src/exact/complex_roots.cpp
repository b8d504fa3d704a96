#include "exact/complex_roots.h"

#include <acb.h>
#include <arb_fmpz_poly.h>

#include <cmath>
#include <limits>

#include "exact/arb_values.h"
#include "exact/real_roots.h"
#include "exact/squarefree.h"

namespace vireo {

namespace {

// Bits of the first isolation, and the budget after which a part still undecided is a tie.
constexpr slong kFirstPrecision = 64;
constexpr slong kLastPrecision = 1 << 14;

// The double that every point of the ball rounds to, if there is one. The ends are taken
// exactly: rounded outward to a fixed precision first, they would straddle a tie that the
// ball itself clears.
bool NearestDoubleOfBall(const arb_t x, double& value) {
  ArfValue low, high;
  arb_get_lbound_arf(low.v, x, ARF_PREC_EXACT);
  arb_get_ubound_arf(high.v, x, ARF_PREC_EXACT);
  value = arf_get_d(low.v, ARF_RND_NEAR);
  return value == arf_get_d(high.v, ARF_RND_NEAR);
}

// The roots of one squarefree factor. Its roots on the imaginary axis are jω for the real
// roots ω of gcd(Re f(jω), Im f(jω)): their real parts are exactly 0, which no ball decides.
void AddRootsOf(const SquarefreeFactor& factor, std::vector<DistinctComplexRoot>& roots) {
  const PartsOnRay parts = SplitOnImaginaryAxis(factor.exact);
  const ExactPolynomial onAxis = Gcd(parts.real, parts.imaginary);
  int axisRoots = 0;
  if (onAxis.Degree() >= 1) {
    for (const RealRoot& w : RealRootsOf(onAxis)) {
      roots.push_back({{0.0, w.Nearest()}, factor.multiplicity});
      ++axisRoots;
    }
  }
  const slong degree = fmpz_poly_degree(factor.integer.v);
  const int offAxis = static_cast<int>(degree) - axisRoots;
  if (offAxis == 0) return;
  acb_ptr found = _acb_vec_init(degree);
  for (slong precision = kFirstPrecision;; precision *= 2) {
    arb_fmpz_poly_complex_roots(found, factor.integer.v, 0, precision);
    const bool lastTry = precision > kLastPrecision;
    std::vector<DistinctComplexRoot> these;
    bool decided = true;
    for (slong i = 0; i < degree && decided; ++i) {
      const arb_struct* re = acb_realref(found + i);
      const arb_struct* im = acb_imagref(found + i);
      // The axis roots are those whose real part stays about 0; they are listed above.
      if (arb_contains_zero(re)) continue;
      double x = 0.0, y = 0.0;
      const bool partsDecided = NearestDoubleOfBall(re, x) && NearestDoubleOfBall(im, y);
      if (!partsDecided && lastTry) {
        // A tie: either neighbour is as near; the midpoint picks one.
        x = arf_get_d(arb_midref(re), ARF_RND_NEAR);
        y = arf_get_d(arb_midref(im), ARF_RND_NEAR);
      }
      decided = partsDecided || lastTry;
      these.push_back({{x + 0.0, y + 0.0}, factor.multiplicity});
    }
    if (decided && static_cast<int>(these.size()) == offAxis) {
      roots.insert(roots.end(), these.begin(), these.end());
      break;
    }
    if (lastTry) {
      _acb_vec_clear(found, degree);
      throw CertificationFailure("the Roots of a Polynomial");
    }
  }
  _acb_vec_clear(found, degree);
}

}  // namespace

std::vector<DistinctComplexRoot> DistinctRootsOf(const ExactPolynomial& p) {
  std::vector<DistinctComplexRoot> roots;
  for (const SquarefreeFactor& factor : SquarefreeFactors(p)) AddRootsOf(factor, roots);
  return roots;
}

std::vector<InclusionDisc> RootDiscsOf(const ExactPolynomial& p, long bits) {
  std::vector<InclusionDisc> discs;
  for (const SquarefreeFactor& factor : SquarefreeFactors(p)) {
    const slong degree = fmpz_poly_degree(factor.integer.v);
    acb_ptr found = _acb_vec_init(degree);
    arb_fmpz_poly_complex_roots(found, factor.integer.v, 0, bits);
    for (slong i = 0; i < degree; ++i) {
      const arb_struct* re = acb_realref(found + i);
      const arb_struct* im = acb_imagref(found + i);
      const std::complex<double> centre(arf_get_d(arb_midref(re), ARF_RND_NEAR),
                                        arf_get_d(arb_midref(im), ARF_RND_NEAR));
      const double rounding = std::numeric_limits<double>::epsilon() *
                              (std::fabs(centre.real()) + std::fabs(centre.imag()));
      discs.push_back({centre, mag_get_d(arb_radref(re)) + mag_get_d(arb_radref(im)) + rounding});
    }
    _acb_vec_clear(found, degree);
  }
  return discs;
}

}  // namespace vireo
