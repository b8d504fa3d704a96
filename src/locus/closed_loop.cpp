#include "locus/closed_loop.h"

#include <cfloat>
#include <cmath>

namespace vireo {

ClosedLoop BuildClosedLoop(const Polynomial& numerator, const Polynomial& denominator,
                           double gain) {
  ClosedLoop loop;
  loop.order = denominator.count - 1;
  loop.gain = gain;
  const int shift = denominator.count - numerator.count;
  for (int i = 0; i < numerator.count; ++i) loop.paddedNumerator[i + shift] = numerator.c[i];
  for (int i = 0; i <= loop.order; ++i) {
    loop.b[i] = gain * loop.paddedNumerator[i];
    loop.a[i] = denominator.c[i] + gain * loop.paddedNumerator[i];
  }
  return loop;
}

bool RoundedFaithfully(const ClosedLoop& loop, const Polynomial& denominator) {
  if (loop.gain == 0.0) return true;
  constexpr double kLargestCancellation = 16.0;
  for (int i = 0; i <= loop.order; ++i) {
    const double term = std::fabs(loop.b[i]);
    if (loop.paddedNumerator[i] != 0.0 && term < DBL_MIN) return false;
    if (std::fabs(denominator.c[i]) + term > kLargestCancellation * std::fabs(loop.a[i])) {
      return false;
    }
  }
  return true;
}

ExactClosedLoopCoefficients ExactClosedLoop(const Polynomial& numerator,
                                            const Polynomial& denominator, double gain) {
  ExactClosedLoopCoefficients a{};
  const int order = denominator.count - 1;
  const int shift = denominator.count - numerator.count;
  for (int i = 0; i <= order; ++i) a[i] = denominator.c[i];
  for (int i = 0; i < numerator.count; ++i) {
    a[i + shift] = std::fma(static_cast<long double>(gain),
                            static_cast<long double>(numerator.c[i]), a[i + shift]);
  }
  return a;
}

}  // namespace vireo
