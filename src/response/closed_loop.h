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

// From the monic working copies N (never longer than D) and D (order at least 1) and the
// gain of the selected step.
ClosedLoop BuildClosedLoop(const Polynomial& numerator, const Polynomial& denominator, double gain);

}  // namespace vireo
