#include "stability/damping_crossings.h"

#include <cmath>

#include "exact/arb_values.h"
#include "exact/root_location.h"
#include "stability/ray_conditions.h"

namespace vireo {

std::vector<DampingCrossing> DampingRatioCrossings(const Polynomial& numerator,
                                                   const Polynomial& denominator, double zeta,
                                                   const GainRange& range) {
  const RayConditions ray =
      ConditionsOnRay(ExactPolynomialOf(numerator), ExactPolynomialOf(denominator), -zeta);
  std::vector<DampingCrossing> crossings;
  for (const GainOnRay& g : GainsOnRay(ray, false)) {
    if (!g.Within(range.min, range.max)) continue;
    const RealRoot& r = g.Root();
    // s = r·(-ζ + j√(1 - ζ²)), each part the double nearest its exact value (r > 0).
    const double re =
        zeta == 0.0 ? 0.0 : r.NearestOf([zeta](arb_ptr out, arb_srcptr x, slong precision) {
          ArbValue factor;
          arb_set_d(factor.v, -zeta);
          arb_mul(out, x, factor.v, precision);
        });
    const double im = r.NearestOf([zeta](arb_ptr out, arb_srcptr x, slong precision) {
      ArbValue sine;
      arb_set_d(sine.v, zeta);
      arb_mul(sine.v, sine.v, sine.v, precision);
      arb_sub_si(sine.v, sine.v, 1, precision);
      arb_neg(sine.v, sine.v);
      arb_sqrt(sine.v, sine.v, precision);
      arb_mul(out, x, sine.v, precision);
    });
    crossings.push_back({g.Nearest(), {re, im}, r.Nearest(), r.NearestHertz()});
  }
  return crossings;
}

}  // namespace vireo
