#pragma once

#include <complex>

#include "locus/real_polynomial.h"

namespace vireo {

// The tangent of the branch of D(s) + K·N(s) = 0 through its pole p at gain K: from
// D'(p)·dp + N(p)·dK + K·N'(p)·dp = 0, dp/dK = -N(p)/(D'(p) + K·N'(p)). Infinite or not a
// number where branches meet (a multiple pole).
std::complex<double> BranchTangent(const RealPolynomial& numerator,
                                   const RealPolynomial& denominator, double gain,
                                   std::complex<double> pole);

}  // namespace vireo
