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

bool LostToUnderflow(const ClosedLoop& loop) {
  if (loop.gain == 0.0) return false;
  for (int i = 0; i <= loop.order; ++i) {
    if (loop.paddedNumerator[i] != 0.0 && std::fabs(loop.b[i]) < DBL_MIN) return true;
  }
  return false;
}

ExactClosedLoopCoefficients ExactClosedLoop(const Polynomial& numerator,
                                            const Polynomial& denominator, double gain) {
  ExactClosedLoopCoefficients a{};
  const int order = denominator.count - 1;
  const int shift = denominator.count - numerator.count;
  for (int i = 0; i <= order; ++i) a[i] = denominator.c[i];
  for (int i = 0; i < numerator.count; ++i) {
    a[i + shift] += static_cast<long double>(gain) * numerator.c[i];
  }
  return a;
}

}  // namespace vireo
