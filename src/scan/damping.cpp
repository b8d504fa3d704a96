#include "scan/damping.h"

#include <cmath>

#include "locus/locus_store.h"

namespace vireo {

std::optional<int> ChooseDampingPole(std::span<const Complex> poles) {
  std::optional<int> chosen;
  double best = -1.0e300;
  for (int i = 0; i < int(poles.size()); ++i) {
    const Complex& p = poles[i];
    if (p.im > 0.0 && p.re <= 0.0 && (!chosen || p.re > best)) {
      best = p.re;
      chosen = i;
    }
  }
  if (!chosen) return std::nullopt;
  // Real poles count too: the estimate only means something for the pair nearest the axis.
  // A pole at infinity has no place on the plot to compare.
  for (const Complex& p : poles) {
    if (IsPoleAtInfinity(p)) continue;
    if (p.re > 0.0 || p.re > best) return std::nullopt;
  }
  return chosen;
}

double DampingFactor(const Complex& pole) {
  return pole.re < 0.0 ? std::cos(std::atan(pole.im / -pole.re)) : 0.0;
}

}  // namespace vireo
