#include "analysis/locus_properties.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <span>

#include "exact/root_location.h"
#include "locus/gain_sweep.h"
#include "locus/real_polynomial.h"

namespace vireo {

namespace {

using Cx = std::complex<double>;

// Roots this close together, relative to their size, are taken as one root of higher
// multiplicity. The root finder delivers an r-fold root of exact coefficients within about
// 1e-13 of its size; a rounding δ of the coefficients scatters it by about δ^(1/r), 1e-8
// for a double root of coefficients read at double precision. Distinct roots closer than
// this are rare, and their branches part like those of one multiple root anyway.
constexpr double SameRootTolerance = 1e-4;

double Size(Cx z) {
  return std::max(1.0, std::abs(z));
}

bool SameRoot(Cx a, Cx b) {
  return std::abs(a - b) <= SameRootTolerance * std::max(Size(a), Size(b));
}

struct DistinctRoot {
  Cx sum;
  int multiplicity = 0;
  Cx Centre() const { return sum / static_cast<double>(multiplicity); }
};

// The distinct roots with their multiplicities. The centre of the roots gathered into one
// lies far nearer the true multiple root than any of them does.
std::vector<DistinctRoot> DistinctRoots(std::span<const Complex> roots) {
  std::vector<DistinctRoot> distinct;
  for (const Complex& r : roots) {
    const Cx z(r.re, r.im);
    auto same = std::find_if(distinct.begin(), distinct.end(),
                             [z](const DistinctRoot& d) { return SameRoot(d.Centre(), z); });
    if (same == distinct.end()) {
      distinct.push_back({z, 1});
    } else {
      same->sum += z;
      ++same->multiplicity;
    }
  }
  return distinct;
}

int CountAt(std::span<const Complex> roots, Cx point) {
  return static_cast<int>(std::count_if(roots.begin(), roots.end(), [point](const Complex& r) {
    return SameRoot(Cx(r.re, r.im), point);
  }));
}

bool IsComplex(Cx z) {
  return std::fabs(z.imag()) > SameRootTolerance * Size(z);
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
BranchDirections DirectionsAt(const DistinctRoot& root, const RealPolynomial& own,
                              const RealPolynomial& other, std::span<const Complex> otherRoots,
                              double signAngle) {
  const Cx c = root.Centre();
  BranchDirections directions{{c.real(), c.imag()}, root.multiplicity, {}};
  const int shared = CountAt(otherRoots, c);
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

std::vector<BranchDirections> ComplexRootDirections(std::span<const Complex> roots,
                                                    const RealPolynomial& own,
                                                    const RealPolynomial& other,
                                                    std::span<const Complex> otherRoots,
                                                    double signAngle) {
  std::vector<BranchDirections> all;
  for (const DistinctRoot& root : DistinctRoots(roots)) {
    if (IsComplex(root.Centre())) {
      all.push_back(DirectionsAt(root, own, other, otherRoots, signAngle));
    }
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

  const double signAngle = properties.sign > 0.0 ? 180.0 : 0.0;  // the angle of -K
  const RealPolynomial nPoly = ToPoly(n);
  const RealPolynomial dPoly = ToPoly(d);
  properties.departures = ComplexRootDirections(calculation.OpenLoopPoles(), dPoly, nPoly,
                                                calculation.Zeros(), signAngle);
  properties.arrivals = ComplexRootDirections(calculation.Zeros(), nPoly, dPoly,
                                              calculation.OpenLoopPoles(), signAngle);
  return properties;
}

}  // namespace vireo
