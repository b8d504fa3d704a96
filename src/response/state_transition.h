#pragma once

#include <array>
#include <optional>
#include <span>

#include "types/polynomial.h"
#include "types/user_error.h"

namespace vireo {

// A square matrix of up to PolynomialCapacity rows, row-major with a fixed stride.
struct TransitionMatrix {
  int size = 0;
  std::array<double, PolynomialCapacity * PolynomialCapacity> e{};
  double& operator()(int i, int j) { return e[i * PolynomialCapacity + j]; }
  double operator()(int i, int j) const { return e[i * PolynomialCapacity + j]; }
};

// The augmented state of the closed loop driven by a unit step: z[0] is the input held over
// the interval, z[1 .. n] the states of the observable canonical form. Carried in extended
// precision (see StepSimulation).
using StepState = std::array<long double, PolynomialCapacity>;

// The augmented system matrix M, (n + 1) × (n + 1), of b(s)/a(s) with a[0] = 1: state 0
// is the input held over a sample interval (row 0 zero), states 1 .. n the observable
// canonical form, whose output is z[1] + b[0]·u.
TransitionMatrix AugmentedSystemMatrix(int order, std::span<const double> a,
                                       std::span<const double> b);

// Φ = e^(M·dt) by scaling and squaring: M·dt is divided by 2^j so that its 1-norm is at most
// 1/2, the Taylor series is summed on the scaled matrix (at least the terms of order 1 to 11,
// then on while a term's elements still add up to more than 1e-14, at most to order 101),
// and the sum is squared j times. The identity is kept apart until the end, so that the
// small part of Φ keeps its digits through the squarings.
TransitionMatrix MatrixExponential(const TransitionMatrix& m, double dt);

// Φ^count·z: the state `count` intervals on, by repeated squaring of Φ in extended
// precision (about 2·log2(count) matrix products in place of count advances). z[0] (the
// input) is kept.
StepState AdvanceBy(const TransitionMatrix& phi, const StepState& z, long long count);

// "Highest-order denominator coefficient cannot be zero." (ERROR 8002).
UserError ZeroLeadingCoefficientError();

// Divides a and b (n + 1 coefficients each) in place by a[0] and fills phi with the state
// transition matrix of the closed loop over one interval dt. Returns ERROR 8002, and leaves
// everything untouched, when a[0] is 0. Faults are left in the sticky flags for the caller.
std::optional<UserError> BuildStateTransitionMatrix(int order, std::span<double> a,
                                                    std::span<double> b, TransitionMatrix& phi,
                                                    double dt);

}  // namespace vireo
