#pragma once

#include <complex>
#include <vector>

#include "types/polynomial.h"

namespace vireo {

// Real polynomials of any degree in double, as coefficient vectors highest power first: for
// the directions and searches that need no exact answer (the exact questions are asked of
// src/exact).
using RealPolynomial = std::vector<double>;

RealPolynomial ToPoly(const Polynomial& p);
RealPolynomial Derivative(const RealPolynomial& p);
void DropLeadingZeros(RealPolynomial& p);

// p(x) at a real or complex x, by Horner's rule. (At s = jω: ValueOnImaginaryAxis.)
template <typename T>
T Evaluate(const RealPolynomial& p, T x) {
  T value = 0;
  for (double c : p) value = value * x + c;
  return value;
}

// All roots of p (none for a constant), by the program's root finder with its checks and
// further tries. Throws MissingRoots (missing_roots.h) when it cannot find them all: no
// caller goes on with some of them, nor with roots an earlier call left behind.
std::vector<std::complex<double>> Roots(RealPolynomial p);

}  // namespace vireo
