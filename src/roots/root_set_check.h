#pragma once

namespace vireo {

// Whether the roots (re[j], im[j]), j = 0 .. n - 1, can be the whole root set of the real
// polynomial a[0]·s^n + … + a[n] of degree n (a[0] != 0), a complex root followed by its
// conjugate in the next slot, as the root finder delivers them.
//
// Each root passing its own residual check is not enough: two roots of a cluster can sit
// on the same root of a while another root of a is left out, and every residual is still
// small. So the roots are multiplied back into a[0]·Π(s - r_j), and every coefficient k of
// that must give back a[k] within
//   RootSetRoundingUnits(n) · 2^-53 · |a[0]| · P_k,      P = Π(s + |r_j|),
// the rounding that the doubles nearest the exact roots bring (root_set_check.cpp proves
// that they pass; the published iteration's roots pass wherever they are sound). A set that
// fails is not the polynomial's, within the precision of its doubles.
//
// Computed in long double, with no overflow: a root beyond 2^600 (or a coefficient ratio
// beyond long double's range) is not checked, and the set passes.
bool RootSetRebuildsPolynomial(const double* a, int n, const double* re, const double* im);
bool RootSetRebuildsPolynomial(const long double* a, int n, const double* re, const double* im);

// The units of 2^-53 the bound above allows a polynomial of degree n: the doubles nearest
// the exact roots rebuild it within n + 2 of them (n for the roots, two for rounding the
// coefficients to double); 8(n + 1) leaves room for the rebuild's own rounding, so that the
// check can be done in double wherever it passes clearly.
constexpr double RootSetRoundingUnits(int n) {
  return 8.0 * (n + 1);
}

}  // namespace vireo
