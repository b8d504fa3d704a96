/*
 * Differentiates the closed-loop equation implicitly at one point, so the caller must pass a pole
 * that already belongs to that gain.
 */
#include "locus/branch_tangent.h"

namespace vireo {

std::complex<double> BranchTangent(const RealPolynomial& numerator,
                                   const RealPolynomial& denominator, double gain,
                                   std::complex<double> pole) {
  return -Evaluate(numerator, pole) /
         (Evaluate(Derivative(denominator), pole) + gain * Evaluate(Derivative(numerator), pole));
}

}  // namespace vireo
