#include "stability/damping_crossings.h"

#include <cmath>

#include "exact/root_location.h"
#include "stability/ray_conditions.h"

namespace vireo {

std::vector<DampingCrossing> DampingRatioCrossings(const Polynomial& numerator,
                                                   const Polynomial& denominator, double zeta,
                                                   const GainRange& range) {
  const RayConditions ray =
      ConditionsOnRay(ExactPolynomialOf(numerator), ExactPolynomialOf(denominator), -zeta);
  const double sine = std::sqrt(1.0 - zeta * zeta);
  std::vector<DampingCrossing> crossings;
  for (const GainOnRay& g : GainsOnRay(ray, false)) {
    if (!g.Within(range.min, range.max)) continue;
    const double r = g.Root().Nearest();
    crossings.push_back({g.Nearest(), {-zeta * r, sine * r}});
  }
  return crossings;
}

}  // namespace vireo
