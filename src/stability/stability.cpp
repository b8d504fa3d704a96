#include "stability/stability.h"

#include <algorithm>
#include <cmath>

#include "exact/root_location.h"
#include "stability/ray_conditions.h"

namespace vireo {

namespace {

bool IsStable(const Polynomial& numerator, const Polynomial& denominator, double gain) {
  return ClassifyClosedLoop(numerator, denominator, gain) == LoopStability::Stable;
}

std::vector<AxisCrossing> CrossingsIn(const RayConditions& axis, const GainRange& range) {
  std::vector<AxisCrossing> crossings;
  for (const GainOnRay& g : GainsOnRay(axis, true)) {
    if (g.Within(range.min, range.max)) {
      crossings.push_back({g.Nearest(), g.Root().Nearest(), g.Root().NearestHertz()});
    }
  }
  std::sort(crossings.begin(), crossings.end(), [](const AxisCrossing& a, const AxisCrossing& b) {
    return a.gain < b.gain || (a.gain == b.gain && a.frequency < b.frequency);
  });
  return crossings;
}

// A gain strictly between two neighbouring bounds (of one sign), where the stability of
// the whole interval is tested. Any gain inside would do; a small one keeps the test loop's
// coefficients of moderate size.
double TestGain(double from, double to) {
  const double sign = to > 0.0 ? 1.0 : -1.0;
  const double lower = std::min(std::fabs(from), std::fabs(to));
  const double upper = std::max(std::fabs(from), std::fabs(to));
  const double size = lower > 0.0 ? std::min(2.0 * lower, std::sqrt(lower) * std::sqrt(upper))
                                  : std::min(0.5 * upper, 1.0);
  return sign * size;
}

// Stability can change only at a crossing, or where the leading coefficient of D + K·N
// vanishes (equal orders at K = -D[0]/N[0], where a pole goes through infinity). Between two
// such gains it is decided once, at one gain inside. A crossing always ends an interval: a
// pole lies on the axis there, even where the pair only touches the axis.
std::vector<GainRange> StableIntervals(const Polynomial& numerator, const Polynomial& denominator,
                                       const GainRange& range,
                                       const std::vector<AxisCrossing>& crossings) {
  std::vector<double> bounds{range.min, range.max};
  // A range of both signs is split at zero, so that each interval tested has one sign.
  if (range.min < 0.0 && range.max > 0.0) bounds.push_back(0.0);
  for (const AxisCrossing& c : crossings) bounds.push_back(c.gain);
  if (numerator.count == denominator.count && numerator.c[0] != 0.0) {
    const double infinite = -denominator.c[0] / numerator.c[0];
    if (infinite >= range.min && infinite <= range.max) bounds.push_back(infinite);
  }
  std::sort(bounds.begin(), bounds.end());
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
  const auto isCrossing = [&crossings](double gain) {
    return std::any_of(crossings.begin(), crossings.end(),
                       [gain](const AxisCrossing& c) { return c.gain == gain; });
  };
  std::vector<GainRange> intervals;
  for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
    if (!IsStable(numerator, denominator, TestGain(bounds[i], bounds[i + 1]))) continue;
    if (!intervals.empty() && intervals.back().max == bounds[i] && !isCrossing(bounds[i]) &&
        IsStable(numerator, denominator, bounds[i])) {
      intervals.back().max = bounds[i + 1];  // stable through the bound
    } else {
      intervals.push_back({bounds[i], bounds[i + 1]});
    }
  }
  return intervals;
}

// Branch points: dK/ds = 0 with K = -D/N, that is B = N·D' - N'·D = 0, on the real axis, for
// the loop with the factors N and D share taken out (they are roots of D + K·N at every
// gain, never points where branches meet).
std::vector<BranchPoint> BranchPointsIn(const ExactPolynomial& n, const ExactPolynomial& d,
                                        const GainRange& range) {
  const ExactPolynomial common = Gcd(n, d);
  const ExactPolynomial nr = n.DividedBy(common);
  const ExactPolynomial dr = d.DividedBy(common);
  const ExactPolynomial b = nr * dr.Derivative() - nr.Derivative() * dr;
  std::vector<BranchPoint> points;
  if (b.IsZero()) return points;
  const ExactPolynomial minusD = ExactPolynomial() - dr;
  for (const RealRoot& root : RealRootsOf(b)) {
    const int nSign = root.SignOf(nr);
    if (nSign == 0) continue;  // a multiple zero: K is infinite there
    // K - L = -(D + L·N)/N.
    const auto compare = [&](double limit) { return -root.SignOf(dr + nr.Times(limit)) * nSign; };
    const double gain = root.NearestRatio(minusD, nr) + 0.0;
    if (!WithinLimits(gain, range.min, range.max, compare)) continue;
    const int gainSign = gain > 0.0 ? 1 : gain < 0.0 ? -1 : -root.SignOf(dr) * nSign;
    // Along the real axis K(σ) has a maximum where branches leave it as the gain grows, and
    // a minimum where they come back. With B of multiplicity m at s, K' = -B/N² has the sign
    // of -B^(m)(s) just right of s and of -(-1)^m·B^(m)(s) just left, so K - K* lies below 0
    // right of s where B^(m)(s) > 0 and left where (-1)^m·B^(m)(s) < 0. Where K crosses K*
    // there (m even), some branches stay on the axis and the others leave it. For negative
    // gains the locus is followed as the gain falls, which swaps the two.
    const int m = root.Multiplicity();
    const int slope = root.SignOf(b.NthDerivative(m));
    const bool belowRight = slope > 0;
    const bool belowLeft = (m % 2 == 0 ? slope : -slope) < 0;
    const bool growingLeaves = belowLeft == belowRight ? belowLeft : true;
    const bool fallingLeaves = belowLeft == belowRight ? !belowLeft : true;
    const double s = root.Nearest();
    if (gainSign != 0) {
      points.push_back({s, gain, gainSign > 0 ? growingLeaves : fallingLeaves});
    } else if ((range.max > 0.0 && growingLeaves) || (range.min < 0.0 && fallingLeaves)) {
      // Several open-loop poles at s, which branches leave as the gain moves off 0. Where
      // they all move apart along the axis instead, s is no point of leaving or entering.
      points.push_back({s, 0.0, true});
    }
  }
  return points;
}

}  // namespace

StabilityReport AnalyseStability(const Polynomial& numerator, const Polynomial& denominator,
                                 const GainRange& range) {
  StabilityReport report;
  const ExactPolynomial n = ExactPolynomialOf(numerator);
  const ExactPolynomial d = ExactPolynomialOf(denominator);
  const RayConditions axis = ConditionsOnRay(n, d, 0.0);
  report.axisIsLocus = axis.crossing.IsZero();
  report.crossings = CrossingsIn(axis, range);
  report.stableIntervals = StableIntervals(numerator, denominator, range, report.crossings);
  report.branchPoints = BranchPointsIn(n, d, range);
  return report;
}

}  // namespace vireo
