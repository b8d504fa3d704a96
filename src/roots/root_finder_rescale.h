#pragma once

#include <optional>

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
// AcceptedRootBackwardError on the polynomial as given, and so is the set as a whole: the
// polynomial rebuilt from the roots must give back the coefficients within the rounding
// (root_set_check.h), which a set that holds two roots on one root of a cluster and leaves
// another out does not. Where a root is missing or a check fails,
// the polynomial is solved again in a new variable: first z = 2^e / s, then z = s / 2^e,
// with the power of two chosen so that the roots in z have a small geometric mean (see
// root_finder_rescale.cpp). Scaling by a power of two changes only exponents, so the
// polynomial in z has the same roots, mapped; the roots found in z are mapped back and
// checked on the polynomial as given too, by both checks.
//
// Every root found and passing the check (AllOf(degree)): the roots in their slots, in the
// iteration's order when its first try passed (the roots and their order are then exactly
// FindPolynomialRoots's), else in the order of the try that did; a·s^m's roots at the
// origin are all found. A zero leading coefficient is told as FindPolynomialRoots tells it
// (nothing written). Any other count is below degree: the roots could not all be found, or
// no try gave a set that passes, and the slots hold nothing to use. (Where the polynomial's
// exact form is known, its exactly rounded roots can take over: see locus/exact_roots.h.)
//
// Where the first try is predicted to fail (a cluster of five or more roots of about equal
// modulus beyond 2^30 to 2^36, the bigger the cluster the lower, as the closed loop at a
// huge gain has, on which the published shifts find nothing and cost up to a hundred times
// a normal call), a try in the variable z = s / 2^e that brings the cluster near 1 comes
// first, then the further tries, then the first try. Where the prediction does not fire
// the roots are exactly those of the plain order; where it does, those of the first try
// that passed, which pass the same checks. FirstTryPrediction::AlwaysFirstTry keeps the
// plain order, for comparison.
//
// Throws RootFinderFault when the first try meets a floating-point fault; one inside a
// further try counts as a try that failed.
enum class FirstTryPrediction { ScaleWherePredictedToFail, AlwaysFirstTry };
FoundRoots FindAllPolynomialRoots(const double* coefficients, int degree, double* realParts,
                                  double* imagParts);
FoundRoots FindAllPolynomialRootsWith(FirstTryPrediction prediction, const double* coefficients,
                                      int degree, double* realParts, double* imagParts);

// The prediction: where the published shifts are predicted to fail on the polynomial
// coefficients[0]·s^degree + … + coefficients[degree], the rounded log2 of the modulus of
// the cluster they fail on (estimated by the Newton polygon); nothing elsewhere.
std::optional<long> PublishedShiftsPredictedToFail(const double* coefficients, int degree);

// Whether the roots (re[j], im[j]), j = 0 .. degree - 1, pass the checks that
// FindAllPolynomialRoots puts a try's roots to on the polynomial a as given: every root its
// residual check (AcceptedRootBackwardError), and the set as a whole the rebuild of the
// polynomial (root_set_check.h). For roots found some other way, before they are used.
bool RootsPassChecks(const double* a, int degree, const double* re, const double* im);
bool RootsPassChecks(const long double* a, int degree, const double* re, const double* im);

// Whether a call left no root out: it found all of them, or the leading coefficient is 0
// and the polynomial has not the degree it was given.
inline bool NoRootMissing(const FoundRoots& found, int degree) {
  return found.zeroLeadingCoefficient || found.count == degree;
}

// The same for a polynomial that double cannot hold faithfully (coefficients formed with a
// term lost to underflow, or from terms that cancel): the first try runs on its rounding to
// double, while the checks and the further tries work on its exact form in long double,
// whose wider exponent holds every term.
FoundRoots FindAllPolynomialRootsOfExactForm(
    const double* rounded, const long double* exact, int degree, double* realParts,
    double* imagParts,
    FirstTryPrediction prediction = FirstTryPrediction::ScaleWherePredictedToFail);

}  // namespace vireo
