#pragma once

#include <vector>

#include "exact/exact_polynomial.h"
#include "types/polynomial.h"

namespace vireo {

// Where the roots of a polynomial lie with respect to the imaginary axis, counted with
// their multiplicities, decided exactly.
struct RootLocation {
  int left = 0;  // strictly in the left half-plane
  int onAxis = 0;
  int right = 0;
  bool axisRootsSimple = true;  // no root on the axis is a multiple one
};
RootLocation LocateRoots(const ExactPolynomial& p);

// The closed loop D + K·N at one gain: every pole strictly in the left half-plane; none in
// the right half-plane and those on the axis simple (a lasting oscillation, or a constant
// offset for a pole at the origin); or anything else. Where the orders of N and D are equal
// and the gain takes the leading term of D + K·N away, a pole has gone to infinity: that
// loop is unstable too.
enum class LoopStability { Stable, Marginal, Unstable };
LoopStability ClassifyClosedLoop(const Polynomial& numerator, const Polynomial& denominator,
                                 double gain);
LoopStability ClassifyPolynomial(const ExactPolynomial& characteristic, int expectedDegree);

// D + K·N formed exactly.
ExactPolynomial ExactClosedLoop(const Polynomial& numerator, const Polynomial& denominator,
                                double gain);
ExactPolynomial ExactPolynomialOf(const Polynomial& p);

}  // namespace vireo
