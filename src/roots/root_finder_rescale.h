#pragma once

#include "roots/root_finder.h"

namespace vireo {

// The largest normwise backward error, |p(r)| / Σ|a_i|·|r|^(n-i), that a delivered root may
// have: r is then an exact root of a polynomial whose coefficients differ from p's by at
// most this relative amount. Sound roots are a thousand times better; a root the
// iteration only believed converged is off by orders of magnitude more.
inline constexpr double AcceptedRootBackwardError = 1e-12;

// FindPolynomialRoots, checked, with further tries where it fails.
//
// The iteration works best where the roots are of moderate size: far from it (the closed
// loop s³ + 1e300, whose roots have the modulus 1e100) its shifts can all fail, and it
// delivers fewer roots than the degree; now and then it delivers all of them with some
// that are no roots at all. So every root it delivers is checked against
// AcceptedRootBackwardError on the polynomial as given, and where one is missing or fails,
// the polynomial is solved again in a new variable: first z = 2^e / s, then z = s / 2^e,
// with the power of two chosen so that the roots in z have a small geometric mean (see
// root_finder_rescale.cpp). Scaling by a power of two changes only exponents, so the
// polynomial in z has the same roots, mapped; the roots found in z are mapped back and
// checked on the polynomial as given too.
//
// Every root found and passing the check (AllOf(degree)): the roots in their slots, in the
// iteration's order when its first try passed (the roots and their order are then exactly
// FindPolynomialRoots's), else in the order of the try that did; a·s^m's roots at the
// origin are all found. A zero leading coefficient is told as FindPolynomialRoots tells it
// (nothing written). Any other count is below degree: the roots could not all be found,
// and the slots hold nothing to use.
//
// Throws RootFinderFault when the first try meets a floating-point fault; one inside a
// further try counts as a try that failed.
FoundRoots FindAllPolynomialRoots(const double* coefficients, int degree, double* realParts,
                                  double* imagParts);

// Whether a call left no root out: it found all of them, or the leading coefficient is 0
// and the polynomial has not the degree it was given.
inline bool NoRootMissing(const FoundRoots& found, int degree) {
  return found.zeroLeadingCoefficient || found.count == degree;
}

// The same for a polynomial that double cannot hold faithfully (coefficients formed with a
// term lost to underflow, or from terms that cancel): the first try runs on its rounding to
// double, while the checks and the further tries work on its exact form in long double,
// whose wider exponent holds every term.
FoundRoots FindAllPolynomialRootsOfExactForm(const double* rounded, const long double* exact,
                                             int degree, double* realParts, double* imagParts);

}  // namespace vireo
