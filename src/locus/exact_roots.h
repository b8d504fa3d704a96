#pragma once

#include "exact/exact_polynomial.h"
#include "roots/root_finder.h"

namespace vireo {

// The last further try, where the polynomial's exact form is known (every double is an exact
// rational, and so is D + K·N formed exactly): its roots certified in ball arithmetic and
// each rounded to the nearest double, real and imaginary part alike. A real root has the
// imaginary part 0, a pair is an exact conjugate, a multiple root fills as many slots as its
// multiplicity. Such roots rebuild the polynomial within the rounding (root_set_check.cpp),
// so they pass where no try of the root finder's did: near multiple roots and in tight
// clusters, where the iteration's roots each pass on their own but the set is not the
// polynomial's.
//
// Writes `degree` roots into re and im in the root finder's form (the roots at the origin
// first, then each real root and each pair, the positive imaginary part first) and returns
// true; returns false with nothing written when p is not of that degree, a root lies beyond
// the doubles, the certification could not be completed, or p's coefficients spread over so
// many powers of two (more than 1,100 bits over their common denominator, from the
// subnormals to the top of the doubles) that the isolation would take minutes.
bool RoundedExactRoots(const ExactPolynomial& p, int degree, double* re, double* im);

// RoundedExactRoots of p, kept only where they pass the root finder's checks
// (RootsPassChecks) on `given`, p's coefficients as its tries saw them (highest power
// first, in long double, which holds D + K·N within one rounding). False, with nothing
// written, where they do not, or where a root of p lies beyond the doubles for certain:
// its coefficients bound the largest root from below, and the certification is not run
// for a root that no double can hold (ball arithmetic takes seconds over such a spread).
bool ExactRootsPassingChecks(const ExactPolynomial& p, const long double* given, int degree,
                             double* re, double* im);

// FindAllPolynomialRoots (root_finder_rescale.h), and where it cannot find all roots, or no
// try gives a set that passes its checks, ExactRootsPassingChecks on the coefficients as
// given; otherwise its contract.
FoundRoots FindAllRootsOrExactly(const double* coefficients, int degree, double* realParts,
                                 double* imagParts);

}  // namespace vireo
