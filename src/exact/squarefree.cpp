/*
 * Splits a rational polynomial by root multiplicity, working on its integer numerator because
 * dropping the common denominator moves no root.
 */
#include "exact/squarefree.h"

#include <flint/fmpz_poly_factor.h>

namespace vireo {

std::vector<SquarefreeFactor> SquarefreeFactors(const ExactPolynomial& p) {
  IntegerPolynomial primitive;
  fmpq_poly_get_numerator(primitive.v, p.Raw());
  fmpz_poly_factor_t factors;
  fmpz_poly_factor_init(factors);
  // For 2(x - 1)^2(x + 3), the 2 goes to factors->c, and the loop gives x - 1 multiplicity 2 and x
  // + 3 multiplicity 1.
  fmpz_poly_factor_squarefree(factors, primitive.v);
  std::vector<SquarefreeFactor> result;
  for (slong i = 0; i < factors->num; ++i) {
    if (fmpz_poly_degree(factors->p + i) < 1) continue;
    SquarefreeFactor factor;
    fmpz_poly_set(factor.integer.v, factors->p + i);
    fmpq_poly_set_fmpz_poly(factor.exact.Raw(), factors->p + i);
    factor.multiplicity = static_cast<int>(factors->exp[i]);
    result.push_back(std::move(factor));
  }
  fmpz_poly_factor_clear(factors);
  return result;
}

}  // namespace vireo
