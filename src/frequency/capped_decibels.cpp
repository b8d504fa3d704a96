#include "frequency/capped_decibels.h"

#include <cmath>

namespace vireo {

namespace {

constexpr double kCeilingRatio = 1e200;
// Above this the product d·1e200 would overflow, and no finite |n| can pass it anyway.
constexpr double kLargestTestedDenominator = 1e108;

}  // namespace

double CappedDecibels(double n, double d) {
  const double magnitude = std::fabs(n);
  // d·1e200 brings even a denormal d into the normal range with all of its digits, where
  // |n|/1e200 would lose them; it is 0 for d = 0, a pole met exactly.
  if (magnitude != 0.0 && d < kLargestTestedDenominator && magnitude > d * kCeilingRatio) {
    return CeilingDecibels;
  }
  return 20.0 * std::log10(magnitude / d);
}

}  // namespace vireo
