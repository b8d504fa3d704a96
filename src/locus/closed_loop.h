#pragma once

#include <array>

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

// Whether a, D + K·N rounded to double, holds every coefficient to within 16 rounding
// units of its own size, so that a root checked on it is as good a root of the loop itself.
// Not so where a term K·N_i fell below the normal doubles, where it keeps fewer than 53 bits
// or none at all (gains or coefficients near 1e-308), nor where D_i and K·N_i cancel to
// less than a sixteenth of their size (near a gain where a coefficient passes through 0),
// as the rounding of the terms then counts that many times over in the result.
bool RoundedFaithfully(const ClosedLoop& loop, const Polynomial& denominator);

// D + K·N formed in long double, whose exponent range holds every such term, each
// coefficient with a single rounding (a fused multiply-add): within a unit of 64 bits.
using ExactClosedLoopCoefficients = std::array<long double, PolynomialCapacity>;
ExactClosedLoopCoefficients ExactClosedLoop(const Polynomial& numerator,
                                            const Polynomial& denominator, double gain);

}  // namespace vireo
