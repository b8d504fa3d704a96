#include "locus/closed_loop.h"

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

}  // namespace vireo
