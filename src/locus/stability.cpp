#include "locus/stability.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "locus/real_polynomial.h"

namespace vireo {

namespace {

using Poly = RealPolynomial;
using Cx = std::complex<double>;

bool InRange(double gain, const GainRange& range) {
  return std::isfinite(gain) && gain >= range.min && gain <= range.max;
}

}  // namespace

bool ClosedLoopIsStable(const Polynomial& numerator, const Polynomial& denominator, double gain) {
  const Poly n = ToPoly(numerator);
  Poly p = ToPoly(denominator);
  for (std::size_t i = 0; i < n.size(); ++i) p[p.size() - n.size() + i] += gain * n[i];
  DropLeadingZeros(p);
  if (p.size() < 2) return false;
  // Roots at the origin are reported as (0, 0) and are not in the left half-plane.
  const std::vector<Cx> roots = Roots(p);
  if (static_cast<int>(roots.size()) != static_cast<int>(p.size()) - 1) return false;
  return std::all_of(roots.begin(), roots.end(), [](const Cx& r) { return r.real() < 0.0; });
}

StabilityReport AnalyseStability(const Polynomial& numerator, const Polynomial& denominator,
                                 const GainRange& range) {
  StabilityReport report;
  const Poly n = ToPoly(numerator);
  const Poly d = ToPoly(denominator);

  // Crossings: where D(jω)·conj N(jω) is real, K = -D/N is real too.
  for (double w : RealRatioFrequencies(d, n)) {
    const Cx s(0.0, w);
    const Cx nValue = Evaluate(n, s);
    if (std::abs(nValue) == 0.0) continue;  // a zero on the axis: no gain puts a pole there
    // (+ 0.0 writes a crossing at gain zero as 0, not -0.)
    const double gain = -(Evaluate(d, s) * std::conj(nValue)).real() / std::norm(nValue) + 0.0;
    if (InRange(gain, range)) report.crossings.push_back({gain, w});
  }
  std::sort(report.crossings.begin(), report.crossings.end(),
            [](const AxisCrossing& a, const AxisCrossing& b) { return a.gain < b.gain; });
  // A double crossing (a pair and its mirror found twice) is one crossing.
  report.crossings.erase(std::unique(report.crossings.begin(), report.crossings.end(),
                                     [](const AxisCrossing& a, const AxisCrossing& b) {
                                       return std::fabs(a.gain - b.gain) <=
                                                  1e-12 * std::max(1.0, std::fabs(a.gain)) &&
                                              std::fabs(a.frequency - b.frequency) <=
                                                  1e-9 * std::max(1.0, a.frequency);
                                     }),
                         report.crossings.end());

  // Stable intervals: stability can change only at a crossing, or where the leading
  // coefficient of D + K·N vanishes (equal orders at K = -D[0]/N[0], where a pole goes
  // through infinity). Between two such gains it is tested once, in the middle.
  std::vector<double> bounds{range.min, range.max};
  for (const AxisCrossing& c : report.crossings) bounds.push_back(c.gain);
  if (n.size() == d.size() && n[0] != 0.0) {
    const double infinite = -d[0] / n[0];
    if (InRange(infinite, range)) bounds.push_back(infinite);
  }
  std::sort(bounds.begin(), bounds.end());
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
  for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
    const double middle = 0.5 * (bounds[i] + bounds[i + 1]);
    if (!ClosedLoopIsStable(numerator, denominator, middle)) continue;
    if (!report.stableIntervals.empty() && report.stableIntervals.back().max == bounds[i] &&
        ClosedLoopIsStable(numerator, denominator, bounds[i])) {
      report.stableIntervals.back().max = bounds[i + 1];  // stable through the bound
    } else {
      report.stableIntervals.push_back({bounds[i], bounds[i + 1]});
    }
  }

  // Branch points: dK/ds = 0 with K = -D/N, that is N·D' - N'·D = 0, on the real axis.
  Poly branch = Subtract(Multiply(n, Derivative(d)), Multiply(Derivative(n), d));
  DropLeadingZeros(branch);
  for (double s : RealRoots(branch)) {
    const double nValue = Evaluate(n, s);
    if (nValue == 0.0) continue;
    const double gain = -Evaluate(d, s) / nValue;
    if (!InRange(gain, range)) continue;
    // Along the real axis K(σ) has a maximum where branches leave it for positive gains
    // (and a minimum for negative ones): the poles meet there and turn complex.
    const double h = 1e-4 * std::max(1.0, std::fabs(s));
    const auto k = [&](double x) { return -Evaluate(d, x) / Evaluate(n, x); };
    const double curvature = k(s + h) - 2 * gain + k(s - h);
    const bool maximum = curvature < 0.0;
    report.branchPoints.push_back({s, gain, gain >= 0.0 ? maximum : !maximum});
  }
  return report;
}

}  // namespace vireo
