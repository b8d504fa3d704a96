#pragma once

#include <functional>
#include <optional>

#include "exact/exact_polynomial.h"
#include "exact/real_roots.h"

namespace vireo {

// The locus condition along a ray from the origin, s = r·u with u = c + j·√(1 - c²)
// (c = 0: the imaginary axis, r = ω; c = -ζ: the ray of damping ratio ζ). A point of the ray
// lies on the locus exactly when K = -D(s)/N(s) is real: D(s)·conj N(s) = G(r) +
// j·√(1 - c²)·C(r) is real, so C(r) = 0, and then K = -G(r)/M(r) with M(r) = |N(s)|². All
// three are exact polynomials in r.
struct RayConditions {
  ExactPolynomial crossing;  // C
  ExactPolynomial real;      // G
  ExactPolynomial size;      // M = |N(r·u)|²
};
RayConditions ConditionsOnRay(const ExactPolynomial& n, const ExactPolynomial& d, double cosine);

// The same condition on the circle s = R·e^(jφ), as polynomials in c = cos φ
// (exact_polynomial.h): D(s)·conj N(s) = G(c) + j·sin φ·C(c), real where sin φ = 0 (the
// points ±R of the real axis) or C(c) = 0, and K = -G(c)/M(c) there with M = |N(s)|².
RayConditions ConditionsOnCircle(const ExactPolynomial& n, const ExactPolynomial& d, double radius);

// A point of the ray where the locus meets it, a root of C where N does not vanish: the gain
// there, exactly compared with the limits of a range.
class GainOnRay {
 public:
  GainOnRay(const RayConditions& conditions, RealRoot root)
      : conditions_(&conditions), root_(std::move(root)) {}
  const RealRoot& Root() const { return root_; }
  // The sign of K - limit, exactly: K - L = -(G + L·M)/M with M > 0.
  int CompareWith(double limit) const;
  bool Within(double min, double max) const;
  double Nearest() const;  // the double nearest K

 private:
  const RayConditions* conditions_;
  RealRoot root_;
  mutable std::optional<double> nearest_;
};

// Whether an exact value lies in [min, max], from the double nearest it: rounding keeps the
// order, so only a nearest double equal to a limit leaves the question to `compareExactly`
// (the sign of the value minus a limit).
bool WithinLimits(double nearest, double min, double max,
                  const std::function<int(double)>& compareExactly);

// The points r >= 0 (r > 0 off the imaginary axis) of the ray on the locus, ascending. None
// where C is identically 0: the whole ray is then on the locus.
std::vector<GainOnRay> GainsOnRay(const RayConditions& conditions, bool includeOrigin);

}  // namespace vireo
