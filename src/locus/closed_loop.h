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

// Whether a term K·N_i of the loop fell below the normal doubles, where it keeps fewer than
// 53 bits or none at all: a, as rounded to double, is then not D + K·N to within rounding
// (at gains or coefficients near 1e-308), and its roots may be those of another polynomial.
bool LostToUnderflow(const ClosedLoop& loop);

// D + K·N formed in long double, whose exponent range holds every such term; the products
// of two doubles keep 64 bits.
using ExactClosedLoopCoefficients = std::array<long double, PolynomialCapacity>;
ExactClosedLoopCoefficients ExactClosedLoop(const Polynomial& numerator,
                                            const Polynomial& denominator, double gain);

}  // namespace vireo
