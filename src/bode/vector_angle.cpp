#include "bode/vector_angle.h"

#include <cmath>
#include <numbers>

namespace vireo {

namespace {

double AtanDegrees(double x) {
  return std::atan(x) * 180.0 / std::numbers::pi;
}

}  // namespace

double VectorAngle(const Complex& r, double omega) {
  const double a = -r.re;  // from the root to the imaginary axis
  const double b = omega - r.im;
  if (b == 0.0) return a < 0.0 ? 180.0 : 0.0;
  if (a == 0.0) return b > 0.0 ? 90.0 : -90.0;
  if (a > 0.0) return b > 0.0 ? AtanDegrees(b / a) : -AtanDegrees(std::fabs(b) / a);
  // The root lies right of the imaginary axis: the vector points into the left half.
  return b > 0.0 ? 180.0 - AtanDegrees(b / std::fabs(a))
                 : AtanDegrees(std::fabs(b) / std::fabs(a)) - 180.0;
}

}  // namespace vireo
