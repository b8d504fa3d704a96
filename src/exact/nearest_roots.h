#pragma once

#include <vector>

#include "exact/complex_roots.h"
#include "exact/exact_polynomial.h"

namespace vireo {

// Every distinct root of p (not zero) with its multiplicity, each part the double nearest its
// exact value, as DistinctRootsOf gives them (a root on the imaginary axis has the real part
// exactly 0, a real root the imaginary part exactly 0), decided for every root: a part that
// lies within a few 2^-64 of its size from a tie between two doubles is told apart at the
// working precision of its ball, and an exact tie, which no ball decides, is rounded from
// the ball's midpoint once the precision budget is spent. Throws CertificationFailure only
// where the roots cannot be isolated within that budget.
std::vector<DistinctComplexRoot> NearestRootsOf(const ExactPolynomial& p);

}  // namespace vireo
