#pragma once

#include <complex>
#include <vector>

#include "exact/exact_polynomial.h"

namespace vireo {

// One distinct root of an exact polynomial with its multiplicity: the doubles nearest its
// real and imaginary parts. A root on the imaginary axis has the real part exactly 0, a
// real root the imaginary part exactly 0.
struct DistinctComplexRoot {
  std::complex<double> point;
  int multiplicity = 1;
};

// Every distinct root of p (not zero), found on its squarefree factors in ball arithmetic and
// decided for every root: a part close to a tie between two doubles is told apart at the
// working precision of its ball, and an exact tie, which no ball decides, is rounded from
// the ball's midpoint once the precision budget is spent. Throws CertificationFailure only
// where the roots cannot be isolated within that budget.
std::vector<DistinctComplexRoot> DistinctRootsOf(const ExactPolynomial& p);

}  // namespace vireo
