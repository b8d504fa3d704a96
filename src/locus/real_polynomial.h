#pragma once

#include <complex>
#include <vector>

#include "types/polynomial.h"

namespace vireo {

// Arithmetic on real polynomials of any degree, as coefficient vectors highest power
// first: what the exact stability and margin conditions are built from.
using RealPolynomial = std::vector<double>;

RealPolynomial ToPoly(const Polynomial& p);
RealPolynomial Multiply(const RealPolynomial& a, const RealPolynomial& b);
RealPolynomial Subtract(const RealPolynomial& a, const RealPolynomial& b);  // aligned at s^0
RealPolynomial Derivative(const RealPolynomial& p);
void DropLeadingZeros(RealPolynomial& p);

// p(x) at a real or complex x, by Horner's rule. (At s = jω: ValueOnImaginaryAxis.)
template <typename T>
T Evaluate(const RealPolynomial& p, T x) {
  T value = 0;
  for (double c : p) value = value * x + c;
  return value;
}

// The real and imaginary parts of p(jω) as real polynomials in ω: the term c·(jω)^k adds
// to the real part for k = 0 mod 4, to the imaginary part for 1, and subtracts for 2 and 3.
void SplitOnImaginaryAxis(const RealPolynomial& p, RealPolynomial& re, RealPolynomial& im);

// The frequencies ω >= 0 at which a(jω)·conj b(jω) is real, ascending, 0 always first:
// the roots of Im[a(jω)·conj b(jω)], a polynomial odd in ω. Where the loop a/b (or b/a)
// is real: the imaginary-axis crossings of a root locus, the phase crossovers of a loop.
std::vector<double> RealRatioFrequencies(const RealPolynomial& a, const RealPolynomial& b);

// |p(jω)|² as a real polynomial in ω.
RealPolynomial SquaredMagnitudeOnImaginaryAxis(const RealPolynomial& p);

// All roots of p (none for a constant), by the program's root finder with its checks and
// further tries. Throws MissingRoots (missing_roots.h) when it cannot find them all: no
// caller goes on with some of them, nor with roots an earlier call left behind.
std::vector<std::complex<double>> Roots(RealPolynomial p);

// The real roots of p, ascending (throws MissingRoots as Roots does): those whose imaginary part is
// negligible beside their size, made exact by Newton's method.
std::vector<double> RealRoots(const RealPolynomial& p);

}  // namespace vireo
