#pragma once

#include <array>

namespace vireo {

// Orders up to 20 are accepted, so a polynomial has at most 21 coefficients.
inline constexpr int MaxOrder = 20;

// Room for the coefficients of one polynomial and for its roots: 21 are ever used; the
// coefficient parser counts every number of a line but keeps only as many as fit.
inline constexpr int PolynomialCapacity = 23;

// Coefficients highest power first: c[0] belongs to s^(count-1). Slots from count on are 0.
struct Polynomial {
  int count = 0;
  std::array<double, PolynomialCapacity> c{};
  int Order() const { return count - 1; }
  friend bool operator==(const Polynomial&, const Polynomial&) = default;
};

}  // namespace vireo
