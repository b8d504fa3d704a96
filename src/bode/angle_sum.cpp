// The phase of a Bode sample is a sum of root angles: with order 20 above and below, 40
// arc tangents per frequency made up most of the Bode computation. The sum modulo 360° is
// the angle of the product of the vectors jω - r, which costs one arc tangent; the whole
// turns it leaves open are found from a cheap approximate sum that follows the branches of
// VectorAngle's table, since it errs by well under 180° in total.

#include "bode/angle_sum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vireo {

namespace {

constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

// atan t in degrees for 0 <= t <= 1, within 0.09°.
double RoughAtanDegrees(double t) {
  const double radians = std::numbers::pi / 4 * t - t * (t - 1.0) * (0.2447 + 0.0663 * t);
  return radians * DegreesPerRadian;
}

}  // namespace

double VectorAngleSum(std::span<const Complex> roots, double omega) {
  double productRe = 1.0;
  double productIm = 0.0;
  double rough = 0.0;
  for (const Complex& r : roots) {
    const double a = -r.re;
    const double b = omega - r.im;
    // The cases of VectorAngle's table, each with its exact angle or its branch.
    if (b == 0.0) {
      if (a == 0.0) continue;  // the root lies at jω: angle 0, and no direction
      rough += a < 0.0 ? 180.0 : 0.0;
    } else if (a == 0.0) {
      rough += b > 0.0 ? 90.0 : -90.0;
    } else {
      const double ax = std::fabs(a);
      const double bx = std::fabs(b);
      const double firstQuadrant =
          bx <= ax ? RoughAtanDegrees(bx / ax) : 90.0 - RoughAtanDegrees(ax / bx);
      if (a > 0.0) {
        rough += b > 0.0 ? firstQuadrant : -firstQuadrant;
      } else {
        rough += b > 0.0 ? 180.0 - firstQuadrant : firstQuadrant - 180.0;
      }
    }
    // Each factor scaled to a largest part of 1, so that 40 of them neither overflow nor
    // underflow; scaling by a positive number leaves the angle alone.
    const double scale = 1.0 / std::max(std::fabs(a), std::fabs(b));
    const double re = a * scale;
    const double im = b * scale;
    const double nextRe = productRe * re - productIm * im;
    productIm = productRe * im + productIm * re;
    productRe = nextRe;
  }
  const double principal = std::atan2(productIm, productRe) * DegreesPerRadian;
  return principal + 360.0 * std::round((rough - principal) / 360.0);
}

}  // namespace vireo
