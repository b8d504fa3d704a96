#include "design/requirements_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "exact/real_roots.h"

namespace vireo {
namespace {

using K = RequirementKind;
using B = GainBoundary;

Polynomial Poly(std::vector<double> highestFirst) {
  Polynomial p;
  p.count = static_cast<int>(highestFirst.size());
  for (int i = 0; i < p.count; ++i) p.c[i] = highestFirst[static_cast<std::size_t>(i)];
  return p;
}

// An end as the closed form gives it.
struct End {
  double gain;
  bool included;
  B boundary;
  std::optional<K> requirement = std::nullopt;
};

struct Case {
  const char* name;
  std::vector<double> numerator, denominator;
  GainRange range;
  Requirements requirements;
  std::vector<std::pair<End, End>> intervals;
};

Requirements Damping(double zeta) {
  Requirements r;
  r.minDampingRatio = zeta;
  return r;
}

Requirements Radius(double wn) {
  Requirements r;
  r.minNaturalFrequency = wn;
  return r;
}

void ExpectEnd(const IntervalEnd& got, const End& want, const std::string& where) {
  EXPECT_NEAR(got.gain, want.gain, 1e-12 * (1.0 + std::fabs(want.gain))) << where;
  EXPECT_EQ(got.included, want.included) << where;
  EXPECT_EQ(got.boundary, want.boundary) << where;
  EXPECT_EQ(got.requirement, want.requirement) << where;
}

// The gains that meet, each worked by hand:
// - K/(s(s+1)(s+2)), ζ >= 0.5: (s² + 2s/3 + 4/9)(s + 7/3) = s³ + 3s² + 2s + 28/27 puts the pair
//   at -1/3 ± j/√3, where |s| = 2/3 and ζ = (1/3)/(2/3). Below that gain the poles are real
//   and negative or a pair of larger ζ; at K = 0 a pole at the origin meets it (the apex).
//   For K < 0 the pole from the origin moves right: K = 0 alone meets.
// - K/((s+1)(s+5)): poles -3 ± √(4 - K), a pair -3 ± j√(K - 4) above K = 4, of |s|² = 5 + K
//   and ζ = 3/√(5 + K): ζ >= z up to K = 9/z² - 5, |s| >= 4 from K = 11 (the pair; the real
//   poles lie within |s| <= 3), Re s <= -σ from K = 4 - (3 - σ)² (the right real pole). For
//   K < 0 the right pole runs out along the real axis and passes s = 4 at K = -45.
// - K(s+3)/(s(s+1)): s² + (1 + K)s + 3K, a pair for 5 - √24 < K < 5 + √24 on the circle
//   |s + 3| = √6, with |s|² = 3K and ζ = (1 + K)/(2√(3K)): ζ >= z outside the roots of
//   K² + (2 - 12z²)K + 1 (the pair leaves the sector and comes back), |s| >= 3 from K = 3;
//   the zero -3 lies on that circle and is never crossed, and for K < 0 the pole left of the
//   origin tends to it from inside the circle.
// - K(s+2)/(s+1): the pole -(1 + 2K)/(1 + K), left of -2.5 for -3 <= K < -1, through
//   infinity at K = -1 and in the right half-plane beyond.
std::vector<Case> Cases() {
  // The boundaries in closed form, not from the conversions the analysis uses: 10 %
  // overshoot is ζ = -ln 0.1/√(π² + ln² 0.1); settling within 2 s in a band of 5 % is
  // Re s <= -ln(100/5)/2.
  const double zeta = -std::log(0.1) / std::sqrt(std::numbers::pi * std::numbers::pi +
                                                 std::log(0.1) * std::log(0.1));
  const double sigma = std::log(20.0) / 2.0;
  Requirements three = Damping(0.6);
  three.minNaturalFrequency = 4.0;
  three.maxSettlingSeconds = std::log(50.0) / 1.5;
  Requirements overshootAndSettling;
  overshootAndSettling.maxOvershootPercent = 10.0;
  overshootAndSettling.maxSettlingSeconds = 2.0;
  overshootAndSettling.settlingBandPercent = 5.0;
  const double z = 0.9, b = 12.0 * z * z - 2.0;
  const double leaves = (b - std::sqrt(b * b - 4.0)) / 2.0,
               returns = (b + std::sqrt(b * b - 4.0)) / 2.0;
  Requirements settles;
  settles.maxSettlingSeconds = 2.0;
  return {
      {"third order, zeta 0.5",
       {1},
       {1, 3, 2, 0},
       {0, 10},
       Damping(0.5),
       {{{0, true, B::RangeLimit}, {28.0 / 27.0, true, B::Requirement, K::DampingRatio}}}},
      {"third order, zeta 0.5, negative gains",
       {1},
       {1, 3, 2, 0},
       {-5, 0},
       Damping(0.5),
       {{{0, true, B::RangeLimit}, {0, true, B::RangeLimit}}}},
      {"second order, damping, frequency and settling",
       {1},
       {1, 6, 5},
       {0, 100},
       three,
       {{{11, true, B::Requirement, K::NaturalFrequency},
         {20, true, B::Requirement, K::DampingRatio}}}},
      {"second order, overshoot 10 %, settling in a 5 % band",
       {1},
       {1, 6, 5},
       {0.5, 50},
       overshootAndSettling,
       {{{4.0 - (3.0 - sigma) * (3.0 - sigma), true, B::Requirement, K::SettlingTime},
         {9.0 / (zeta * zeta) - 5.0, true, B::Requirement, K::Overshoot}}}},
      {"second order, frequency, negative gains",
       {1},
       {1, 6, 5},
       {-60, 0},
       Radius(4.0),
       {{{-60, true, B::RangeLimit}, {-45, true, B::Requirement, K::NaturalFrequency}}}},
      {"a pair that leaves the sector and comes back",
       {1, 3},
       {1, 1, 0},
       {0, 20},
       Damping(z),
       {{{0, true, B::RangeLimit}, {leaves, true, B::Requirement, K::DampingRatio}},
        {{returns, true, B::Requirement, K::DampingRatio}, {20, true, B::RangeLimit}}}},
      {"a zero on the circle",
       {1, 3},
       {1, 1, 0},
       {-5, 20},
       Radius(3.0),
       {{{3, true, B::Requirement, K::NaturalFrequency}, {20, true, B::RangeLimit}}}},
      {"a pole through infinity",
       {1, 2},
       {1, 1},
       {-3, -0.1},
       settles,
       {{{-3, true, B::RangeLimit}, {-1, false, B::PoleAtInfinity}}}},
  };
}

TEST(RequirementsAnalysis, GainsThatMeetAgainstClosedForms) {
  for (const Case& c : Cases()) {
    const RequirementsAnalysis a =
        AnalyseRequirements(Poly(c.numerator), Poly(c.denominator), c.range, c.requirements);
    ASSERT_EQ(a.intervals.size(), c.intervals.size()) << c.name;
    for (std::size_t i = 0; i < c.intervals.size(); ++i) {
      const std::string where = std::string(c.name) + ", interval " + std::to_string(i);
      ExpectEnd(a.intervals[i].from, c.intervals[i].first, where + " from");
      ExpectEnd(a.intervals[i].to, c.intervals[i].second, where + " to");
    }
  }
}

void ExpectCrossings(const RequirementsAnalysis& a, const std::vector<RequirementCrossing>& want) {
  ASSERT_EQ(a.crossings.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(a.crossings[i].gain, want[i].gain, 1e-12 * (1 + std::fabs(want[i].gain))) << i;
    EXPECT_EQ(a.crossings[i].requirement, want[i].requirement) << i;
    EXPECT_NEAR(a.crossings[i].point.real(), want[i].point.real(), 1e-12) << i;
    EXPECT_NEAR(a.crossings[i].point.imag(), want[i].point.imag(), 1e-12) << i;
  }
}

TEST(RequirementsAnalysis, EveryCrossingOfABoundaryInGainOrder) {
  // The ζ = 0.5 ray: the pole leaving the origin (its apex) at K = 0, the pair at 28/27.
  ExpectCrossings(AnalyseRequirements(Poly({1}), Poly({1, 3, 2, 0}), {0, 10}, Damping(0.5)),
                  {{0, K::DampingRatio, {0, 0}},
                   {28.0 / 27.0, K::DampingRatio, {-1.0 / 3.0, 1.0 / std::sqrt(3.0)}}});
  // K/((s+1)(s+5)): the right real pole passes -σ at 4 - (3 - σ)², the left one -4 at K = 3,
  // the pair |s| = 4 at K = 11 and ζ = 0.6 at -3 + 4j, K = 20.
  Requirements r = Damping(0.6);
  r.minNaturalFrequency = 4.0;
  r.maxSettlingSeconds = std::log(50.0) / 1.5;
  const double sigma = 1.5;  // ln(100/2)/T at T = ln(50)/1.5
  ExpectCrossings(AnalyseRequirements(Poly({1}), Poly({1, 6, 5}), {0, 100}, r),
                  {{4.0 - (3.0 - sigma) * (3.0 - sigma), K::SettlingTime, {-sigma, 0}},
                   {3, K::NaturalFrequency, {-4, 0}},
                   {11, K::NaturalFrequency, {-3, std::sqrt(7.0)}},
                   {20, K::DampingRatio, {-3, 4}}});
  // K(s+3)/(s(s+1)) and |s| = 3: s = 3 at K = -2, the pair -2 ± j√5 at K = 3; the zero -3 on
  // the circle is no crossing.
  ExpectCrossings(
      AnalyseRequirements(Poly({1, 3}), Poly({1, 1, 0}), {-5, 20}, Radius(3.0)),
      {{-2, K::NaturalFrequency, {3, 0}}, {3, K::NaturalFrequency, {-2, std::sqrt(5.0)}}});
}

// Where the line Re s = -2 and the circle |s| = 3 meet, at -2 + j√5, the pair of
// K(s+3)/(s(s+1)) passes through both at K = 3 exactly: one gain, both boundaries, and from
// there on every pole meets both.
TEST(RequirementsAnalysis, APairThroughTheCornerOfTwoBoundaries) {
  Requirements r = Radius(3.0);
  r.maxSettlingSeconds = 2.0;
  r.settlingBandPercent = 100.0 / std::exp(4.0);  // σ = ln(e⁴)/2 = 2
  ASSERT_EQ(DecayRateForSettling(2.0, r.settlingBandPercent), 2.0);
  const RequirementsAnalysis a = AnalyseRequirements(Poly({1, 3}), Poly({1, 1, 0}), {0, 20}, r);
  ASSERT_EQ(a.intervals.size(), 1u);
  EXPECT_EQ(a.intervals[0].from.gain, 3.0);
  EXPECT_TRUE(a.intervals[0].from.included);
  EXPECT_EQ(a.intervals[0].to.boundary, GainBoundary::RangeLimit);
  int atThree = 0;
  for (const RequirementCrossing& c : a.crossings) atThree += c.gain == 3.0;
  EXPECT_EQ(atThree, 2);
}

TEST(RequirementsAnalysis, NoneMeetOrNoneAsked) {
  // K/(s(s+1)(s+2)) with |s| >= 10 in 0..5: the poles stay within |s| < 3.
  EXPECT_TRUE(
      AnalyseRequirements(Poly({1}), Poly({1, 3, 2, 0}), {0, 5}, Radius(10.0)).intervals.empty());
  const RequirementsAnalysis none =
      AnalyseRequirements(Poly({1}), Poly({1, 3, 2, 0}), {0, 5}, Requirements{});
  EXPECT_TRUE(none.intervals.empty());
  EXPECT_TRUE(none.crossings.empty());
}

// K/s³ for K < 0: the pair |K|^(1/3)·e^(±j2π/3) lies on the ζ = 0.5 rays at every gain: no
// single crossing, refused rather than guessed.
TEST(RequirementsAnalysis, ABoundaryOnTheLocusIsRefused) {
  EXPECT_THROW(AnalyseRequirements(Poly({1}), Poly({1, 0, 0, 0}), {-5, -1}, Damping(0.5)),
               CertificationFailure);
}

}  // namespace
}  // namespace vireo
