/*
 * Gathers what is laid over a locus picture, as values and without drawing anything.
 * LocusOverlaysOf passes the grid flag through, asks RequiredRegion for the region and, only with
 * the rules on, adds the analysis and the arrows.
 */
#include "analysis/locus_overlays.h"

#include <cmath>
#include <complex>

#include "locus/branch_tangent.h"
#include "locus/gain_sweep.h"
#include "locus/locus_store.h"
#include "locus/real_polynomial.h"

namespace vireo {

std::vector<BranchArrow> BranchArrowsOf(const LocusCalculation& calculation) {
  const RealPolynomial n = ToPoly(calculation.WorkingFunction.numerator);
  const RealPolynomial d = ToPoly(calculation.WorkingFunction.denominator);
  const double sign = SweepLimitsOf(calculation.Range).sign;
  std::vector<BranchArrow> arrows;
  for (double fraction : ArrowStepFractions) {
    // With 200 steps the four fractions give steps 30, 80, 130 and 180.
    const int step = static_cast<int>(std::lround(fraction * calculation.GainStepCount));
    const double gain = calculation.GainOfStep(step);
    for (const Complex& pole : calculation.PolesOfStep(step)) {
      if (IsPoleAtInfinity(pole)) continue;
      const std::complex<double> tangent = sign * BranchTangent(n, d, gain, {pole.re, pole.im});
      const double length = std::abs(tangent);
      // Tested before the division below, which would give NaN components for a length of 0 or
      // infinity.
      if (!std::isfinite(length) || length == 0.0) continue;
      arrows.push_back({pole, {tangent.real() / length, tangent.imag() / length}});
    }
  }
  return arrows;
}

std::optional<PlaneRegion> RequiredRegion(const Requirements& requirements) {
  if (!requirements.Any()) return std::nullopt;
  return RegionOf(requirements);
}

LocusOverlays LocusOverlaysOf(const LocusCalculation& calculation, bool dampingGrid,
                              const Requirements& requirements, bool rules) {
  LocusOverlays overlays;
  overlays.dampingGrid = dampingGrid;
  overlays.region = RequiredRegion(requirements);
  if (rules) {
    // If this throws, the exception leaves the function, so the caller gets no half-filled
    // overlays.
    overlays.rules = AnalyseLocus(calculation);
    overlays.arrows = BranchArrowsOf(calculation);
  }
  return overlays;
}

}  // namespace vireo
