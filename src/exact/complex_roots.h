#pragma once

#include <complex>
#include <vector>

#include "exact/exact_polynomial.h"
#include "exact/root_inclusion.h"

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

// A disc certified to hold one distinct root of p (not zero), for every distinct root: the
// balls of the root isolation at `bits` of working precision (or more, where the isolation
// needs it), widened by the rounding of their centres to doubles. Cheaper than the nearest
// doubles, for questions a small disc decides (which side of a line or circle a root lies).
std::vector<InclusionDisc> RootDiscsOf(const ExactPolynomial& p, long bits);

}  // namespace vireo
