#pragma once

#include <array>

#include "roots/root_finder.h"
#include "roots/root_finder_rescale.h"
#include "types/polynomial.h"

namespace vireo {

// The closed loop K·G/(1 + K·G·H) at one gain, as b(s)/a(s) of order n, both with n + 1
// coefficients, highest power first; slots from n + 1 on are 0.
struct ClosedLoop {
  int order = 0;  // n, the order of the denominator
  double gain = 0.0;
  std::array<double, PolynomialCapacity> paddedNumerator{};  // N right-aligned to n + 1 slots
  std::array<double, PolynomialCapacity> b{};                // K·Npad
  std::array<double, PolynomialCapacity> a{};                // D + K·Npad
};

// The one builder of D + K·N: the gain sweep finds its roots, the stability analysis tests
// them, the responses are computed from it. N is never longer than D, whose order is at
// least 1 (the monic working copies, or any loop of that shape).
ClosedLoop BuildClosedLoop(const Polynomial& numerator, const Polynomial& denominator, double gain);

// The closed-loop poles at the loop's gain, the roots of D + K·N, with the contract of
// FindAllPolynomialRoots (root_finder_rescale.h). The first try runs on a, the loop rounded
// to double; the roots are judged on a only where it holds every coefficient within 16
// rounding units of its own size. Elsewhere (a term K·N_i below the normal doubles, near
// gains or coefficients of 1e-308, or D_i and K·N_i cancelling to less than a sixteenth of
// their size, near a gain where a coefficient passes through 0) they are judged, and found
// again where need be, on D + K·N formed in long double with one rounding per coefficient.
//
// Where the leading coefficient of D + K·N is exactly 0 (equal orders, and the gain that
// takes the leading term away), the first slots hold the roots of the polynomial of lower
// degree (as many leading coefficients dropped as are exactly 0) and the others
// PoleAtInfinity (locus_store.h); every root found, the count is the loop's order. A zero
// leading coefficient is told as FindPolynomialRoots tells it (nothing written) only where
// D + K·N is 0 itself (N a multiple of D) or its leading term lies below the doubles.
// Where no try of the root finder's gives roots that pass, the roots of D + K·N formed
// exactly, each rounded to the nearest double, take their place (exact_roots.h), checked
// alike; a count below the order remains only where even they fail (a pole beyond the
// doubles).
// prediction: as for FindAllPolynomialRoots.
FoundRoots FindClosedLoopRoots(
    const ClosedLoop& loop, const Polynomial& denominator, double* realParts, double* imagParts,
    FirstTryPrediction prediction = FirstTryPrediction::ScaleWherePredictedToFail);

// The closed-loop poles from predictions of them (the roots of a neighbouring gain carried
// over, say): the predicted roots (realParts[j], imagParts[j]), j = 0 .. order - 1, in the
// root finder's layout (a real root with imaginary part 0, a complex one followed by its
// conjugate), polished on a as the root finder polishes its own (root_finder_polish.h) and
// put to the checks FindClosedLoopRoots puts its roots to (RootsPassChecks). Returns whether
// they pass: then the slots hold a root set of D + K·N as sound as the root finder's, though
// not its digits nor its order. Where they do not, or where the checks would have to be
// made on D + K·N in long double (a not holding it faithfully, or its leading coefficient
// 0), it returns false and the slots hold nothing to use: FindClosedLoopRoots finds them.
bool PolishPredictedClosedLoopRoots(const ClosedLoop& loop, const Polynomial& denominator,
                                    double* realParts, double* imagParts);

}  // namespace vireo
