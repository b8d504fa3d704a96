#include "locus/closed_loop.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "exact/root_location.h"
#include "locus/exact_roots.h"
#include "roots/root_finder_rescale.h"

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

namespace {

// Whether a holds every coefficient of D + K·N within 16 rounding units of its own size.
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

// D + K·N in long double: its exponent range holds every term, and the fused multiply-add
// rounds each coefficient once.
std::array<long double, PolynomialCapacity> WideClosedLoop(const ClosedLoop& loop,
                                                           const Polynomial& denominator) {
  std::array<long double, PolynomialCapacity> wide{};
  for (int i = 0; i <= loop.order; ++i) {
    wide[i] = std::fma(static_cast<long double>(loop.gain),
                       static_cast<long double>(loop.paddedNumerator[i]),
                       static_cast<long double>(denominator.c[i]));
  }
  return wide;
}

// The further try where the root finder's tries came short: the roots of D + K·N formed
// exactly, each rounded to the nearest double, put to the checks on D + K·N as the tries
// were.
FoundRoots OrExactly(const FoundRoots& found, const ClosedLoop& loop, const Polynomial& denominator,
                     double* realParts, double* imagParts) {
  if (found.zeroLeadingCoefficient || found.count == loop.order) return found;
  Polynomial numerator;
  numerator.count = loop.order + 1;
  std::copy(loop.paddedNumerator.begin(), loop.paddedNumerator.end(), numerator.c.begin());
  const ExactPolynomial exact = ExactClosedLoop(numerator, denominator, loop.gain);
  const std::array<long double, PolynomialCapacity> given = WideClosedLoop(loop, denominator);
  if (!ExactRootsPassingChecks(exact, given.data(), loop.order, realParts, imagParts)) {
    return found;
  }
  return {.count = loop.order};
}

}  // namespace

FoundRoots FindClosedLoopRoots(const ClosedLoop& loop, const Polynomial& denominator,
                               double* realParts, double* imagParts) {
  if (RoundedFaithfully(loop, denominator)) {
    return OrExactly(FindAllPolynomialRoots(loop.a.data(), loop.order, realParts, imagParts), loop,
                     denominator, realParts, imagParts);
  }
  const std::array<long double, PolynomialCapacity> exact = WideClosedLoop(loop, denominator);
  return OrExactly(FindAllPolynomialRootsOfExactForm(loop.a.data(), exact.data(), loop.order,
                                                     realParts, imagParts),
                   loop, denominator, realParts, imagParts);
}

}  // namespace vireo
