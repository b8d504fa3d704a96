#pragma once

#include <span>

#include "types/complex.h"

namespace vireo {

// How far the step response of a stable closed loop can still stray from its final value,
// from a given moment on, whatever happens later: what tells a measurement when the
// response has settled for good.
//
// From that moment the input stays constant, so the deviation e(τ) = y − final evolves
// without input. In the observable canonical form its Laplace transform is
// E(s) = q(s)/a(s), where q has the deviations of the n states from their steady values as
// coefficients (state 1 for s^(n-1), … state n for s^0). Split as E = ε₁/(s + c) + R with
// c = a[1] > 0, R has two more poles than zeros, and for every τ ≥ 0
//   |e(τ)| ≤ |ε₁| + (1/π)·∫₀^∞ |R(jω)| dω,
// the inverse transform of R being an absolutely convergent integral along the imaginary
// axis, which lies to the right of all poles.
//
// `a`: the closed-loop denominator, n + 1 coefficients with a[0] = 1, every root in the
// left half-plane. `deviation`: the n state deviations. `poles`: the roots of a, where
// the integrand has its peaks. The integral is summed adaptively to a relative accuracy
// far better than the margin of ten per cent that the result carries.
double LargestDeviationAhead(std::span<const double> a, std::span<const long double> deviation,
                             std::span<const Complex> poles);

}  // namespace vireo
