#pragma once

#include <exception>

namespace vireo {

// A floating-point fault (overflow, division by zero or an invalid operation) inside one
// of the two guarded computations of the root finder: the scaling exponent (code 1001)
// or the first estimate of the root-modulus bound (code 1002). The root finder shows
// nothing; whoever runs the calculation reports the code and ends the program.
class RootFinderFault : public std::exception {
 public:
  static constexpr int ScalingExponentCode = 1001;
  static constexpr int BoundEstimateCode = 1002;

  explicit RootFinderFault(int code) noexcept : code_(code) {}

  int code() const noexcept { return code_; }
  const char* what() const noexcept override;

 private:
  int code_;
};

// What one call of the root finder wrote.
struct FoundRoots {
  // The roots written, from slot 0: the degree when every root was found (a·s^m's m roots
  // at the origin, none for a constant), fewer when no shift converged for the rest.
  int count = 0;
  // The leading coefficient is 0: the polynomial is not of the degree it was given, and
  // nothing was written.
  bool zeroLeadingCoefficient = false;

  // Every root of a polynomial of that degree is in its slot.
  bool AllOf(int degree) const { return !zeroLeadingCoefficient && count == degree; }
};

// All roots, real and complex, of the real polynomial
//   coefficients[0]·s^degree + coefficients[1]·s^(degree-1) + … + coefficients[degree]
// by the three-stage Jenkins–Traub method for real polynomials (ACM TOMS Algorithm 493).
//
// Root i is (realParts[i], imagParts[i]); both arrays need room for `degree` values. The
// roots come in this order: one (0, 0) per trailing zero coefficient; then each root or
// conjugate pair in the order the variable-shift iteration finds them; the last linear
// or quadratic factor fills the final slots. Of a pair, a complex one has the positive
// imaginary part first; a real one has the root of smaller magnitude first. This is the
// published routine's order wherever its twenty stage-2 shifts succeed; where they all
// fail, further shifts find the remaining roots. Every root is then refined on the
// polynomial as given, in its slot (see root_finder_polish.h).
//
// Returns what it wrote (see FoundRoots). Slots the call does not write keep their previous
// contents.
//
// Throws RootFinderFault on a floating-point fault in the scaling exponent or the first
// bound estimate. Each call has its own working state, sized to the degree.
FoundRoots FindPolynomialRoots(const double* coefficients, int degree, double* realParts,
                               double* imagParts);

}  // namespace vireo
