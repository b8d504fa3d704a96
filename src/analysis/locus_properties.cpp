#include "analysis/locus_properties.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <span>

#include "exact/complex_roots.h"
#include "exact/root_location.h"
#include "locus/gain_sweep.h"
#include "locus/real_polynomial.h"

namespace vireo {

namespace {

using Cx = std::complex<double>;

// The multiplicity of `point` among `roots` (0 where it is none of them).
int MultiplicityAt(const std::vector<DistinctComplexRoot>& roots, Cx point) {
  for (const DistinctComplexRoot& r : roots) {
    if (r.point == point) return r.multiplicity;
  }
  return 0;
}

RealPolynomial NthDerivative(RealPolynomial p, int n) {
  for (int i = 0; i < n; ++i) p = Derivative(p);
  return p;
}

double Degrees(Cx z) {
  return std::arg(z) * 180.0 / std::numbers::pi;
}

// An angle brought into (-180, 180].
double Normalised(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a > 180.0) a -= 360.0;
  if (a <= -180.0) a += 360.0;
  return a + 0.0;
}

// Near a root c of multiplicity r of one polynomial (`own`) where the other (`other`) has
// a root of multiplicity k < r, D + K·N = 0 reads own^(r)(c)/r!·(s - c)^(r - k) =
// -K'·other^(k)(c)/k!, with K' = K at a pole and 1/K at a zero: the r - k branches there
// point along the (r - k)-th roots of that quotient. `signAngle` is the angle of -K.
BranchDirections DirectionsAt(const DistinctComplexRoot& root, const RealPolynomial& own,
                              const RealPolynomial& other,
                              const std::vector<DistinctComplexRoot>& sharedRoots,
                              double signAngle) {
  const Cx c = root.point;
  BranchDirections directions{{c.real(), c.imag()}, root.multiplicity, {}};
  const int shared = MultiplicityAt(sharedRoots, c);
  const int branches = root.multiplicity - shared;
  if (branches <= 0) return directions;
  const double base = signAngle + Degrees(Evaluate(NthDerivative(other, shared), c)) -
                      Degrees(Evaluate(NthDerivative(own, root.multiplicity), c));
  for (int q = 0; q < branches; ++q) {
    directions.anglesDegrees.push_back(Normalised((base + 360.0 * q) / branches));
  }
  std::sort(directions.anglesDegrees.begin(), directions.anglesDegrees.end());
  return directions;
}

// At each distinct complex root of `own` (its roots decided exactly, so that a root on the
// imaginary axis has the real part 0 and a double root is one point), where `shared` are the
// roots it has in common with `other`.
std::vector<BranchDirections> ComplexRootDirections(const Polynomial& ownRoots,
                                                    const RealPolynomial& own,
                                                    const RealPolynomial& other,
                                                    const std::vector<DistinctComplexRoot>& shared,
                                                    double signAngle) {
  std::vector<BranchDirections> all;
  for (const DistinctComplexRoot& root : DistinctRootsOf(ExactPolynomialOf(ownRoots))) {
    if (root.point.imag() != 0.0) all.push_back(DirectionsAt(root, own, other, shared, signAngle));
  }
  std::sort(all.begin(), all.end(), [](const BranchDirections& a, const BranchDirections& b) {
    return a.point.re < b.point.re || (a.point.re == b.point.re && a.point.im > b.point.im);
  });
  return all;
}

// Σ roots of p: minus its second coefficient over its first.
double RootSum(const Polynomial& p) {
  return p.count > 1 ? -p.c[1] / p.c[0] : 0.0;
}

std::optional<Asymptotes> AsymptotesOf(const Polynomial& n, const Polynomial& d, double sign) {
  const int count = d.Order() - n.Order();
  if (count <= 0) return std::nullopt;
  Asymptotes asymptotes{count, (RootSum(d) - RootSum(n)) / count, {}};
  // On an asymptote far out, the angle condition reads count·θ = 180° (2q + 1) for
  // positive gains and 360° q for negative ones.
  const double first = sign > 0.0 ? 180.0 / count : 0.0;
  for (int q = 0; q < count; ++q) asymptotes.anglesDegrees.push_back(first + 360.0 * q / count);
  return asymptotes;
}

std::vector<StableGains> StableGainsOf(const LocusCalculation& calculation,
                                       const StabilityReport& report) {
  const Polynomial& n = calculation.WorkingFunction.numerator;
  const Polynomial& d = calculation.WorkingFunction.denominator;
  const GainRange& range = calculation.Range;
  // With equal orders a pole passes through infinity at this gain.
  const double infinite =
      n.count == d.count ? -d.c[0] / n.c[0] : std::numeric_limits<double>::quiet_NaN();
  const auto included = [&](double gain) {
    if (gain != range.min && gain != range.max) return false;
    if (gain == infinite) return false;
    const bool crossing = std::any_of(report.crossings.begin(), report.crossings.end(),
                                      [gain](const AxisCrossing& c) { return c.gain == gain; });
    return !crossing && ClassifyClosedLoop(n, d, gain) == LoopStability::Stable;
  };
  std::vector<StableGains> stable;
  for (const GainRange& interval : report.stableIntervals) {
    stable.push_back({interval.min, interval.max, included(interval.min), included(interval.max)});
  }
  return stable;
}

}  // namespace

bool LocusProperties::StableThroughout() const {
  return stableGains.size() == 1 && stableGains[0].from == range.min &&
         stableGains[0].to == range.max && stableGains[0].fromIncluded && stableGains[0].toIncluded;
}

LocusProperties AnalyseLocus(const LocusCalculation& calculation) {
  const Polynomial& n = calculation.WorkingFunction.numerator;
  const Polynomial& d = calculation.WorkingFunction.denominator;
  LocusProperties properties;
  properties.range = calculation.Range;
  properties.sign = SweepLimitsOf(calculation.Range).sign;
  properties.asymptotes = AsymptotesOf(n, d, properties.sign);

  StabilityReport report = AnalyseStability(n, d, calculation.Range);
  properties.stableGains = StableGainsOf(calculation, report);
  properties.branchPoints = std::move(report.branchPoints);
  properties.crossings = std::move(report.crossings);
  properties.axisIsLocus = report.axisIsLocus;

  const double signAngle = properties.sign > 0.0 ? 180.0 : 0.0;  // the angle of -K
  const RealPolynomial nPoly = ToPoly(n);
  const RealPolynomial dPoly = ToPoly(d);
  const std::vector<DistinctComplexRoot> shared =
      DistinctRootsOf(Gcd(ExactPolynomialOf(n), ExactPolynomialOf(d)));
  properties.departures = ComplexRootDirections(d, dPoly, nPoly, shared, signAngle);
  properties.arrivals = ComplexRootDirections(n, nPoly, dPoly, shared, signAngle);
  return properties;
}

}  // namespace vireo
