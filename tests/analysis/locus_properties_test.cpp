#include "analysis/locus_properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "analysis/properties_text.h"
#include "input/transfer_function.h"
#include "locus/missing_roots.h"

namespace vireo {
namespace {

using Cx = std::complex<double>;
constexpr double Pi = std::numbers::pi;

double Deg(Cx z) {
  return std::arg(z) * 180.0 / Pi;
}
double Normalised(double degrees) {
  while (degrees > 180.0) degrees -= 360.0;
  while (degrees <= -180.0) degrees += 360.0;
  return degrees;
}

// The angle condition at a simple root, worked as sums of vector angles: leaving a pole p
// for positive gains at 180° - Σ∠(p - other poles) + Σ∠(p - zeros); arriving at a zero z
// at 180° - Σ∠(z - other zeros) + Σ∠(z - poles). Negative gains drop the 180°.
double AngleCondition(Cx at, const std::vector<Cx>& same, const std::vector<Cx>& other,
                      bool positiveGain) {
  double angle = positiveGain ? 180.0 : 0.0;
  for (Cx r : same) {
    if (r != at) angle -= Deg(at - r);
  }
  for (Cx r : other) angle += Deg(at - r);
  return Normalised(angle);
}

struct ExpectedDirections {
  Cx point;
  std::vector<double> angles;
};

struct LoopCase {
  const char* name = "";
  const char* numerator = "";
  const char* denominator = "";
  GainRange range;
  std::optional<Asymptotes> asymptotes = std::nullopt;  // none: as many zeros as poles
  std::vector<AxisCrossing> crossings = {};
  std::vector<StableGains> stable = {};
  // At the open-loop poles; none: by the angle condition on the roots of the calculation.
  std::optional<std::vector<ExpectedDirections>> departures = std::nullopt;
  std::vector<ExpectedDirections> arrivals = {};
};

const Cx J(0.0, 1.0);

void PrintTo(const LoopCase& loop, std::ostream* out) {
  *out << loop.name;
}

using Directions = std::vector<ExpectedDirections>;

std::vector<LoopCase> Cases() {
  // s^4 + 3.5s^3 + 6s^2 + (K - 4)s + 0.21K (Example 5): the Routh array keeps its first
  // column positive for K^2 - 26.4275K + 100 < 0, and the loop crosses at either root.
  const double b = 26.4275;
  const double k1 = (b - std::sqrt(b * b - 400.0)) / 2.0;
  const double k2 = (b + std::sqrt(b * b - 400.0)) / 2.0;
  // At a crossing the s^1 row vanishes and the s^2 row gives ω² = 0.21K / ((25 - K)/3.5).
  const auto example5Omega = [](double k) { return std::sqrt(0.21 * k * 3.5 / (25.0 - k)); };

  // (s + 2)/(s^2 + 2s + 2): poles -1 ± j, zero -2.
  const std::vector<Cx> pairPoles{-1.0 + J, -1.0 - J};
  const std::vector<Cx> pairZero{-2.0};
  // (s^2 + 2s + 5)/(s(s + 1)): zeros -1 ± 2j, poles 0, -1.
  const std::vector<Cx> pairZeros{-1.0 + 2.0 * J, -1.0 - 2.0 * J};
  const std::vector<Cx> twoPoles{0.0, -1.0};
  const auto arrivals = [&](bool positive) {
    return Directions{
        {pairZeros[0], {AngleCondition(pairZeros[0], pairZeros, twoPoles, positive)}},
        {pairZeros[1], {AngleCondition(pairZeros[1], pairZeros, twoPoles, positive)}}};
  };

  return {
      // s^3 + 3s^2 + 2s + K: a pole at 0 for K = 0, and ±j√2 at K = 3·2 = 6.
      {.name = "ThreeIntegratingPoles",
       .numerator = "1",
       .denominator = "1 3 2 0",
       .range = {0.0, 100.0},
       .asymptotes = Asymptotes{3, -1.0, {60.0, 180.0, 300.0}},
       .crossings = {{0.0, 0.0}, {6.0, std::sqrt(2.0)}},
       .stable = {{0.0, 6.0, false, false}},
       .departures = Directions{}},
      // A negative K puts a pole in the right half-plane.
      {.name = "ThreeIntegratingPolesPositiveFeedback",
       .numerator = "1",
       .denominator = "1 3 2 0",
       .range = {-10.0, 0.0},
       .asymptotes = Asymptotes{3, -1.0, {0.0, 120.0, 240.0}},
       .crossings = {{0.0, 0.0}},
       .departures = Directions{}},
      // Poles at 0, near 0.5 and a complex pair (the roots of a cubic).
      {.name = "Example5",
       .numerator = "1 0.21",
       .denominator = "1 3.5 6 -4 0",
       .range = {0.0, 50.0},
       .asymptotes = Asymptotes{3, (-3.5 + 0.21) / 3.0, {60.0, 180.0, 300.0}},
       .crossings = {{0.0, 0.0}, {k1, example5Omega(k1)}, {k2, example5Omega(k2)}},
       .stable = {{k1, k2, false, false}}},
      // s^2 + (2 + K)s + 2 + 2K: stable for every K > -1.
      {.name = "ComplexPolesAndAZero",
       .numerator = "1 2",
       .denominator = "1 2 2",
       .range = {0.0, 100.0},
       .asymptotes = Asymptotes{1, 0.0, {180.0}},
       .stable = {{0.0, 100.0, true, true}},
       .departures =
           Directions{{pairPoles[0], {AngleCondition(pairPoles[0], pairPoles, pairZero, true)}},
                      {pairPoles[1], {AngleCondition(pairPoles[1], pairPoles, pairZero, true)}}}},
      // (1 + K)s^2 + (1 + 2K)s + 5K: unstable for every K < 0, stable for every K > 0.
      {.name = "ComplexZerosNegativeGains",
       .numerator = "1 2 5",
       .denominator = "1 1 0",
       .range = {-0.5, 0.0},
       .crossings = {{0.0, 0.0}},
       .departures = Directions{},
       .arrivals = arrivals(false)},
      {.name = "ComplexZerosPositiveGains",
       .numerator = "1 2 5",
       .denominator = "1 1 0",
       .range = {0.0, 10.0},
       .crossings = {{0.0, 0.0}},
       .stable = {{0.0, 10.0, false, true}},
       .departures = Directions{},
       .arrivals = arrivals(true)},
      // 1/(s^2 + 2s + 2)^2: near -1 + j, D ≈ (s - p)^2 (2j)^2, so (s - p)^2 = K/4 and the two
      // branches leave along 0° and 180°. At s = jω, (2 - ω^2 + 2jω)^2 = -K needs ω^2 = 2,
      // and then K = (2√2)^2 = 8.
      {.name = "DoubleComplexPole",
       .numerator = "1",
       .denominator = "1 4 8 8 4",
       .range = {0.0, 100.0},
       .asymptotes = Asymptotes{4, -1.0, {45.0, 135.0, 225.0, 315.0}},
       .crossings = {{8.0, std::sqrt(2.0)}},
       .stable = {{0.0, 8.0, true, false}},
       .departures = Directions{{-1.0 + J, {0.0, 180.0}}, {-1.0 - J, {0.0, 180.0}}}},
  };
}

class LocusPropertiesTable : public testing::TestWithParam<LoopCase> {};

LocusCalculation Calculate(const LoopCase& loop) {
  const TransferFunctionRead read = ReadTransferFunction(loop.numerator, loop.denominator);
  EXPECT_FALSE(read.error);
  const MonicTransferFunction monic = NormaliseTransferFunction(read.function);
  std::unique_ptr<LocusStore> store;
  CalculationOutcome outcome = CalculateLocus(
      {monic.function, loop.range, PlotDensity::Normal, monic.defaultGain, 574, 422}, store);
  EXPECT_FALSE(outcome.error);
  return std::move(*outcome.calculation);
}

void ExpectNear(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

void ExpectDirections(const std::vector<BranchDirections>& actual,
                      const std::vector<ExpectedDirections>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ExpectNear(actual[i].point.re, expected[i].point.real(), "point");
    ExpectNear(actual[i].point.im, expected[i].point.imag(), "point");
    ASSERT_EQ(actual[i].anglesDegrees.size(), expected[i].angles.size());
    for (std::size_t k = 0; k < expected[i].angles.size(); ++k) {
      ExpectNear(actual[i].anglesDegrees[k], expected[i].angles[k], "angle");
    }
  }
}

// The departures at the complex open-loop poles of a calculation, each a simple pole.
std::vector<ExpectedDirections> DeparturesByAngleSums(const LocusCalculation& c, bool positive) {
  std::vector<Cx> poles;
  std::vector<Cx> zeros;
  for (const Complex& p : c.OpenLoopPoles()) poles.emplace_back(p.re, p.im);
  for (const Complex& z : c.Zeros()) zeros.emplace_back(z.re, z.im);
  std::vector<ExpectedDirections> all;
  for (Cx p : poles) {
    if (p.imag() != 0.0) all.push_back({p, {AngleCondition(p, poles, zeros, positive)}});
  }
  std::sort(all.begin(), all.end(), [](const ExpectedDirections& a, const ExpectedDirections& b) {
    return a.point.real() < b.point.real() ||
           (a.point.real() == b.point.real() && a.point.imag() > b.point.imag());
  });
  return all;
}

TEST_P(LocusPropertiesTable, FiguresAgreeWithTheRulesWorkedByHand) {
  const LoopCase& loop = GetParam();
  const LocusCalculation calculation = Calculate(loop);
  const LocusProperties p = AnalyseLocus(calculation);

  ASSERT_EQ(p.asymptotes.has_value(), loop.asymptotes.has_value());
  if (loop.asymptotes) {
    EXPECT_EQ(p.asymptotes->count, loop.asymptotes->count);
    ExpectNear(p.asymptotes->centroid, loop.asymptotes->centroid, "centroid");
    ASSERT_EQ(p.asymptotes->anglesDegrees.size(), loop.asymptotes->anglesDegrees.size());
    for (std::size_t i = 0; i < loop.asymptotes->anglesDegrees.size(); ++i) {
      ExpectNear(p.asymptotes->anglesDegrees[i], loop.asymptotes->anglesDegrees[i], "asymptote");
    }
  }
  ASSERT_EQ(p.crossings.size(), loop.crossings.size());
  for (std::size_t i = 0; i < loop.crossings.size(); ++i) {
    ExpectNear(p.crossings[i].gain, loop.crossings[i].gain, "crossing gain");
    ExpectNear(p.crossings[i].frequency, loop.crossings[i].frequency, "crossing frequency");
  }
  ASSERT_EQ(p.stableGains.size(), loop.stable.size());
  for (std::size_t i = 0; i < loop.stable.size(); ++i) {
    ExpectNear(p.stableGains[i].from, loop.stable[i].from, "stable from");
    ExpectNear(p.stableGains[i].to, loop.stable[i].to, "stable to");
    EXPECT_EQ(p.stableGains[i].fromIncluded, loop.stable[i].fromIncluded);
    EXPECT_EQ(p.stableGains[i].toIncluded, loop.stable[i].toIncluded);
  }
  ExpectDirections(p.departures, loop.departures
                                     ? *loop.departures
                                     : DeparturesByAngleSums(calculation, loop.range.min >= 0.0));
  ExpectDirections(p.arrivals, loop.arrivals);
}

INSTANTIATE_TEST_SUITE_P(Loops, LocusPropertiesTable, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<LoopCase>& info) {
                           return std::string(info.param.name);
                         });

// (s + A)/(s³ + A·s² + A·s + 1), A the double nearest 1e200: its crossing condition has
// coefficients A·A, beyond the doubles, and is solved exactly. Routh-Hurwitz by hand:
// A(A + K) - (1 + A·K) = A² - 1 > 0, stable for every K >= 0.
TEST(AnalyseLocus, ConditionsBeyondTheDoublesAreSolvedExactly) {
  const LocusCalculation calculation = Calculate({.name = "Huge",
                                                  .numerator = "1 1e200",
                                                  .denominator = "1 1e200 1e200 1",
                                                  .range = {0.0, 100.0}});
  const LocusProperties p = AnalyseLocus(calculation);
  EXPECT_TRUE(p.crossings.empty());
  EXPECT_TRUE(p.StableThroughout());
}

// K/(s(s + 1)(s + 2)) crosses at exactly K = 6 (Routh-Hurwitz): a crossing at a limit of the
// range is in the range, and ends the stable interval there.
TEST(AnalyseLocus, CrossingAtALimitOfTheRange) {
  const LocusProperties upTo6 = AnalyseLocus(Calculate(
      {.name = "UpTo6", .numerator = "1", .denominator = "1 3 2 0", .range = {0.0, 6.0}}));
  ASSERT_EQ(upTo6.stableGains.size(), 1u);
  EXPECT_EQ(upTo6.stableGains[0].from, 0.0);
  EXPECT_EQ(upTo6.stableGains[0].to, 6.0);
  EXPECT_FALSE(upTo6.stableGains[0].fromIncluded);
  EXPECT_FALSE(upTo6.stableGains[0].toIncluded);
  const LocusProperties from6 = AnalyseLocus(Calculate(
      {.name = "From6", .numerator = "1", .denominator = "1 3 2 0", .range = {6.0, 10.0}}));
  ASSERT_EQ(from6.crossings.size(), 1u);
  EXPECT_EQ(from6.crossings[0].gain, 6.0);
  EXPECT_EQ(from6.crossings[0].frequency, std::sqrt(2.0));
  EXPECT_TRUE(from6.stableGains.empty());
}

// Exact points: the double pair ±j of 1/(s² + 1)² has the real part exactly 0 and is one
// point of multiplicity 2; the axis of 1/(s² + 1) is wholly on the locus (roots ±j√(1 + K));
// the poles ±2j of (s + 1)/((s² + 4)(s + 3)) are a crossing at K = 0.
TEST(AnalyseLocus, PointsOnTheAxisAreExact) {
  const LocusProperties doublePair = AnalyseLocus(Calculate(
      {.name = "DoublePair", .numerator = "1", .denominator = "1 0 2 0 1", .range = {0.0, 10.0}}));
  ASSERT_EQ(doublePair.departures.size(), 2u);
  for (const BranchDirections& d : doublePair.departures) {
    EXPECT_EQ(d.point.re, 0.0);
    EXPECT_EQ(std::fabs(d.point.im), 1.0);
    EXPECT_EQ(d.multiplicity, 2);
  }
  const LocusProperties axis = AnalyseLocus(
      Calculate({.name = "Axis", .numerator = "1", .denominator = "1 0 1", .range = {0.0, 10.0}}));
  EXPECT_TRUE(axis.axisIsLocus);
  EXPECT_TRUE(axis.stableGains.empty());
  EXPECT_TRUE(doublePair.axisIsLocus);  // (s² + 1)² is even too
  const LocusProperties pair = AnalyseLocus(Calculate(
      {.name = "Pair", .numerator = "1 1", .denominator = "1 3 4 12", .range = {0.0, 10.0}}));
  EXPECT_FALSE(pair.axisIsLocus);
  ASSERT_FALSE(pair.crossings.empty());
  EXPECT_EQ(pair.crossings[0].gain, 0.0);
  EXPECT_EQ(pair.crossings[0].frequency, 2.0);
}

// K/(s + 1): the pole -1 - K is stable for K > -1 and at the origin at K = -1. A range that
// is stable at both of its limits is stable throughout; one that ends at the crossing is not,
// whatever the gains inside.
TEST(AnalyseLocus, StableThroughoutOnlyWithBothLimits) {
  const auto throughout = [](double min, double max) {
    return AnalyseLocus(Calculate({.name = "FirstOrder",
                                   .numerator = "1",
                                   .denominator = "1 1",
                                   .range = {min, max}}))
        .StableThroughout();
  };
  EXPECT_TRUE(throughout(0.0, 10.0));
  EXPECT_TRUE(throughout(-0.5, 0.0));
  EXPECT_FALSE(throughout(-1.0, 0.0));
  EXPECT_FALSE(throughout(-2.0, -0.5));
}

}  // namespace
}  // namespace vireo
