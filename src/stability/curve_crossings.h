#pragma once

#include <complex>
#include <vector>

#include "exact/exact_polynomial.h"
#include "types/gain_range.h"
#include "types/polynomial.h"

namespace vireo {

// A point where a closed-loop pole lies on a curve of the plane (a ray of constant damping,
// a vertical line, a circle about the origin) at a gain of the range, and the gain there:
// the point in the closed upper half-plane (its mirror image is a pole at the same gain),
// every figure the double nearest its exact value.
struct CurveCrossing {
  double gain = 0.0;
  std::complex<double> point;
  double naturalFrequency = 0.0;  // |s| in rad/s
  double hertz = 0.0;             // |s|/(2π)
};

// The crossings of one curve. Where the whole curve lies on the locus (D/N real all along
// it) the poles move along it over a stretch of gains and no single crossing is listed.
struct CurveCrossings {
  std::vector<CurveCrossing> points;
  bool curveIsLocus = false;
};

// The ray s = r·(-ζ + j·√(1 - ζ²)), 0 <= ζ < 1, by distance from the origin; the origin
// itself (r = 0, the apex of the sector of damping ratios above ζ) only where asked.
CurveCrossings DampingRayCrossings(const ExactPolynomial& n, const ExactPolynomial& d, double zeta,
                                   const GainRange& range, bool includeOrigin);
// The line Re s = -σ, from the real axis up: the imaginary-axis conditions of the loop
// seen from -σ, D(u - σ) + K·N(u - σ).
CurveCrossings VerticalLineCrossings(const ExactPolynomial& n, const ExactPolynomial& d,
                                     double sigma, const GainRange& range);
// The circle |s| = R > 0, from the positive real axis round to the negative one: the
// condition in c = cos φ (ray_conditions.h), with the two points ±R of the real axis.
CurveCrossings CircleCrossings(const ExactPolynomial& n, const ExactPolynomial& d, double radius,
                               const GainRange& range);

// The loop N/D with the factors they share taken out: those are poles fixed at every gain,
// never points where a branch crosses a curve (and a second pole passing through one of them
// would be missed where N vanishes).
struct CoprimeLoop {
  ExactPolynomial numerator;
  ExactPolynomial denominator;
};
CoprimeLoop WithoutCommonFactors(const Polynomial& numerator, const Polynomial& denominator);

// vireo-cli poles --wn W and --sigma S: the crossings of the circle |s| = W and of the line
// Re s = -S by the branches of the coprime loop.
std::vector<CurveCrossing> CircleCrossings(const Polynomial& numerator,
                                           const Polynomial& denominator, double radius,
                                           const GainRange& range);
std::vector<CurveCrossing> VerticalLineCrossings(const Polynomial& numerator,
                                                 const Polynomial& denominator, double sigma,
                                                 const GainRange& range);

}  // namespace vireo
