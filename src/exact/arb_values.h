/*
 * Ties the init and clear calls of each Arb value to the lifetime of a C++ object, so an early
 * return or an exception releases it; copying is deleted because two owners would clear the same
 * memory.
 */
#pragma once

#include <arb.h>
#include <arb_poly.h>
#include <arf.h>

namespace vireo {

// Owners of the ball-arithmetic values that the exact layer computes with.
struct ArbValue {
  arb_t v;
  ArbValue() { arb_init(v); }
  ArbValue(const ArbValue&) = delete;
  ArbValue& operator=(const ArbValue&) = delete;
  ~ArbValue() { arb_clear(v); }
};

struct ArfValue {
  arf_t v;
  ArfValue() { arf_init(v); }
  ArfValue(const ArfValue&) = delete;
  ArfValue& operator=(const ArfValue&) = delete;
  ~ArfValue() { arf_clear(v); }
};

struct ArbPolynomial {
  arb_poly_t v;
  ArbPolynomial() { arb_poly_init(v); }
  ArbPolynomial(const ArbPolynomial&) = delete;
  ArbPolynomial& operator=(const ArbPolynomial&) = delete;
  ~ArbPolynomial() { arb_poly_clear(v); }
};

}  // namespace vireo
