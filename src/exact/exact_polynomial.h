#pragma once

#include <arb.h>
#include <flint/fmpq_poly.h>

#include <span>
#include <vector>

namespace vireo {

// A real polynomial with exact rational coefficients. Every double is a rational number, so
// a loop built from the coefficients as read, and the conditions built from the loop
// (products, differences, derivatives, the real and imaginary parts on the imaginary axis),
// are held without a single rounding: the questions that have an exact answer (is this root
// real, double, on the axis, at a range limit?) are answered on them.
class ExactPolynomial {
 public:
  ExactPolynomial();  // the zero polynomial
  // The coefficients highest power first, each exactly as the double it is (finite).
  explicit ExactPolynomial(std::span<const double> highestFirst);
  static ExactPolynomial Constant(double c);
  static ExactPolynomial Monomial(int power);  // s^power
  ExactPolynomial(const ExactPolynomial& other);
  ExactPolynomial(ExactPolynomial&& other) noexcept;
  ExactPolynomial& operator=(const ExactPolynomial& other);
  ExactPolynomial& operator=(ExactPolynomial&& other) noexcept;
  ~ExactPolynomial();

  int Degree() const;  // -1 for the zero polynomial
  // The bits of the largest integer of the coefficients over their common denominator, and
  // of that denominator: how big its numbers have grown.
  long SizeInBits() const;
  bool IsZero() const { return Degree() < 0; }

  friend ExactPolynomial operator+(const ExactPolynomial& a, const ExactPolynomial& b);
  friend ExactPolynomial operator-(const ExactPolynomial& a, const ExactPolynomial& b);
  friend ExactPolynomial operator*(const ExactPolynomial& a, const ExactPolynomial& b);
  friend bool operator==(const ExactPolynomial& a, const ExactPolynomial& b);
  ExactPolynomial Times(double c) const;
  ExactPolynomial Derivative() const;
  ExactPolynomial NthDerivative(int n) const;
  // The quotient by a divisor that divides it exactly (a common factor, a gcd).
  ExactPolynomial DividedBy(const ExactPolynomial& divisor) const;
  // p(-s): the mirror image in the imaginary axis.
  ExactPolynomial Mirrored() const;
  // p(s + a): the polynomial seen from the point a of the real axis (a finite double).
  ExactPolynomial Shifted(double a) const;

  // A ball holding p(x) for every x in the ball `x`, at the precision given.
  void EvaluateBall(arb_t out, const arb_t x, slong precision) const;
  // The same scaled by a positive constant: p's integer numerator, for the sign only.
  void EvaluateBallScaled(arb_t out, const arb_t x, slong precision) const;

  // The sign of p at a rational point m·2^e (-1, 0, +1), exactly.
  int SignAt(const fmpq_t x) const;
  int SignOfLeading() const;

  // The coefficients of a positive multiple of p as doubles, each within one rounding,
  // highest power first (the same roots); false where one of them would fall below the
  // normal doubles beside the largest.
  bool ToDoubles(std::vector<double>& highestFirst) const;
  // The coefficients of s^(count - 1) down to s^0, each the double nearest its exact value
  // (ties to even; ±infinity beyond the doubles' range): one rounding per coefficient.
  std::vector<double> NearestCoefficients(int count) const;

  const fmpq_poly_struct* Raw() const { return poly_; }
  fmpq_poly_struct* Raw() { return poly_; }

 private:
  fmpq_poly_t poly_;
};

// The monic greatest common divisor; 1 for coprime polynomials (0 only for two zeros).
ExactPolynomial Gcd(const ExactPolynomial& a, const ExactPolynomial& b);

// p along the ray s = r·u from the origin, u = c + j·√(1 - c²) with c = cos θ (the ray of
// damping ratio ζ = -c; c = 0 is the imaginary axis, r = ω): p(r·u) = A(r) + j·√(1 - c²)·B(r)
// with the real polynomials A = Σ p_k·T_k(c)·r^k and B = Σ p_k·U_(k-1)(c)·r^k (Chebyshev
// polynomials: u^k = T_k(c) + j·√(1 - c²)·U_(k-1)(c)), exact for a rational c.
struct PartsOnRay {
  ExactPolynomial real;       // A
  ExactPolynomial imaginary;  // B, the imaginary part over √(1 - c²)
};
PartsOnRay SplitOnRay(const ExactPolynomial& p, double cosine);

// p(jω) = Re(ω) + j·Im(ω): the real and imaginary parts as real polynomials in ω.
PartsOnRay SplitOnImaginaryAxis(const ExactPolynomial& p);

// p on the circle s = R·e^(jφ), in the variable c = cos φ: p(R·e^(jφ)) = A(c) + j·sin φ·B(c)
// with A = Σ p_k·R^k·T_k(c) and B = Σ p_k·R^k·U_(k-1)(c), exact polynomials in c for a
// rational R (the same Chebyshev identity as along a ray, with the angle free instead).
PartsOnRay SplitOnCircle(const ExactPolynomial& p, double radius);

}  // namespace vireo
