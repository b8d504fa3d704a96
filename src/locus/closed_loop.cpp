#include "locus/closed_loop.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "exact/root_location.h"
#include "locus/exact_roots.h"
#include "locus/locus_store.h"
#include "roots/root_finder_polish.h"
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

// Whether d + k·n is exactly 0. Scaled by powers of two (which changes no digit) so that k
// and n lie in [1/2, 1), the product's digits lie far above the subnormal doubles and the
// fused multiply-add, rounding the exact sum once, gives 0 exactly when that sum is 0.
bool VanishesExactly(double d, double k, double n) {
  if (k == 0.0 || n == 0.0) return d == 0.0;
  if (d == 0.0 || !std::isfinite(d) || !std::isfinite(k) || !std::isfinite(n)) return false;
  int kExponent = 0;
  int nExponent = 0;
  const double kScaled = std::frexp(k, &kExponent);
  const double nScaled = std::frexp(n, &nExponent);
  const int shift = kExponent + nExponent;
  // The scaled product lies in [1/4, 1): a d of another size cannot cancel it.
  if (std::abs(std::ilogb(d) - shift) > 4) return false;
  return std::fma(kScaled, nScaled, std::ldexp(d, -shift)) == 0.0;
}

// How many leading coefficients of D + K·N are exactly 0 (order + 1 when all are).
int VanishingLeadingTerms(const ClosedLoop& loop, const Polynomial& denominator) {
  int count = 0;
  while (count <= loop.order &&
         VanishesExactly(denominator.c[count], loop.gain, loop.paddedNumerator[count])) {
    ++count;
  }
  return count;
}

// The loop and its denominator without their first `dropped` coefficients. A leading
// coefficient that is not 0 but rounds to 0 in double is given its value rounded from the
// long double sum instead, so that the root finder's first try sees the degree.
struct LowerLoop {
  ClosedLoop loop;
  Polynomial denominator;
};
LowerLoop WithoutLeadingTerms(const ClosedLoop& loop, const Polynomial& denominator, int dropped) {
  LowerLoop lower;
  lower.loop.order = loop.order - dropped;
  lower.loop.gain = loop.gain;
  lower.denominator.count = lower.loop.order + 1;
  for (int i = 0; i <= lower.loop.order; ++i) {
    lower.loop.paddedNumerator[i] = loop.paddedNumerator[i + dropped];
    lower.loop.b[i] = loop.b[i + dropped];
    lower.loop.a[i] = loop.a[i + dropped];
    lower.denominator.c[i] = denominator.c[i + dropped];
  }
  if (lower.loop.a[0] == 0.0) {
    lower.loop.a[0] =
        static_cast<double>(std::fma(static_cast<long double>(lower.loop.gain),
                                     static_cast<long double>(lower.loop.paddedNumerator[0]),
                                     static_cast<long double>(lower.denominator.c[0])));
  }
  return lower;
}

// D + K·N whose leading coefficient rounds to 0: where it is exactly 0 (equal orders, and a
// gain that takes the leading term away), the finite poles are the roots of the polynomial
// of lower degree, and the others have gone to infinity.
FoundRoots FindRootsWithoutLeadingTerm(const ClosedLoop& loop, const Polynomial& denominator,
                                       double* realParts, double* imagParts,
                                       FirstTryPrediction prediction) {
  const int dropped = VanishingLeadingTerms(loop, denominator);
  // D + K·N is 0 itself (N a multiple of D), or its first coefficient that is not 0 lies
  // below the doubles: it has no roots to tell.
  constexpr FoundRoots noDegree{.count = 0, .zeroLeadingCoefficient = true};
  if (dropped > loop.order) return noDegree;
  const LowerLoop lower = WithoutLeadingTerms(loop, denominator, dropped);
  if (lower.loop.a[0] == 0.0) return noDegree;
  const FoundRoots found =
      FindClosedLoopRoots(lower.loop, lower.denominator, realParts, imagParts, prediction);
  if (!found.AllOf(lower.loop.order)) return {.count = found.count};
  for (int j = found.count; j < loop.order; ++j) {
    realParts[j] = PoleAtInfinity.re;
    imagParts[j] = PoleAtInfinity.im;
  }
  return {.count = loop.order};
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
                               double* realParts, double* imagParts,
                               FirstTryPrediction prediction) {
  if (loop.a[0] == 0.0) {
    return FindRootsWithoutLeadingTerm(loop, denominator, realParts, imagParts, prediction);
  }
  if (RoundedFaithfully(loop, denominator)) {
    return OrExactly(
        FindAllPolynomialRootsWith(prediction, loop.a.data(), loop.order, realParts, imagParts),
        loop, denominator, realParts, imagParts);
  }
  const std::array<long double, PolynomialCapacity> exact = WideClosedLoop(loop, denominator);
  return OrExactly(FindAllPolynomialRootsOfExactForm(loop.a.data(), exact.data(), loop.order,
                                                     realParts, imagParts, prediction),
                   loop, denominator, realParts, imagParts);
}

bool PolishPredictedClosedLoopRoots(const ClosedLoop& loop, const Polynomial& denominator,
                                    double* realParts, double* imagParts) {
  if (loop.order < 1 || loop.a[0] == 0.0 || !RoundedFaithfully(loop, denominator)) return false;
  std::array<double, 2 * PolynomialCapacity> saved{};
  PolishRootSet(loop.a.data(), loop.order, realParts, imagParts, loop.order, saved.data());
  return RootsPassChecks(loop.a.data(), loop.order, realParts, imagParts);
}

}  // namespace vireo
