#include "locus/stability.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <optional>

#include "frequency/imaginary_axis.h"
#include "locus/closed_loop.h"
#include "locus/real_polynomial.h"

namespace vireo {

namespace {

using Poly = RealPolynomial;
using Cx = std::complex<double>;

bool InRange(double gain, const GainRange& range) {
  return std::isfinite(gain) && gain >= range.min && gain <= range.max;
}

// Σ|c_i|·ω^i: the size of the terms that p(jω) is summed from. Evaluated in floating point,
// p(jω) is only known to within a small multiple of machine precision times this.
double TermSize(const Poly& p, double omega) {
  double size = 0.0;
  for (double c : p) size = size * omega + std::fabs(c);
  return size;
}

// How many roundings of the terms a value may carry and still count as zero: a handful
// per term, for polynomials up to order 20 and a frequency that is itself a computed root.
double RoundingTolerance(const Poly& p) {
  return 64.0 * static_cast<double>(p.size()) * std::numeric_limits<double>::epsilon();
}

// The gain at which D + K·N has the root jω, if there is one: D(jω)·conj N(jω) is real
// at the frequencies given, but a frequency where N(jω) vanishes (a zero of the loop on
// the axis, or a factor N and D share there) is no crossing, and the gain found must
// really put the root on the axis.
std::optional<double> CrossingGain(const Poly& n, const Poly& d, double omega) {
  const RatioOnImaginaryAxis loop(n, d);
  const Cx nValue = loop.Numerator(omega);
  const Cx dValue = loop.Denominator(omega);
  const double nSize = TermSize(n, omega);
  const double dSize = TermSize(d, omega);
  if (std::abs(nValue) <= RoundingTolerance(n) * nSize) return std::nullopt;
  // (+ 0.0 writes a crossing at gain zero as 0, not -0.)
  const double gain = -(dValue * std::conj(nValue)).real() / std::norm(nValue) + 0.0;
  const double residual = std::abs(dValue + gain * nValue);
  if (!(residual <=
        RoundingTolerance(d.size() > n.size() ? d : n) * (dSize + std::fabs(gain) * nSize))) {
    return std::nullopt;
  }
  return gain;
}

// A gain strictly between two neighbouring bounds (of one sign), where the stability of
// the whole interval is tested. Any gain inside would do in exact arithmetic; a small one
// is taken, because at large gains some poles approach the zeros and, where a zero lies on
// the axis, come within rounding of it (for a range up to 1e300 its middle is useless).
double TestGain(double from, double to) {
  const double sign = to > 0.0 ? 1.0 : -1.0;
  const double lower = std::min(std::fabs(from), std::fabs(to));
  const double upper = std::max(std::fabs(from), std::fabs(to));
  const double size = lower > 0.0 ? std::min(2.0 * lower, std::sqrt(lower) * std::sqrt(upper))
                                  : std::min(0.5 * upper, 1.0);
  return sign * size;
}

// Whether N and D share a root on the imaginary axis. D + K·N then keeps that root for
// every gain, and no gain makes the loop stable.
bool SharedRootOnAxis(const Poly& n, const Poly& d) {
  for (const Cx& zero : Roots(n)) {
    if (std::fabs(zero.real()) > 1e-9 * std::abs(zero)) continue;
    const double omega = std::fabs(zero.imag());
    if (std::abs(ValueOnImaginaryAxis(d, omega)) <= RoundingTolerance(d) * TermSize(d, omega)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool ClosedLoopIsStable(const Polynomial& numerator, const Polynomial& denominator, double gain) {
  const ClosedLoop loop = BuildClosedLoop(numerator, denominator, gain);
  Poly p(loop.a.begin(), loop.a.begin() + loop.order + 1);
  DropLeadingZeros(p);
  if (p.size() < 2) return false;
  // Roots at the origin are reported as (0, 0) and are not in the left half-plane.
  const std::vector<Cx> roots = Roots(p);
  return std::all_of(roots.begin(), roots.end(), [](const Cx& r) { return r.real() < 0.0; });
}

StabilityReport AnalyseStability(const Polynomial& numerator, const Polynomial& denominator,
                                 const GainRange& range) {
  StabilityReport report;
  const Poly n = ToPoly(numerator);
  const Poly d = ToPoly(denominator);

  // Crossings: where D(jω)·conj N(jω) is real, K = -D/N is real too.
  for (double w : RealRatioFrequencies(d, n)) {
    const std::optional<double> gain = CrossingGain(n, d, w);
    if (gain && InRange(*gain, range)) report.crossings.push_back({*gain, w});
  }
  std::sort(report.crossings.begin(), report.crossings.end(),
            [](const AxisCrossing& a, const AxisCrossing& b) {
              return a.gain < b.gain || (a.gain == b.gain && a.frequency < b.frequency);
            });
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
  // through infinity). Between two such gains it is tested once, at one gain inside. A
  // crossing always ends an interval: a pole lies on the axis there, even where the pair
  // only touches the axis and the loop is stable on both sides.
  const bool neverStable = SharedRootOnAxis(n, d);
  std::vector<double> bounds{range.min, range.max};
  // A range of both signs is split at zero, so that each interval tested has one sign.
  if (range.min < 0.0 && range.max > 0.0) bounds.push_back(0.0);
  for (const AxisCrossing& c : report.crossings) bounds.push_back(c.gain);
  if (n.size() == d.size() && n[0] != 0.0) {
    const double infinite = -d[0] / n[0];
    if (InRange(infinite, range)) bounds.push_back(infinite);
  }
  std::sort(bounds.begin(), bounds.end());
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
  const auto isCrossing = [&report](double gain) {
    return std::any_of(report.crossings.begin(), report.crossings.end(),
                       [gain](const AxisCrossing& c) { return c.gain == gain; });
  };
  for (std::size_t i = 0; i + 1 < bounds.size() && !neverStable; ++i) {
    if (!ClosedLoopIsStable(numerator, denominator, TestGain(bounds[i], bounds[i + 1]))) continue;
    if (!report.stableIntervals.empty() && report.stableIntervals.back().max == bounds[i] &&
        !isCrossing(bounds[i]) && ClosedLoopIsStable(numerator, denominator, bounds[i])) {
      report.stableIntervals.back().max = bounds[i + 1];  // stable through the bound
    } else {
      report.stableIntervals.push_back({bounds[i], bounds[i + 1]});
    }
  }

  // Branch points: dK/ds = 0 with K = -D/N, that is N·D' - N'·D = 0, on the real axis.
  Poly branch = Subtract(Multiply(n, Derivative(d)), Multiply(Derivative(n), d));
  DropLeadingZeros(branch);
  const std::vector<double> candidates = RealRoots(branch);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const double s = candidates[i];
    // A multiple root (several branches meeting at one point) is one point.
    if (i > 0 && std::fabs(s - candidates[i - 1]) <= 1e-9 * std::fabs(s)) continue;
    const double nValue = Evaluate(n, s);
    if (nValue == 0.0) continue;
    const double gain = -Evaluate(d, s) / nValue + 0.0;  // + 0.0: no gain of -0
    if (!InRange(gain, range)) continue;
    // Along the real axis K(σ) has a maximum where branches leave it as the gain grows, and
    // a minimum where they come back; read from K on both sides of the point, which also
    // covers points where more than two branches meet (K(σ) - K* ~ (σ - s)^m, m > 2). Where
    // K crosses K* there (m odd), some branches stay on the axis and the others leave it.
    // For negative gains the locus is followed as the gain falls, which swaps the two.
    const double h = 1e-4 * std::max(1.0, std::fabs(s));
    const auto k = [&](double x) { return -Evaluate(d, x) / Evaluate(n, x); };
    const bool belowLeft = k(s - h) < gain;
    const bool belowRight = k(s + h) < gain;
    const bool growingLeaves = belowLeft == belowRight ? belowLeft : true;
    const bool fallingLeaves = belowLeft == belowRight ? !belowLeft : true;
    if (gain != 0.0) {
      report.branchPoints.push_back({s, gain, gain > 0.0 ? growingLeaves : fallingLeaves});
    } else if ((range.max > 0.0 && growingLeaves) || (range.min < 0.0 && fallingLeaves)) {
      // Several open-loop poles at s, which branches leave as the gain moves off 0. Where
      // they all move apart along the axis instead, s is no point of leaving or entering.
      report.branchPoints.push_back({s, gain, true});
    }
  }
  return report;
}

}  // namespace vireo
