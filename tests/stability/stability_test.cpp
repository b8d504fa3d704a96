#include "stability/stability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "exact/root_location.h"
#include "locus/missing_roots.h"
#include "locus/real_polynomial.h"
#include "support/polynomials.h"

namespace vireo {
namespace {

using test_support::Poly;

bool ClosedLoopIsStable(const Polynomial& n, const Polynomial& d, double gain) {
  return ClassifyClosedLoop(n, d, gain) == LoopStability::Stable;
}

// A boundary is exact when the stability differs just below and just above it.
void ExpectStabilityChangesAt(const Polynomial& n, const Polynomial& d, double gain) {
  const double step = 1e-9 * std::max(1.0, std::fabs(gain));
  EXPECT_NE(ClosedLoopIsStable(n, d, gain - step), ClosedLoopIsStable(n, d, gain + step))
      << "gain " << gain;
}

// s(s + 1)(s + 2) + K: Routh-Hurwitz gives stability for 0 < K < 6, with the pair at
// ±j√2 on the axis at K = 6; K = 0 leaves a pole at the origin.
TEST(AnalyseStability, ThirdOrderLoopMatchesRouthHurwitz) {
  const Polynomial n = Poly({1});
  const Polynomial d = Poly({1, 3, 2, 0});
  const StabilityReport report = AnalyseStability(n, d, {0.0, 100.0});
  ASSERT_EQ(report.crossings.size(), 2u);
  EXPECT_EQ(report.crossings[0].gain, 0.0);
  EXPECT_EQ(report.crossings[0].frequency, 0.0);
  EXPECT_NEAR(report.crossings[1].gain, 6.0, 6e-12);
  EXPECT_NEAR(report.crossings[1].frequency, std::sqrt(2.0), 1e-12);
  ASSERT_EQ(report.stableIntervals.size(), 1u);
  EXPECT_EQ(report.stableIntervals[0].min, 0.0);
  EXPECT_NEAR(report.stableIntervals[0].max, 6.0, 6e-12);

  // dK/ds = 0 between the poles at 0 and -1: s = -1 + 1/√3, where they leave the axis.
  ASSERT_EQ(report.branchPoints.size(), 1u);
  EXPECT_NEAR(report.branchPoints[0].point, -1.0 + 1.0 / std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(report.branchPoints[0].gain, 2.0 / (3.0 * std::sqrt(3.0)), 1e-12);
  EXPECT_TRUE(report.branchPoints[0].breakaway);
}

// (s + 3) / (s(s + 1)): the poles break away between 0 and -1 and come back in on the
// other side of the zero, at -3 ± √6.
TEST(AnalyseStability, TellsBreakawayFromBreakIn) {
  const StabilityReport report = AnalyseStability(Poly({1, 3}), Poly({1, 1, 0}), {0.0, 100.0});
  ASSERT_EQ(report.branchPoints.size(), 2u);
  EXPECT_NEAR(report.branchPoints[0].point, -3.0 - std::sqrt(6.0), 1e-12);
  EXPECT_FALSE(report.branchPoints[0].breakaway);
  EXPECT_NEAR(report.branchPoints[1].point, -3.0 + std::sqrt(6.0), 1e-12);
  EXPECT_TRUE(report.branchPoints[1].breakaway);
}

// Several poles at one point leave it at gain 0 as one branch point, a breakaway: 1/s² (the
// pair goes up the imaginary axis; for negative gains it moves apart along the real axis,
// leaving no branch point), 1/s³ (a pair leaves at ±60°, one pole stays on the axis), and
// (s + 1)/(s²(s + 9)), whose double pole at the origin leaves it and whose branches come
// back to the axis at -3 (K = 27: N·D' - N'·D = 2s(s + 3)², the triple meeting point).
struct MultiplePoleCase {
  std::string name;
  Polynomial numerator;
  Polynomial denominator;
  GainRange range;
  std::vector<BranchPoint> expected;
};

void PrintTo(const MultiplePoleCase& c, std::ostream* os) {
  *os << c.name;
}

class MultiplePoles : public testing::TestWithParam<MultiplePoleCase> {};

TEST_P(MultiplePoles, AreOneBranchPointOfTheRightKind) {
  const MultiplePoleCase& c = GetParam();
  const StabilityReport report = AnalyseStability(c.numerator, c.denominator, c.range);
  ASSERT_EQ(report.branchPoints.size(), c.expected.size());
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    EXPECT_NEAR(report.branchPoints[i].point, c.expected[i].point, 1e-6) << i;
    EXPECT_NEAR(report.branchPoints[i].gain, c.expected[i].gain, 1e-9 * 27) << i;
    EXPECT_FALSE(std::signbit(report.branchPoints[i].gain)) << "no gain of -0";
    EXPECT_EQ(report.branchPoints[i].breakaway, c.expected[i].breakaway) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MultiplePoles,
    testing::Values(
        MultiplePoleCase{"DoublePole", Poly({1}), Poly({1, 0, 0}), {0.0, 10.0}, {{0.0, 0.0, true}}},
        MultiplePoleCase{"DoublePoleNegativeGains", Poly({1}), Poly({1, 0, 0}), {-10.0, 0.0}, {}},
        MultiplePoleCase{
            "TriplePole", Poly({1}), Poly({1, 0, 0, 0}), {0.0, 10.0}, {{0.0, 0.0, true}}},
        MultiplePoleCase{"TripleMeetingPoint",
                         Poly({1, 1}),
                         Poly({1, 9, 0, 0}),
                         {0.0, 100.0},
                         {{-3.0, 27.0, true}, {0.0, 0.0, true}}}),
    [](const testing::TestParamInfo<MultiplePoleCase>& info) { return info.param.name; });

TEST(AnalyseStability, StableForEveryGainAndNeverStable) {
  const StabilityReport always = AnalyseStability(Poly({1}), Poly({1, 3, 2}), {0.0, 100.0});
  EXPECT_TRUE(always.crossings.empty());
  ASSERT_EQ(always.stableIntervals.size(), 1u);
  EXPECT_EQ(always.stableIntervals[0], (GainRange{0.0, 100.0}));

  // A double pole at +1: the roots of s² - 2s + 1 + K always sum to 2.
  const StabilityReport never = AnalyseStability(Poly({1}), Poly({1, -2, 1}), {0.0, 100.0});
  EXPECT_TRUE(never.stableIntervals.empty());
}

// Loops whose crossings and stable intervals are known in closed form (factorisations and
// Routh-Hurwitz worked by hand, in each row's comment).
struct ExactCase {
  const char* name;
  Polynomial numerator;
  Polynomial denominator;
  GainRange range;
  std::vector<AxisCrossing> crossings;
  std::vector<GainRange> stable;
};

void PrintTo(const ExactCase& c, std::ostream* os) {
  *os << c.name;
}

class AnalyseStabilityExact : public testing::TestWithParam<ExactCase> {};

TEST_P(AnalyseStabilityExact, CrossingsAndIntervalsMatchTheClosedForm) {
  const ExactCase& c = GetParam();
  const StabilityReport report = AnalyseStability(c.numerator, c.denominator, c.range);
  ASSERT_EQ(report.crossings.size(), c.crossings.size());
  for (std::size_t i = 0; i < c.crossings.size(); ++i) {
    EXPECT_NEAR(report.crossings[i].gain, c.crossings[i].gain, 1e-9) << "crossing " << i;
    EXPECT_NEAR(report.crossings[i].frequency, c.crossings[i].frequency, 1e-9) << "crossing " << i;
  }
  ASSERT_EQ(report.stableIntervals.size(), c.stable.size());
  for (std::size_t i = 0; i < c.stable.size(); ++i) {
    EXPECT_NEAR(report.stableIntervals[i].min, c.stable[i].min, 1e-9) << "interval " << i;
    EXPECT_NEAR(report.stableIntervals[i].max, c.stable[i].max, 1e-9) << "interval " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, AnalyseStabilityExact,
    testing::Values(
        // D + 7/4·N = (s² + 3/4)(s³ + 3s² + s + 5/2) and D + 2N = (s² + 1)(s³ + 3s² + s + 2),
        // both cubics stable (3·1 > 5/2, 3·1 > 2). The pair crosses at 7/4 and only touches
        // the axis at 2: stable on both sides of 2, yet a pole sits on the axis there.
        ExactCase{"PairTouchingTheAxisSplitsAnInterval",
                  Poly({1, 1, 1, 0.5}),
                  Poly({1, 3, 0, 3, -1, 1}),
                  {0.0, 100.0},
                  {{1.75, std::sqrt(0.75)}, {2.0, 1.0}},
                  {{1.75, 2.0}, {2.0, 100.0}}},
        // D + K·N = s³ + (3 + K)s² + 2s + 2K: Routh asks (3 + K)·2 > 2K, true for every
        // K > 0. The zeros at ±j√2 are only approached as K grows without bound.
        ExactCase{"ZeroOnTheAxisIsNoCrossing",
                  Poly({1, 0, 2}),
                  Poly({1, 3, 2, 0}),
                  {0.0, 1e300},
                  {{0.0, 0.0}},
                  {{0.0, 1e300}}},
        // D + K·N = s⁴ + (K - 1)s³ + 5s² + 2(K - 1)s + 4, which is (s² + 1)(s² + 4) at K = 1;
        // Routh for K > 1: 3, then 2(K - 1)/3 > 0. N(j√2) = 0 while D(j√2) = -2.
        ExactCase{"ZeroOnTheAxisBesideRealCrossings",
                  Poly({1, 0, 2, 0}),
                  Poly({1, -1, 5, -2, 4}),
                  {0.0, 100.0},
                  {{1.0, 1.0}, {1.0, 2.0}},
                  {{1.0, 100.0}}},
        // Ranges through zero, D + K·N for negative gains too. (s + 1)³ + K: Routh asks
        // 1 + K > 0 and 3·3 > 1 + K, so -1 < K < 8, with the real crossing at -1 and
        // s³ + 3s² + 3s + 9 = (s + 3)(s² + 3) at 8.
        ExactCase{"RangeThroughZeroKeepsTheIntervalAroundIt",
                  Poly({1}),
                  Poly({1, 3, 3, 1}),
                  {-5.0, 20.0},
                  {{-1.0, 0.0}, {8.0, std::sqrt(3.0)}},
                  {{-1.0, 8.0}}},
        // s² + (2 + K)s + 2 - K with N = s - 1: stable for -2 < K < 2; at K = -2 the pair
        // s² + 4 sits on the axis at ±2j, at K = 2 a pole at the origin.
        ExactCase{"NegativeGainCrossesAtAPair",
                  Poly({1, -1}),
                  Poly({1, 2, 2}),
                  {-10.0, 10.0},
                  {{-2.0, 2.0}, {2.0, 0.0}},
                  {{-2.0, 2.0}}},
        // s² + s - 2 - K with N = -1: stable only for K < -2.
        ExactCase{"StableOnlyForNegativeGains",
                  Poly({-1}),
                  Poly({1, 1, -2}),
                  {-10.0, 10.0},
                  {{-2.0, 0.0}},
                  {{-10.0, -2.0}}},
        // N = s² + 2 divides D = (s + 1)(s² + 2): the poles ±j√2 stay for every gain.
        ExactCase{"FactorSharedOnTheAxisIsNeverStable",
                  Poly({1, 0, 2}),
                  Poly({1, 1, 2, 2}),
                  {0.0, 100.0},
                  {},
                  {}}),
    [](const testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

// The loop of the examples 6A and 6B; the comments read the stable interval off the
// sweep's steps as about -1.9214 to +2.5152. The exact bounds lie a little inside.
TEST(AnalyseStability, ExamplesSixAAndSixBBoundsAreExact) {
  const Polynomial n = Poly({1, 39, 543, 3185, -6600});
  const Polynomial d = Poly({1, 35.5, 501.5, 3513, 12150, 16524});
  const StabilityReport positive = AnalyseStability(n, d, {0.0, 45.0});
  ASSERT_EQ(positive.stableIntervals.size(), 1u);
  EXPECT_EQ(positive.stableIntervals[0].min, 0.0);
  const double upper = positive.stableIntervals[0].max;
  EXPECT_LT(upper, 2.5152);
  EXPECT_GT(upper, 2.5);
  ExpectStabilityChangesAt(n, d, upper);

  const StabilityReport negative = AnalyseStability(n, d, {-12.0, 0.0});
  ASSERT_EQ(negative.stableIntervals.size(), 1u);
  EXPECT_EQ(negative.stableIntervals[0].max, 0.0);
  const double lower = negative.stableIntervals[0].min;
  EXPECT_GT(lower, -1.9214);
  EXPECT_LT(lower, -1.9);
  ExpectStabilityChangesAt(n, d, lower);
}

// s³ + 3.5s² + 6s - 4 over s: unstable at K = 0 and for large K; the bounds between are
// each where the stability changes.
TEST(AnalyseStability, ExampleFiveHasOneStableInterval) {
  const Polynomial n = Poly({1, 0.21});
  const Polynomial d = Poly({1, 3.5, 6, -4, 0});
  const StabilityReport report = AnalyseStability(n, d, {0.0, 50.0});
  ASSERT_EQ(report.stableIntervals.size(), 1u);
  EXPECT_GT(report.stableIntervals[0].min, 0.0);
  EXPECT_LT(report.stableIntervals[0].max, 50.0);
  ExpectStabilityChangesAt(n, d, report.stableIntervals[0].min);
  ExpectStabilityChangesAt(n, d, report.stableIntervals[0].max);
}

// Where the root finder cannot find every root, the analysis gives none rather than some.
// 2^-53·s³ + 1e300·s² + s + 1 has a root near -1e300·2^53, beyond the largest double.
TEST(Roots, AllOrARefusal) {
  EXPECT_THROW(Roots({0x1p-53, 1e300, 1.0, 1.0}), MissingRoots);
  // 3s²: both roots at the origin (the root finder's -1 for a·s^m is no failure).
  EXPECT_EQ(Roots({3.0, 0.0, 0.0}), (std::vector<std::complex<double>>{0.0, 0.0}));
  try {
    Roots({0x1p-53, 1e300, 1.0, 1.0});
  } catch (const MissingRoots& missing) {
    EXPECT_EQ(missing.error().caption, "ERROR 3008");
    EXPECT_NE(missing.error().text.find("Could Not Find All Roots"), std::string::npos);
  }
}

// (s + A)/(s³ + A·s² + A·s + 1) with A the double nearest 1e200: the crossing condition has
// coefficients A·A, beyond every double, and is solved exactly all the same. Routh-Hurwitz
// for s³ + A·s² + (A + K)·s + 1 + A·K: A(A + K) - (1 + A·K) = A² - 1 > 0, so the loop is
// stable wherever 1 + A·K > 0, for every K >= 0.
TEST(AnalyseStability, ConditionsBeyondTheDoublesAreSolvedExactly) {
  const StabilityReport report =
      AnalyseStability(Poly({1.0, 1e200}), Poly({1.0, 1e200, 1e200, 1.0}), {0.0, 100.0});
  EXPECT_TRUE(report.crossings.empty());
  ASSERT_EQ(report.stableIntervals.size(), 1u);
  EXPECT_EQ(report.stableIntervals[0].min, 0.0);
  EXPECT_EQ(report.stableIntervals[0].max, 100.0);
}

// (s + 3)/(s + 2) for gains -10 to 0: the closed loop (1 + K)s + 2 + 3K has its pole at
// -(2 + 3K)/(1 + K), at the origin for K = -2/3 and at infinity for K = -1 (the leading term
// vanishes); stable for K < -1 and K > -2/3.
TEST(AnalyseStability, EqualOrdersOverANegativeRange) {
  const StabilityReport report = AnalyseStability(Poly({1, 3}), Poly({1, 2}), {-10.0, 0.0});
  ASSERT_EQ(report.crossings.size(), 1u);
  EXPECT_EQ(report.crossings[0].gain, -2.0 / 3.0);
  EXPECT_EQ(report.crossings[0].frequency, 0.0);
  ASSERT_EQ(report.stableIntervals.size(), 2u);
  EXPECT_EQ(report.stableIntervals[0].min, -10.0);
  EXPECT_EQ(report.stableIntervals[0].max, -1.0);
  EXPECT_EQ(report.stableIntervals[1].min, -2.0 / 3.0);
  EXPECT_EQ(report.stableIntervals[1].max, 0.0);
  EXPECT_TRUE(report.branchPoints.empty());
}

// s² + 3s + 2 + K over -10 to 10 (a range of both signs): the real pole reaches the origin at
// K = -2, the poles meet at s = -1.5 at K = 0.25 and stay in the left half-plane above -2.
TEST(AnalyseStability, SecondOrderAcrossZero) {
  const StabilityReport report = AnalyseStability(Poly({1}), Poly({1, 3, 2}), {-10.0, 10.0});
  ASSERT_EQ(report.crossings.size(), 1u);
  EXPECT_EQ(report.crossings[0].gain, -2.0);
  ASSERT_EQ(report.stableIntervals.size(), 1u);
  EXPECT_EQ(report.stableIntervals[0].min, -2.0);
  EXPECT_EQ(report.stableIntervals[0].max, 10.0);
  ASSERT_EQ(report.branchPoints.size(), 1u);
  EXPECT_EQ(report.branchPoints[0].point, -1.5);
  EXPECT_EQ(report.branchPoints[0].gain, 0.25);
  EXPECT_TRUE(report.branchPoints[0].breakaway);
}

}  // namespace
}  // namespace vireo
