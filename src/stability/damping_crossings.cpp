/*
 * Finds damping-ray crossings by handing exact forms of both polynomials to the general ray
 * search.
 */
#include "stability/damping_crossings.h"

#include "exact/root_location.h"

namespace vireo {

std::vector<DampingCrossing> DampingRatioCrossings(const Polynomial& numerator,
                                                   const Polynomial& denominator, double zeta,
                                                   const GainRange& range) {
  // Only the points are kept, so a ray lying wholly on the locus gives an empty list, as does one
  // without crossings.
  return DampingRayCrossings(ExactPolynomialOf(numerator), ExactPolynomialOf(denominator), zeta,
                             range, false)
      .points;
}

}  // namespace vireo
