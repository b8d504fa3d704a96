#pragma once

#include <flint/fmpz_poly.h>

#include <vector>

#include "exact/exact_polynomial.h"

namespace vireo {

// An integer polynomial that owns its storage and moves.
struct IntegerPolynomial {
  fmpz_poly_t v;
  IntegerPolynomial() { fmpz_poly_init(v); }
  IntegerPolynomial(const IntegerPolynomial& other) : IntegerPolynomial() {
    fmpz_poly_set(v, other.v);
  }
  IntegerPolynomial(IntegerPolynomial&& other) noexcept : IntegerPolynomial() {
    fmpz_poly_swap(v, other.v);
  }
  IntegerPolynomial& operator=(IntegerPolynomial other) noexcept {
    fmpz_poly_swap(v, other.v);
    return *this;
  }
  ~IntegerPolynomial() { fmpz_poly_clear(v); }
};

// p = c · Π f_k^k with every f_k squarefree and the f_k pairwise coprime: the roots of f_k
// are the roots of p of multiplicity k. Each f_k both as an exact polynomial and as the
// primitive integer polynomial that the root isolation works on. Constant factors are left
// out; p is not zero.
struct SquarefreeFactor {
  ExactPolynomial exact;
  IntegerPolynomial integer;
  int multiplicity = 1;
};
std::vector<SquarefreeFactor> SquarefreeFactors(const ExactPolynomial& p);

}  // namespace vireo
