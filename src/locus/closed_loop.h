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

}  // namespace vireo
