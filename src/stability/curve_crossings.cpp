/*
 * Finds the gains of a range at which the locus meets a damping ray, a vertical line or a circle
 * about the origin. Each curve is described by one real parameter (radius, height or cosine of the
 * angle), the meeting points are real roots of an exact polynomial in it, and GainOnRay turns a
 * root into its gain. Coordinates are worked out with arb balls at the root before they become
 * doubles. A crossing polynomial that is zero throughout means that the curve itself belongs to
 * the locus, which curveIsLocus reports.
 */
#include "stability/curve_crossings.h"

#include <algorithm>

#include "exact/arb_values.h"
#include "exact/real_roots.h"
#include "exact/root_location.h"
#include "stability/ray_conditions.h"

namespace vireo {

namespace {

// The double nearest a constant, through the root's ball evaluation (which ignores the root).
double NearestHertzOf(const RealRoot& anyRoot, double radiansPerSecond) {
  return anyRoot.NearestOf([radiansPerSecond](arb_ptr out, arb_srcptr, slong precision) {
    ArbValue twoPi;
    arb_const_pi(twoPi.v, precision);
    // Doubling by the exponent adds no rounding to the ball of π. For 10 rad/s the division then
    // gives 10 / 6.28319 = 1.59155 Hz.
    arb_mul_2exp_si(twoPi.v, twoPi.v, 1);
    arb_set_d(out, radiansPerSecond);
    arb_div(out, out, twoPi.v, precision);
  });
}

// √(1 - c²)·scale at the root c, and whether it is exactly 0 there.
double SineTimes(const RealRoot& c, double scale) {
  const ExactPolynomial sineSquared = ExactPolynomial::Constant(1.0) - ExactPolynomial::Monomial(2);
  return c.NearestOf(
      [scale](arb_ptr out, arb_srcptr x, slong precision) {
        // The square less 1 is negated to give 1 - c². With c = 0.6 and a scale of 5 the result is
        // √0.64·5 = 4, where CosineTimes gives 3.
        ArbValue sine;
        arb_mul(sine.v, x, x, precision);
        arb_sub_si(sine.v, sine.v, 1, precision);
        arb_neg(sine.v, sine.v);
        arb_sqrt(sine.v, sine.v, precision);
        arb_set_d(out, scale);
        // A ball around 0 cannot prove that a value is 0, so the second function settles that case
        // exactly, by the sign of 1 - c² at the root; it is 0 at c = ±1, the real axis.
        arb_mul(out, out, sine.v, precision);
      },
      [&c, &sineSquared] { return c.SignOf(sineSquared) == 0; });
}

// c·scale at the root c.
double CosineTimes(const RealRoot& c, double scale) {
  return c.NearestOf(
      [scale](arb_ptr out, arb_srcptr x, slong precision) {
        ArbValue factor;
        arb_set_d(factor.v, scale);
        arb_mul(out, x, factor.v, precision);
      },
      [&c] { return c.SignOf(ExactPolynomial::Monomial(1)) == 0; });
}

}  // namespace

CurveCrossings DampingRayCrossings(const ExactPolynomial& n, const ExactPolynomial& d, double zeta,
                                   const GainRange& range, bool includeOrigin) {
  // The ray is named by the cosine of its angle, which is -ζ in the left half-plane; ζ = 0 makes
  // it the upper imaginary axis.
  const RayConditions ray = ConditionsOnRay(n, d, -zeta);
  CurveCrossings result;
  result.curveIsLocus = ray.crossing.IsZero();
  for (const GainOnRay& g : GainsOnRay(ray, includeOrigin)) {
    if (!g.Within(range.min, range.max)) continue;
    // The root is the distance from the origin. For ζ = 0 the real part is set to 0 directly,
    // because the zero test in CosineTimes looks at the root alone and not at the scale.
    const RealRoot& r = g.Root();
    // s = r·(-ζ + j√(1 - ζ²)) = r·(c + j√(1 - c²)) with c = -ζ: the circle's parts at radius r.
    const double re = zeta == 0.0 ? 0.0 : CosineTimes(r, -zeta);
    // The sine comes from ζ and only the radius from the root: ζ = 0.6 and r = 5 give the point -3
    // + 4j. The second function reports an exact 0 for a root at the origin.
    const double im = r.NearestOf(
        [zeta](arb_ptr out, arb_srcptr x, slong precision) {
          ArbValue sine;
          arb_set_d(sine.v, zeta);
          arb_mul(sine.v, sine.v, sine.v, precision);
          arb_sub_si(sine.v, sine.v, 1, precision);
          arb_neg(sine.v, sine.v);
          arb_sqrt(sine.v, sine.v, precision);
          arb_mul(out, x, sine.v, precision);
        },
        [&r] { return r.SignOf(ExactPolynomial::Monomial(1)) == 0; });
    result.points.push_back({g.Nearest(), {re, im}, r.Nearest(), r.NearestHertz()});
  }
  return result;
}

CurveCrossings VerticalLineCrossings(const ExactPolynomial& n, const ExactPolynomial& d,
                                     double sigma, const GainRange& range) {
  // Shifting both polynomials by -σ puts the line Re s = -σ on the imaginary axis, so the
  // conditions for a ray of cosine 0 serve here too. The roots are then heights ω on the line.
  const RayConditions axis = ConditionsOnRay(n.Shifted(-sigma), d.Shifted(-sigma), 0.0);
  CurveCrossings result;
  result.curveIsLocus = axis.crossing.IsZero();
  // The origin of the shifted plane is the real point -σ, an ordinary point of the line, so it is
  // always included.
  for (const GainOnRay& g : GainsOnRay(axis, true)) {
    if (!g.Within(range.min, range.max)) continue;
    const RealRoot& w = g.Root();
    // |s| = √(σ² + ω²).
    const double size = w.NearestOf([sigma](arb_ptr out, arb_srcptr x, slong precision) {
      ArbValue s;
      arb_set_d(s.v, sigma);
      arb_mul(s.v, s.v, s.v, precision);
      arb_mul(out, x, x, precision);
      arb_add(out, out, s.v, precision);
      arb_sqrt(out, out, precision);
    });
    // Adding 0.0 turns the -0 that σ = 0 would give into 0. The frequency in hertz belongs to the
    // distance |s| and not to the height: σ = 3 and ω = 4 give 5 rad/s.
    result.points.push_back(
        {g.Nearest(), {-sigma + 0.0, w.Nearest()}, size, NearestHertzOf(w, size)});
  }
  return result;
}

CurveCrossings CircleCrossings(const ExactPolynomial& n, const ExactPolynomial& d, double radius,
                               const GainRange& range) {
  RayConditions circle = ConditionsOnCircle(n, d, radius);
  CurveCrossings result;
  result.curveIsLocus = circle.crossing.IsZero();
  // A polynomial that is zero everywhere has no separate roots to list, so this must come before
  // the root search.
  if (result.curveIsLocus) return result;
  // Im[D·conj N] = sin φ·C(c): the real-axis points c = ±1 are on the locus too, at
  // K = -D(±R)/N(±R). (1 - c²)·C holds both kinds of point.
  const ExactPolynomial sineSquared = ExactPolynomial::Constant(1.0) - ExactPolynomial::Monomial(2);
  circle.crossing = sineSquared * circle.crossing;
  const ExactPolynomial c = ExactPolynomial::Monomial(1);
  const ExactPolynomial one = ExactPolynomial::Constant(1.0);
  std::vector<CurveCrossing> points;
  // The roots are taken in rising order of c, which the reversal below relies on: -0.5, 0, 1
  // becomes 1, 0, -0.5, the angles 0°, 90° and 120°.
  for (RealRoot& root : RealRootsOf(circle.crossing)) {
    // Only a value from -1 to 1 is the cosine of a real angle. The signs are decided exactly, so
    // the ends ±1, brought in by the factor above, are kept.
    if (root.SignOf(c - one) > 0 || root.SignOf(c + one) < 0) continue;
    // At such a point N is 0 and K = -D/N has no finite value, so the root is dropped before a
    // gain is formed from it.
    if (root.SignOf(circle.size) == 0) continue;  // a zero of the loop on the circle
    // The root is moved into g, so from here on it is read through g.Root().
    const GainOnRay g(circle, std::move(root));
    if (!g.Within(range.min, range.max)) continue;
    const RealRoot& r = g.Root();
    points.push_back({g.Nearest(),
                      {CosineTimes(r, radius), SineTimes(r, radius)},
                      radius,
                      NearestHertzOf(r, radius)});
  }
  // From the angle 0 round to π: c falls.
  std::reverse(points.begin(), points.end());
  result.points = std::move(points);
  return result;
}

// At a root shared by N and D the sum D + K·N is 0 for every K, so it would pass for a crossing
// with no gain of its own. Dividing both by the same polynomial leaves D/N, and with it the gains,
// unchanged.
CoprimeLoop WithoutCommonFactors(const Polynomial& numerator, const Polynomial& denominator) {
  const ExactPolynomial n = ExactPolynomialOf(numerator);
  const ExactPolynomial d = ExactPolynomialOf(denominator);
  const ExactPolynomial common = Gcd(n, d);
  return {n.DividedBy(common), d.DividedBy(common)};
}

// Only the points are handed on, so an empty list can mean that no crossing lies in the range or
// that the whole circle is on the locus; the exact overload tells them apart.
std::vector<CurveCrossing> CircleCrossings(const Polynomial& numerator,
                                           const Polynomial& denominator, double radius,
                                           const GainRange& range) {
  const CoprimeLoop loop = WithoutCommonFactors(numerator, denominator);
  return CircleCrossings(loop.numerator, loop.denominator, radius, range).points;
}

// The common factors go before the shift by σ, so a pole cancelled by a zero on the line gives no
// crossing of its own.
std::vector<CurveCrossing> VerticalLineCrossings(const Polynomial& numerator,
                                                 const Polynomial& denominator, double sigma,
                                                 const GainRange& range) {
  const CoprimeLoop loop = WithoutCommonFactors(numerator, denominator);
  return VerticalLineCrossings(loop.numerator, loop.denominator, sigma, range).points;
}

}  // namespace vireo
