/*
 * Does rational arithmetic on polynomials that FLINT holds as integer numerators over one positive
 * denominator, lowest power first, while the double vectors at the interface run highest power
 * first. Doubles enter unrounded through the constructor, and sums, products, gcds and the splits
 * along a ray, a circle or the imaginary axis stay exact. Rounding happens only on the way out, in
 * the ball evaluations and the conversions to doubles. Degree, equality and the sign of the
 * leading coefficient read the stored form directly, so every operation must leave it canonical.
 */
#include "exact/exact_polynomial.h"

#include <arb_fmpz_poly.h>
#include <flint/fmpq.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_vec.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "exact/exact_number.h"

namespace vireo {

ExactPolynomial::ExactPolynomial() {
  fmpq_poly_init(poly_);
}

ExactPolynomial::ExactPolynomial(std::span<const double> highestFirst) : ExactPolynomial() {
  // Each double is m·2^e with a whole m below 2^53: over the common denominator 2^-e of the
  // smallest e (or 1), every coefficient is a whole number, and the form is made canonical
  // once.
  const slong length = static_cast<slong>(highestFirst.size());
  // Starting at 0 keeps the denominator 2^-lowest at 1 or more and both shifts below non-negative,
  // even when every coefficient is a large whole number.
  int lowest = 0;
  for (double x : highestFirst) {
    if (x == 0.0) continue;
    int exponent = 0;
    std::frexp(x, &exponent);
    lowest = std::min(lowest, exponent - 53);
  }
  fmpq_poly_fit_length(poly_, length);
  for (slong k = 0; k < length; ++k) {
    const double x = highestFirst[static_cast<std::size_t>(length - 1 - k)];
    fmpz* c = fmpq_poly_numref(poly_) + k;
    if (x == 0.0) {
      fmpz_zero(c);
      continue;
    }
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);
    // For {0.5, 3} the exponents less 53 are -53 and -51, so lowest is -53: the numerators become
    // 2^52 and 3·2^53 over 2^53, which canonicalising reduces to 1 and 6 over 2.
    fmpz_set_d(c, std::ldexp(fraction, 53));
    fmpz_mul_2exp(c, c, static_cast<ulong>(exponent - 53 - lowest));
  }
  // The numerators were written straight into the storage, so the length is set by hand and
  // normalising then drops leading zeros; without it Degree would count them. An empty or all-zero
  // span ends as the zero polynomial.
  _fmpq_poly_set_length(poly_, length);
  _fmpq_poly_normalise(poly_);
  fmpz_one(fmpq_poly_denref(poly_));
  fmpz_mul_2exp(fmpq_poly_denref(poly_), fmpq_poly_denref(poly_), static_cast<ulong>(-lowest));
  fmpq_poly_canonicalise(poly_);
}

ExactPolynomial ExactPolynomial::Constant(double c) {
  return ExactPolynomial(std::span<const double>(&c, 1));
}

ExactPolynomial ExactPolynomial::Monomial(int power) {
  ExactPolynomial p;
  fmpq_poly_set_coeff_si(p.poly_, power, 1);
  return p;
}

ExactPolynomial::ExactPolynomial(const ExactPolynomial& other) : ExactPolynomial() {
  fmpq_poly_set(poly_, other.poly_);
}

// Swapping with a fresh zero leaves the source a valid zero polynomial that can still be assigned
// to or destroyed.
ExactPolynomial::ExactPolynomial(ExactPolynomial&& other) noexcept : ExactPolynomial() {
  fmpq_poly_swap(poly_, other.poly_);
}

ExactPolynomial& ExactPolynomial::operator=(const ExactPolynomial& other) {
  if (this != &other) fmpq_poly_set(poly_, other.poly_);
  return *this;
}

// The source takes over the old coefficients and frees them when it is destroyed; a self-move
// changes nothing.
ExactPolynomial& ExactPolynomial::operator=(ExactPolynomial&& other) noexcept {
  fmpq_poly_swap(poly_, other.poly_);
  return *this;
}

ExactPolynomial::~ExactPolynomial() {
  fmpq_poly_clear(poly_);
}

int ExactPolynomial::Degree() const {
  return static_cast<int>(fmpq_poly_degree(poly_));
}

// _fmpz_vec_max_bits returns the count negated when a coefficient is negative, hence the absolute
// value: -5 and 2 over 1 give -3, so the size is 3 + 1 = 4.
long ExactPolynomial::SizeInBits() const {
  const long numerator = std::labs(
      static_cast<long>(_fmpz_vec_max_bits(fmpq_poly_numref(poly_), fmpq_poly_length(poly_))));
  return numerator + static_cast<long>(fmpz_bits(fmpq_poly_denref(poly_)));
}

ExactPolynomial operator+(const ExactPolynomial& a, const ExactPolynomial& b) {
  ExactPolynomial sum;
  fmpq_poly_add(sum.poly_, a.poly_, b.poly_);
  return sum;
}

ExactPolynomial operator-(const ExactPolynomial& a, const ExactPolynomial& b) {
  ExactPolynomial difference;
  fmpq_poly_sub(difference.poly_, a.poly_, b.poly_);
  return difference;
}

ExactPolynomial operator*(const ExactPolynomial& a, const ExactPolynomial& b) {
  ExactPolynomial product;
  fmpq_poly_mul(product.poly_, a.poly_, b.poly_);
  return product;
}

bool operator==(const ExactPolynomial& a, const ExactPolynomial& b) {
  return fmpq_poly_equal(a.poly_, b.poly_) != 0;
}

ExactPolynomial ExactPolynomial::Times(double c) const {
  ExactRational factor;
  factor.Set(c);
  ExactPolynomial product;
  fmpq_poly_scalar_mul_fmpq(product.poly_, poly_, factor.Raw());
  return product;
}

ExactPolynomial ExactPolynomial::Derivative() const {
  ExactPolynomial derivative;
  fmpq_poly_derivative(derivative.poly_, poly_);
  return derivative;
}

ExactPolynomial ExactPolynomial::NthDerivative(int n) const {
  ExactPolynomial p = *this;
  for (int i = 0; i < n; ++i) p = p.Derivative();
  return p;
}

// The division discards any remainder without a sign of it, so exact divisibility is the caller's
// to ensure; the divisor must not be zero.
ExactPolynomial ExactPolynomial::DividedBy(const ExactPolynomial& divisor) const {
  ExactPolynomial quotient;
  fmpq_poly_div(quotient.poly_, poly_, divisor.poly_);
  return quotient;
}

// Only odd powers change sign: s^3 + 2s^2 + 5 becomes -s^3 + 2s^2 + 5.
ExactPolynomial ExactPolynomial::Mirrored() const {
  ExactPolynomial mirrored = *this;
  for (slong k = 1; k <= fmpq_poly_degree(poly_); k += 2) {
    ExactRational c;
    fmpq_poly_get_coeff_fmpq(c.Raw(), poly_, k);
    fmpq_neg(c.Raw(), c.Raw());
    fmpq_poly_set_coeff_fmpq(mirrored.poly_, k, c.Raw());
  }
  return mirrored;
}

// Composes p with s + a, so a root at r moves to r - a: s^2 shifted by 3 becomes s^2 + 6s + 9,
// with its double root at -3.
ExactPolynomial ExactPolynomial::Shifted(double a) const {
  ExactRational shift;
  shift.Set(a);
  ExactPolynomial linear;  // s + a
  fmpq_poly_set_coeff_si(linear.poly_, 1, 1);
  fmpq_poly_set_coeff_fmpq(linear.poly_, 0, shift.Raw());
  ExactPolynomial shifted;
  fmpq_poly_compose(shifted.poly_, poly_, linear.poly_);
  return shifted;
}

void ExactPolynomial::EvaluateBallScaled(arb_t out, const arb_t x, slong precision) const {
  // p is held as an integer polynomial over one positive denominator.
  _arb_fmpz_poly_evaluate_arb(out, fmpq_poly_numref(poly_), fmpq_poly_length(poly_), x, precision);
}

// The division matters where the value itself counts, as in RealRoot::NearestRatio, whose two
// polynomials can have different denominators.
void ExactPolynomial::EvaluateBall(arb_t out, const arb_t x, slong precision) const {
  EvaluateBallScaled(out, x, precision);
  arb_div_fmpz(out, out, fmpq_poly_denref(poly_), precision);
}

// Evaluates in full rational arithmetic, whose numbers grow with the degree and the bits of x;
// RootIsolation::SignAt turns to it only when its balls leave the sign open.
int ExactPolynomial::SignAt(const fmpq_t x) const {
  ExactRational value;
  fmpq_poly_evaluate_fmpq(value.Raw(), poly_, x);
  return fmpq_sgn(value.Raw());
}

int ExactPolynomial::SignOfLeading() const {
  // The zero polynomial has no last coefficient, and the index below would be -1.
  if (IsZero()) return 0;
  return fmpz_sgn(fmpq_poly_numref(poly_) + fmpq_poly_length(poly_) - 1);
}

bool ExactPolynomial::ToDoubles(std::vector<double>& highestFirst) const {
  // The integer numerator, scaled by a power of two (which rounds nothing) so that its
  // largest coefficient is near 1: the roots are p's, and each coefficient is within one
  // rounding of its double (fmpz_get_d_2exp truncates).
  const slong degree = fmpq_poly_degree(poly_);
  // The zero polynomial has degree -1 and gives an empty vector with a true result.
  highestFirst.assign(static_cast<std::size_t>(degree + 1), 0.0);
  const fmpz* c = fmpq_poly_numref(poly_);
  slong largest = 0;
  for (slong k = 0; k <= degree; ++k) {
    if (!fmpz_is_zero(c + k)) largest = std::max(largest, static_cast<slong>(fmpz_bits(c + k)));
  }
  for (slong k = 0; k <= degree; ++k) {
    if (fmpz_is_zero(c + k)) continue;
    slong exponent = 0;
    const double mantissa = fmpz_get_d_2exp(&exponent, c + k);
    // For coefficients 8 and 1 the largest has 4 bits: 8 becomes 0.5 and 1 becomes 0.0625, their
    // ratio kept.
    const double value = std::ldexp(mantissa, static_cast<int>(exponent - largest));
    // Below the normal doubles bits are lost and the one-rounding bound fails. The vector is then
    // only partly filled and must not be used; IsolateQuickly gives up on false and leaves the
    // roots to the exact isolation.
    if (value == 0.0 || std::fabs(value) < std::numeric_limits<double>::min()) return false;
    highestFirst[static_cast<std::size_t>(degree - k)] = value;
  }
  return true;
}

// A count above the degree + 1 pads the front with zeros, while a smaller one silently drops the
// highest powers.
std::vector<double> ExactPolynomial::NearestCoefficients(int count) const {
  std::vector<double> highestFirst(static_cast<std::size_t>(count), 0.0);
  ExactRational coefficient;
  for (int k = 0; k < count; ++k) {
    fmpq_poly_get_coeff_fmpq(coefficient.Raw(), poly_, k);
    highestFirst[static_cast<std::size_t>(count - 1 - k)] = coefficient.Nearest();
  }
  return highestFirst;
}

ExactPolynomial Gcd(const ExactPolynomial& a, const ExactPolynomial& b) {
  ExactPolynomial g;
  fmpq_poly_gcd(g.Raw(), a.Raw(), b.Raw());
  return g;
}

// A positive r where A and B both vanish is a root of p on the ray. For s^2 + s + 1 and c = -0.5,
// A = 1 - 0.5r - 0.5r^2 and B = r - r^2 share r = 1, the root at 120°.
PartsOnRay SplitOnRay(const ExactPolynomial& p, double cosine) {
  PartsOnRay parts;
  ExactRational c, twoC, coefficient, term;
  c.Set(cosine);
  fmpq_mul_2exp(twoC.Raw(), c.Raw(), 1);
  // T_0 = 1, T_1 = c, U_(-1) = 0, U_0 = 1; both follow X_(k+1) = 2c·X_k - X_(k-1).
  ExactRational tPrevious, t, uPrevious, u, next;
  fmpq_one(tPrevious.Raw());
  fmpq_set(t.Raw(), c.Raw());
  fmpq_zero(uPrevious.Raw());
  fmpq_one(u.Raw());
  for (slong k = 0; k <= fmpq_poly_degree(p.Raw()); ++k) {
    fmpq_poly_get_coeff_fmpq(coefficient.Raw(), p.Raw(), k);
    // At k: tPrevious = T_k, uPrevious = U_(k-1).
    fmpq_mul(term.Raw(), coefficient.Raw(), tPrevious.Raw());
    fmpq_poly_set_coeff_fmpq(parts.real.Raw(), k, term.Raw());
    fmpq_mul(term.Raw(), coefficient.Raw(), uPrevious.Raw());
    fmpq_poly_set_coeff_fmpq(parts.imaginary.Raw(), k, term.Raw());
    // The next term is formed before the swaps, since it needs both earlier ones. The swaps then
    // move each pair up one index and leave a stale value in next, which the following product
    // overwrites.
    fmpq_mul(next.Raw(), twoC.Raw(), t.Raw());
    fmpq_sub(next.Raw(), next.Raw(), tPrevious.Raw());
    fmpq_swap(tPrevious.Raw(), t.Raw());
    fmpq_swap(t.Raw(), next.Raw());
    fmpq_mul(next.Raw(), twoC.Raw(), u.Raw());
    fmpq_sub(next.Raw(), next.Raw(), uPrevious.Raw());
    fmpq_swap(uPrevious.Raw(), u.Raw());
    fmpq_swap(u.Raw(), next.Raw());
  }
  return parts;
}

// A shared root c of A and B in [-1, 1] gives roots of p on the circle: s^2 + 4 with R = 2 has A =
// 8c^2 and B = 8c, so c = 0 and s = ±2j. At c = ±1, sin φ is 0 and A alone decides.
PartsOnRay SplitOnCircle(const ExactPolynomial& p, double radius) {
  PartsOnRay parts;
  // T_0 = 1, T_1 = c, U_(-1) = 0, U_0 = 1, both following X_(k+1) = 2c·X_k - X_(k-1), as
  // polynomials in c; R^k·p_k multiplies the k-th of each.
  const ExactPolynomial twoC = ExactPolynomial::Monomial(1).Times(2.0);
  ExactPolynomial tPrevious = ExactPolynomial::Constant(1.0), t = ExactPolynomial::Monomial(1);
  ExactPolynomial uPrevious, u = ExactPolynomial::Constant(1.0);
  ExactRational r, power, coefficient;
  r.Set(radius);
  fmpq_one(power.Raw());
  for (slong k = 0; k <= fmpq_poly_degree(p.Raw()); ++k) {
    fmpq_poly_get_coeff_fmpq(coefficient.Raw(), p.Raw(), k);
    fmpq_mul(coefficient.Raw(), coefficient.Raw(), power.Raw());
    // At k: tPrevious = T_k, uPrevious = U_(k-1).
    ExactPolynomial term;
    fmpq_poly_scalar_mul_fmpq(term.Raw(), tPrevious.Raw(), coefficient.Raw());
    parts.real = parts.real + term;
    fmpq_poly_scalar_mul_fmpq(term.Raw(), uPrevious.Raw(), coefficient.Raw());
    parts.imaginary = parts.imaginary + term;
    // Both terms on the right must be read before the moves below, which hand their storage on.
    ExactPolynomial next = twoC * t - tPrevious;
    tPrevious = std::move(t);
    t = std::move(next);
    next = twoC * u - uPrevious;
    uPrevious = std::move(u);
    u = std::move(next);
    // Advanced last, so that power is R^k when coefficient k is scaled at the top of the loop.
    fmpq_mul(power.Raw(), power.Raw(), r.Raw());
  }
  return parts;
}

// The signs follow j^k, which repeats every four powers: s^3 + 2s^2 + 3s + 4 gives the real part 4
// - 2ω^2 and the imaginary part 3ω - ω^3.
PartsOnRay SplitOnImaginaryAxis(const ExactPolynomial& p) {
  // SplitOnRay at c = 0, where T_k(0) and U_(k-1)(0) are 0 or ±1: the parts are p's integer
  // numerator's coefficients with their signs, over p's denominator, formed in one pass.
  const slong length = fmpq_poly_length(p.Raw());
  const fmpz* c = fmpq_poly_numref(p.Raw());
  fmpz_poly_t re, im;
  fmpz_poly_init2(re, length);
  fmpz_poly_init2(im, length);
  for (slong k = 0; k < length; ++k) {
    fmpz_poly_t& part = k % 2 == 0 ? re : im;
    fmpz_poly_set_coeff_fmpz(part, k, c + k);
    // Negating in place stays within the slots reserved by init2 even where a zero coefficient
    // left the part shorter than k + 1, and it turns no nonzero coefficient into zero, so the part
    // stays normalised.
    if (k % 4 >= 2) fmpz_neg(part->coeffs + k, part->coeffs + k);
  }
  PartsOnRay parts;
  fmpq_poly_set_fmpz_poly(parts.real.Raw(), re);
  // Each part is reduced on its own here, so its denominator can end up smaller than that of p.
  fmpq_poly_scalar_div_fmpz(parts.real.Raw(), parts.real.Raw(), fmpq_poly_denref(p.Raw()));
  fmpq_poly_set_fmpz_poly(parts.imaginary.Raw(), im);
  fmpq_poly_scalar_div_fmpz(parts.imaginary.Raw(), parts.imaginary.Raw(),
                            fmpq_poly_denref(p.Raw()));
  // These two are plain FLINT values with no owner, so a return added above this point would leak
  // them.
  fmpz_poly_clear(re);
  fmpz_poly_clear(im);
  return parts;
}

}  // namespace vireo
