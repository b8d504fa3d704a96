#include "exact/exact_number.h"

#include <arf.h>

#include <cmath>

namespace vireo {

void ExactRational::Set(double x) {
  int exponent = 0;
  const double fraction = std::frexp(x, &exponent);
  // fraction·2^53 is a whole number below 2^53 in magnitude, exactly held by an fmpz.
  fmpz_set_d(fmpq_numref(value_), std::ldexp(fraction, 53));
  fmpz_one(fmpq_denref(value_));
  exponent -= 53;
  if (exponent >= 0) {
    fmpz_mul_2exp(fmpq_numref(value_), fmpq_numref(value_), static_cast<ulong>(exponent));
  } else {
    fmpz_mul_2exp(fmpq_denref(value_), fmpq_denref(value_), static_cast<ulong>(-exponent));
  }
  fmpq_canonicalise(value_);
}

double ExactRational::Nearest() const {
  // Correctly rounded: the quotient to 53 bits with round-to-nearest, then to a double.
  arf_t quotient;
  arf_init(quotient);
  arf_fmpz_div_fmpz(quotient, fmpq_numref(value_), fmpq_denref(value_), 53, ARF_RND_NEAR);
  const double value = arf_get_d(quotient, ARF_RND_NEAR);
  arf_clear(quotient);
  return value;
}

}  // namespace vireo
