#include "design/requirements_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "exact/complex_roots.h"
#include "exact/exact_number.h"
#include "exact/real_roots.h"
#include "exact/root_inclusion.h"
#include "exact/root_location.h"
#include "stability/curve_crossings.h"
#include "stability/ray_conditions.h"

namespace vireo {

namespace {

// The boundary of one requirement's region: the ray of damping ratio ζ (with its mirror
// image), the line Re s = -σ, or the circle |s| = ωn.
enum class Curve { DampingRay, VerticalLine, Circle };
struct Boundary {
  RequirementKind kind;
  Curve curve;
  double value;  // ζ, σ or ωn
};

std::vector<Boundary> BoundariesOf(const Requirements& r) {
  std::vector<Boundary> boundaries;
  if (r.maxOvershootPercent) {
    boundaries.push_back({RequirementKind::Overshoot, Curve::DampingRay,
                          DampingRatioForOvershoot(*r.maxOvershootPercent)});
  }
  if (r.maxSettlingSeconds) {
    boundaries.push_back({RequirementKind::SettlingTime, Curve::VerticalLine,
                          DecayRateForSettling(*r.maxSettlingSeconds, r.settlingBandPercent)});
  }
  if (r.minDampingRatio) {
    boundaries.push_back({RequirementKind::DampingRatio, Curve::DampingRay, *r.minDampingRatio});
  }
  if (r.minNaturalFrequency) {
    boundaries.push_back(
        {RequirementKind::NaturalFrequency, Curve::Circle, *r.minNaturalFrequency});
  }
  return boundaries;
}

// How far a point lies outside the region (negative inside, 0 on the boundary), at most its
// distance from the boundary: a disc of radius ρ about p lies inside where the value at p is
// below -ρ. The sector of damping ratios above ζ is where both lines through the origin at
// its edges have p on their inner side: √(1 - ζ²)·Re p + ζ·|Im p| <= 0 (unit normals).
double Excess(const Boundary& b, std::complex<double> p) {
  switch (b.curve) {
    case Curve::DampingRay:
      return std::sqrt(1.0 - b.value * b.value) * p.real() + b.value * std::fabs(p.imag());
    case Curve::VerticalLine:
      return p.real() + b.value;
    case Curve::Circle:
      break;
  }
  return b.value - std::abs(p);
}

enum class Side { Inside, Outside, Undecided };

// The side of a boundary that every point of the disc lies on, where the rounding of the
// excess (a few units of the last place of the figures in it) cannot change it.
Side SideOfDisc(const Boundary& b, std::complex<double> centre, double radius) {
  const double scale = std::fabs(centre.real()) + std::fabs(centre.imag()) + b.value + radius;
  const double margin = radius + 8.0 * std::numeric_limits<double>::epsilon() * scale;
  const double excess = Excess(b, centre);
  if (excess < -margin) return Side::Inside;
  if (excess > margin) return Side::Outside;
  return Side::Undecided;
}

// Whether the polynomial has a root exactly on the boundary: a real root r >= 0 of both
// parts along the ray, ω of both parts on the line seen from -σ, c in [-1, 1] of both parts
// on the circle (the real-axis points ±ωn, where sin φ = 0, by the sign of p there).
bool HasRootOn(const ExactPolynomial& p, const Boundary& b) {
  const auto commonRoots = [](const PartsOnRay& parts) { return Gcd(parts.real, parts.imaginary); };
  const ExactPolynomial x = ExactPolynomial::Monomial(1);
  const ExactPolynomial one = ExactPolynomial::Constant(1.0);
  switch (b.curve) {
    case Curve::DampingRay: {
      const ExactPolynomial common = commonRoots(SplitOnRay(p, -b.value));
      if (common.Degree() < 1) return false;
      for (const RealRoot& r : RealRootsOf(common)) {
        if (r.SignOf(x) >= 0) return true;
      }
      return false;
    }
    case Curve::VerticalLine: {
      const ExactPolynomial common = commonRoots(SplitOnImaginaryAxis(p.Shifted(-b.value)));
      return common.Degree() >= 1 && CountDistinctRealRoots(common) > 0;
    }
    case Curve::Circle:
      break;
  }
  ExactRational radius;
  for (double point : {b.value, -b.value}) {
    radius.Set(point);
    if (p.SignAt(radius.Raw()) == 0) return true;
  }
  const ExactPolynomial common = commonRoots(SplitOnCircle(p, b.value));
  if (common.Degree() < 1) return false;
  for (const RealRoot& c : RealRootsOf(common)) {
    if (c.SignOf(x - one) <= 0 && c.SignOf(x + one) >= 0) return true;
  }
  return false;
}

using Failed = std::vector<RequirementKind>;

void AddFailed(Failed& failed, RequirementKind kind) {
  if (std::find(failed.begin(), failed.end(), kind) == failed.end()) failed.push_back(kind);
}

// The requirements that some closed-loop pole, a root of `characteristic`, fails; none where
// the poles cannot all be placed. `crossedHere` are the boundaries on which a pole lies at
// this gain (found exactly where it was crossed): a pole beside one of them, within the
// movement of the poles between the gain and the double nearest it, is taken to be on it.
std::optional<Failed> FailedRequirements(const ExactPolynomial& characteristic,
                                         const std::vector<Boundary>& boundaries,
                                         const Failed& crossedHere) {
  const auto crossed = [&crossedHere](const Boundary& b) {
    return std::find(crossedHere.begin(), crossedHere.end(), b.kind) != crossedHere.end();
  };
  // The poles first as certified discs about the root finder's roots, the common case; then,
  // where they cannot be certified (a cluster) or a disc touches a boundary, as the balls of
  // an exact isolation.
  const auto judge = [&](const std::vector<InclusionDisc>& discs, bool lastTry) {
    Failed failed;
    for (const InclusionDisc& disc : discs) {
      for (const Boundary& b : boundaries) {
        const double beside = crossed(b) ? 1e-7 * (std::abs(disc.centre) + b.value) : 0.0;
        const Side side = SideOfDisc(b, disc.centre, disc.radius + beside);
        if (side == Side::Outside) AddFailed(failed, b.kind);
        if (side != Side::Undecided || crossed(b)) continue;
        if (!lastTry || !HasRootOn(characteristic, b)) return std::optional<Failed>();
      }
    }
    std::sort(failed.begin(), failed.end());
    return std::optional<Failed>(failed);
  };
  std::vector<double> rounded;
  if (characteristic.ToDoubles(rounded)) {
    if (const auto discs = IsolatingDiscsOfTheRootFinder(rounded)) {
      if (auto failed = judge(*discs, false)) return failed;
    }
  }
  // Balls of the root isolation, narrowed once where one touches a boundary; a pole that
  // still does is decided exactly to lie on it, or the stretch is tried at another gain.
  if (auto failed = judge(RootDiscsOf(characteristic, 64), false)) return failed;
  return judge(RootDiscsOf(characteristic, 512), true);
}

// Gains strictly between a and b to decide a stretch at, the first of moderate size (the test
// loop's coefficients stay moderate), the others spread over it.
std::vector<double> GainsInside(double a, double b) {
  std::vector<double> gains;
  if (a >= 0.0 || b <= 0.0) {
    const double lower = std::min(std::fabs(a), std::fabs(b));
    const double upper = std::max(std::fabs(a), std::fabs(b));
    if (lower > 0.0 && upper > 4.0 * lower) {
      gains.push_back((b > 0.0 ? 1.0 : -1.0) * std::sqrt(lower) * std::sqrt(upper));
    }
  }
  for (double f : {0.5, 0.3, 0.7, 0.1, 0.9}) gains.push_back(a * (1.0 - f) + b * f);
  std::erase_if(gains, [a, b](double g) { return !(g > a && g < b); });
  return gains;
}

// A gain where the set of poles that meet the requirements may change: a limit of the range,
// a crossing of a boundary, the gain that sends a pole through infinity.
struct Candidate {
  double gain = 0.0;
  Failed crossed;  // the boundaries a pole lies on here
  bool rangeLimit = false;
  bool poleAtInfinity = false;
};

// Whether the stretch or the gain meets every requirement, and which it fails.
struct Verdict {
  bool meets = false;
  Failed failed;
};

Verdict VerdictOf(Failed failed) {
  return {failed.empty(), std::move(failed)};
}

[[noreturn]] void Undecided() {
  throw CertificationFailure("the Requirements the Closed-loop Poles Meet");
}

std::vector<Candidate> CandidatesOf(const Polynomial& numerator, const Polynomial& denominator,
                                    const GainRange& range,
                                    const std::vector<RequirementCrossing>& crossings) {
  std::vector<Candidate> candidates{{range.min, {}, true, false}, {range.max, {}, true, false}};
  for (const RequirementCrossing& c : crossings) candidates.push_back({c.gain, {c.requirement}});
  if (numerator.count == denominator.count) {
    // K∞ = -D[0]/N[0], the double nearest it one correctly rounded division away; compared
    // with the limits exactly: K∞ - L has the sign of -(D[0] + L·N[0])·N[0].
    const double d0 = denominator.c[0], n0 = numerator.c[0];
    const double infinite = -d0 / n0;
    const auto compare = [d0, n0](double limit) {
      const ExactPolynomial sum =
          ExactPolynomial::Constant(d0) + ExactPolynomial::Constant(n0).Times(limit);
      return -sum.SignOfLeading() * (n0 > 0.0 ? 1 : -1);
    };
    if (WithinLimits(infinite, range.min, range.max, compare)) {
      candidates.push_back({infinite, {}, false, true});
    }
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.gain < b.gain; });
  std::vector<Candidate> merged;
  for (Candidate& c : candidates) {
    if (merged.empty() || merged.back().gain != c.gain) {
      merged.push_back(std::move(c));
      continue;
    }
    Candidate& m = merged.back();
    for (RequirementKind k : c.crossed) AddFailed(m.crossed, k);
    m.rangeLimit = m.rangeLimit || c.rangeLimit;
    m.poleAtInfinity = m.poleAtInfinity || c.poleAtInfinity;
  }
  for (Candidate& c : merged) std::sort(c.crossed.begin(), c.crossed.end());
  return merged;
}

std::vector<RequirementCrossing> CrossingsOf(const Polynomial& numerator,
                                             const Polynomial& denominator, const GainRange& range,
                                             const std::vector<Boundary>& boundaries) {
  const CoprimeLoop loop = WithoutCommonFactors(numerator, denominator);
  const ExactPolynomial& n = loop.numerator;
  const ExactPolynomial& d = loop.denominator;
  std::vector<RequirementCrossing> crossings;
  for (const Boundary& b : boundaries) {
    const CurveCrossings found =
        b.curve == Curve::DampingRay     ? DampingRayCrossings(n, d, b.value, range, true)
        : b.curve == Curve::VerticalLine ? VerticalLineCrossings(n, d, b.value, range)
                                         : CircleCrossings(n, d, b.value, range);
    if (found.curveIsLocus) {
      throw CertificationFailure(
          "the Gains that Meet the Requirements: a Boundary of Their Region Lies on the Locus");
    }
    for (const CurveCrossing& c : found.points) crossings.push_back({c.gain, b.kind, c.point});
  }
  std::stable_sort(crossings.begin(), crossings.end(),
                   [](const RequirementCrossing& a, const RequirementCrossing& b) {
                     return a.gain < b.gain || (a.gain == b.gain && a.requirement < b.requirement);
                   });
  return crossings;
}

// The requirement a stretch's end is labelled with: the one crossed there that the poles on
// its failing side fail.
IntervalEnd EndAt(const Candidate& c, bool included, const Verdict& failingSide) {
  IntervalEnd end{c.gain, included, GainBoundary::Requirement, std::nullopt};
  if (c.rangeLimit) {
    end.boundary = GainBoundary::RangeLimit;
  } else if (c.poleAtInfinity) {
    end.boundary = GainBoundary::PoleAtInfinity;
  } else if (!c.crossed.empty()) {
    end.requirement = c.crossed.front();
    for (RequirementKind k : c.crossed) {
      if (std::find(failingSide.failed.begin(), failingSide.failed.end(), k) !=
          failingSide.failed.end()) {
        end.requirement = k;
        break;
      }
    }
  }
  return end;
}

// The requirements failed on a stretch beside a candidate whose boundaries no pole lies on
// there.
Failed FailedOffTheBoundaries(const Candidate& c, const Verdict* left, const Verdict* right) {
  Failed kept;
  for (const Verdict* side : {left, right}) {
    if (!side) continue;
    for (RequirementKind k : side->failed) {
      if (std::find(c.crossed.begin(), c.crossed.end(), k) == c.crossed.end()) AddFailed(kept, k);
    }
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

}  // namespace

RequirementsAnalysis AnalyseRequirements(const Polynomial& numerator, const Polynomial& denominator,
                                         const GainRange& range, const Requirements& requirements) {
  RequirementsAnalysis analysis;
  const std::vector<Boundary> boundaries = BoundariesOf(requirements);
  if (boundaries.empty()) return analysis;
  analysis.crossings = CrossingsOf(numerator, denominator, range, boundaries);
  const std::vector<Candidate> candidates =
      CandidatesOf(numerator, denominator, range, analysis.crossings);
  const auto judgeAt = [&](double gain, const Failed& crossed) {
    return FailedRequirements(ExactClosedLoop(numerator, denominator, gain), boundaries, crossed);
  };

  // stretches[i] lies between candidates[i] and candidates[i + 1].
  std::vector<Verdict> stretches;
  for (std::size_t i = 0; i + 1 < candidates.size(); ++i) {
    std::optional<Failed> failed;
    for (double gain : GainsInside(candidates[i].gain, candidates[i + 1].gain)) {
      if ((failed = judgeAt(gain, {}))) break;
    }
    if (!failed) Undecided();
    stretches.push_back(VerdictOf(std::move(*failed)));
  }
  std::vector<Verdict> atCandidates;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& c = candidates[i];
    const Verdict* left = i > 0 ? &stretches[i - 1] : nullptr;
    const Verdict* right = i < stretches.size() ? &stretches[i] : nullptr;
    if (c.poleAtInfinity) {
      atCandidates.push_back({});
    } else if (c.crossed.empty() && (left || right)) {
      // No pole on a boundary here: as on the stretch beside it.
      atCandidates.push_back(left ? *left : *right);
    } else if ((left && left->meets) || (right && right->meets)) {
      // The region is closed and the poles move continuously: the limit of poles that meet
      // it meets it.
      atCandidates.push_back({true, {}});
    } else if (const auto kept = FailedOffTheBoundaries(c, left, right); !kept.empty()) {
      // A requirement no pole is on the boundary of here, failed beside it: the pole that
      // fails it stays outside through this gain.
      atCandidates.push_back({false, kept});
    } else {
      // Failing on both sides: a pole touching a boundary from outside, or one pole entering
      // as another leaves, meets it at this gain alone.
      auto failed = judgeAt(c.gain, c.crossed);
      if (!failed) Undecided();
      atCandidates.push_back(VerdictOf(std::move(*failed)));
    }
  }

  // The candidates and stretches in gain order, c0 s0 c1 s1 ... cn: each interval is a
  // longest run of pieces that meet.
  const std::size_t pieces = 2 * candidates.size() - 1;
  const auto verdict = [&](std::size_t k) -> const Verdict& {
    return k % 2 == 0 ? atCandidates[k / 2] : stretches[k / 2];
  };
  static const Verdict outside;  // beyond the range
  for (std::size_t k = 0; k < pieces;) {
    if (!verdict(k).meets) {
      ++k;
      continue;
    }
    std::size_t last = k;
    while (last + 1 < pieces && verdict(last + 1).meets) ++last;
    MeetingGains interval;
    const std::size_t first = k;
    interval.from = first % 2 == 0 ? EndAt(candidates[first / 2], true,
                                           first > 0 ? verdict(first - 1) : outside)
                                   : EndAt(candidates[first / 2], false, verdict(first - 1));
    interval.to = last % 2 == 0 ? EndAt(candidates[last / 2], true,
                                        last + 1 < pieces ? verdict(last + 1) : outside)
                                : EndAt(candidates[last / 2 + 1], false, verdict(last + 1));
    analysis.intervals.push_back(interval);
    k = last + 1;
  }
  return analysis;
}

}  // namespace vireo
