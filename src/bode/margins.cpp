#include "bode/margins.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "frequency/imaginary_axis.h"
#include "locus/real_polynomial.h"

namespace vireo {

namespace {

using Cx = std::complex<double>;

}  // namespace

Margins ComputeMargins(const Polynomial& numerator, const Polynomial& denominator, double gain) {
  Margins margins;
  const RealPolynomial n = ToPoly(numerator);
  const RealPolynomial d = ToPoly(denominator);
  const RatioOnImaginaryAxis loop(n, d);
  // Phase crossovers: where N(jω)·conj D(jω) is real, with L(jω) negative.
  for (double w : RealRatioFrequencies(n, d)) {
    const Cx l = loop.Value(gain, w);
    if (!std::isfinite(l.real()) || !(l.real() < 0.0)) continue;
    const double margin = -20.0 * std::log10(std::abs(l));
    margins.phaseCrossovers.push_back({w, margin});
    if (!margins.gainMarginDb || std::fabs(margin) < std::fabs(*margins.gainMarginDb)) {
      margins.gainMarginDb = margin;
      margins.gainMarginRadPerSecond = w;
    }
  }

  // Gain crossovers: K²·|N(jω)|² - |D(jω)|² = 0.
  RealPolynomial unitMagnitude =
      Subtract(Multiply(SquaredMagnitudeOnImaginaryAxis(n), RealPolynomial{gain * gain}),
               SquaredMagnitudeOnImaginaryAxis(d));
  DropLeadingZeros(unitMagnitude);
  for (double w : RealRoots(unitMagnitude)) {
    if (w < 0.0) continue;
    const Cx l = loop.Value(gain, w);
    if (!std::isfinite(l.real())) continue;
    // 180° + arg L, brought into (-180°, 180°].
    double margin = 180.0 + std::arg(l) * 180.0 / std::numbers::pi;
    if (margin > 180.0) margin -= 360.0;
    GainCrossover crossover{w, margin, std::nullopt};
    if (w > 0.0) {
      const double turn = margin < 0.0 ? margin + 360.0 : margin;
      crossover.delayMarginSeconds = turn * std::numbers::pi / 180.0 / w;
      if (!margins.delayMarginSeconds ||
          *crossover.delayMarginSeconds < *margins.delayMarginSeconds) {
        margins.delayMarginSeconds = crossover.delayMarginSeconds;
      }
    }
    margins.gainCrossovers.push_back(crossover);
    if (!margins.phaseMarginDegrees || std::fabs(margin) < std::fabs(*margins.phaseMarginDegrees)) {
      margins.phaseMarginDegrees = margin;
      margins.phaseMarginRadPerSecond = w;
    }
  }
  const auto byFrequency = [](const auto& a, const auto& b) {
    return a.radPerSecond < b.radPerSecond;
  };
  std::sort(margins.phaseCrossovers.begin(), margins.phaseCrossovers.end(), byFrequency);
  std::sort(margins.gainCrossovers.begin(), margins.gainCrossovers.end(), byFrequency);
  return margins;
}

}  // namespace vireo
