#include "locus/gain_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "input/transfer_function.h"
#include "support/backward_error.h"
#include "support/polynomials.h"
#include "support/sweep_from_text.h"

namespace vireo {
namespace {

// A stored closed-loop root r of step t must be a root of D + K·N for that step's gain:
// |p(r)| <= tolerance · Σ|p_i|·|r|^i.
constexpr double kBackwardErrorTolerance = 16 * std::numeric_limits<double>::epsilon();

std::string Text(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// The gain after `steps` applications of the step rule from `start`.
double GainAfter(double start, int steps, PlotDensity density) {
  double k = start;
  for (int i = 0; i < steps; ++i) k = NextGain(k, 1.0, density);
  return k;
}

class GainSweep : public testing::Test {
 protected:
  // The sweep of Calculate, from the texts of the input boxes.
  test_support::TextSweep Sweep(const std::string& numerator, const std::string& denominator,
                                const std::string& minGain, const std::string& maxGain,
                                PlotDensity density) {
    return test_support::SweepFromText(numerator, denominator, minGain, maxGain, density, store_);
  }

  // The gain of every step of a sweep, read back from the store.
  std::vector<double> StepGains(const test_support::TextSweep& sweep) const {
    const GainSweepResult& result = sweep.result;
    const int perStep = sweep.polesPerStep;
    std::vector<double> gains;
    for (int t = 0; t <= result.lastStep; ++t) gains.push_back(store_.gains[perStep * t]);
    return gains;
  }

  LocusStore store_;
};

// A denominator line of the given order: s^order + s^(order-1) + … + 1.
std::string Denominator(int order) {
  std::string line;
  for (int i = 0; i <= order; ++i) line += "1 ";
  return line;
}

// ---------------------------------------------------------------------------------------
// The step rule.

TEST(NextGain, UsesEachDensitysIncrementAndFactor) {
  struct Rule {
    PlotDensity density;
    double f;
    double m;
  };
  const Rule rules[] = {
      {PlotDensity::UltraFine, 0.001, 1.002}, {PlotDensity::VeryFine, 0.005, 1.01},
      {PlotDensity::Fine, 0.01, 1.02},        {PlotDensity::Normal, 0.02, 1.05},
      {PlotDensity::Coarse, 0.04, 1.1},       {PlotDensity::VeryCoarse, 0.06, 1.2},
      {PlotDensity::UltraCoarse, 0.24, 1.8},
  };
  for (const Rule& rule : rules) {
    SCOPED_TRACE(static_cast<int>(rule.density));
    EXPECT_DOUBLE_EQ(NextGain(0.0, 1.0, rule.density), rule.f * rule.m);
    EXPECT_DOUBLE_EQ(NextGain(5.0, 1.0, rule.density), (5.0 + rule.f) * rule.m);
    EXPECT_DOUBLE_EQ(NextGain(-5.0, -1.0, rule.density), (-5.0 - rule.f) * rule.m);
  }
}

// ---------------------------------------------------------------------------------------
// Gain sequences.

struct SequenceCase {
  std::string name;
  std::string numerator;
  std::string denominator;
  std::string minGain;
  std::string maxGain;
  PlotDensity density;
  int lastStep;
  int defaultGainStep;
  std::vector<double> head;  // the first gains, exact to rounding
  std::vector<double> tail;  // the last gains, to the 1e-3 they are quoted with
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
  *os << c.name;
}

class GainSequence : public GainSweep, public testing::WithParamInterface<SequenceCase> {};

TEST_P(GainSequence, StepsFromTheSmallerLimitToTheOtherThroughTheDefaultGain) {
  const SequenceCase& c = GetParam();
  const test_support::TextSweep resultSweep =
      Sweep(c.numerator, c.denominator, c.minGain, c.maxGain, c.density);
  const GainSweepResult& result = resultSweep.result;
  ASSERT_FALSE(result.error.has_value());
  ASSERT_EQ(result.lastStep, c.lastStep);
  EXPECT_EQ(result.defaultGainStep.value_or(0), c.defaultGainStep);
  const int perStep = resultSweep.polesPerStep;
  EXPECT_EQ(store_.rootCount, (c.lastStep + 1) * perStep);

  const std::vector<double> gains = StepGains(resultSweep);
  for (std::size_t i = 0; i < c.head.size(); ++i) {
    EXPECT_NEAR(gains[i], c.head[i], 1e-12) << "step " << i;
  }
  for (std::size_t i = 0; i < c.tail.size(); ++i) {
    const std::size_t step = gains.size() - c.tail.size() + i;
    EXPECT_NEAR(gains[step], c.tail[i], 1e-3) << "step " << step;
  }

  // Every root of a step carries the step's gain; magnitudes grow strictly; the sweep
  // ends exactly at the far limit and never passes it.
  const double minGain = ParseDecimal(c.minGain);
  const double maxGain = ParseDecimal(c.maxGain);
  const double sign = minGain >= 0.0 ? 1.0 : -1.0;
  const double end = sign > 0.0 ? maxGain : minGain;
  for (int t = 0; t <= result.lastStep; ++t) {
    for (int j = 1; j < perStep; ++j) ASSERT_EQ(store_.gains[perStep * t + j], gains[t]);
    if (t > 0) {
      ASSERT_GT(std::fabs(gains[t]), std::fabs(gains[t - 1])) << "step " << t;
    }
    ASSERT_LE(std::fabs(gains[t]), std::fabs(end));
  }
  EXPECT_EQ(gains.back(), end);

  // Inside the range the default gain is exactly one step, the one reported.
  const double g0 = resultSweep.monic.defaultGain;
  const long matches = std::count(gains.begin(), gains.end(), g0 * sign);
  const bool inside = std::fabs(gains.front()) <= g0 && g0 <= std::fabs(end);
  EXPECT_EQ(matches, inside ? 1 : 0);
  ASSERT_EQ(result.defaultGainStep.has_value(), inside);
  if (inside) {
    EXPECT_EQ(gains[*result.defaultGainStep], g0 * sign);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GainSequence,
    testing::Values(SequenceCase{"NormalZeroTo100",
                                 "1",
                                 "1 2",
                                 "0",
                                 "100",
                                 PlotDensity::Normal,
                                 113,
                                 25,
                                 {0.0, 0.021, 0.04305, 0.0662025},
                                 {93.892, 98.608, 100.0}},
                    SequenceCase{"NormalZeroTo100HigherOrder",
                                 "1 5",
                                 "1 2 3 4 5 6",
                                 "0",
                                 "100",
                                 PlotDensity::Normal,
                                 113,
                                 25,
                                 {0.0, 0.021, 0.04305},
                                 {93.892, 98.608, 100.0}},
                    SequenceCase{"UltraCoarseZeroTo100",
                                 "1",
                                 "1 2",
                                 "0",
                                 "100",
                                 PlotDensity::UltraCoarse,
                                 10,
                                 2,
                                 {0.0, 0.432, 1.0, 2.232},
                                 {51.839, 93.742, 100.0}},
                    SequenceCase{"UltraFineZeroTo100",
                                 "1",
                                 "1 2",
                                 "0",
                                 "100",
                                 PlotDensity::UltraFine,
                                 2655,
                                 550,
                                 {0.0, 0.001002, 0.002006004},
                                 {99.775, 99.976, 100.0}},
                    SequenceCase{"NegativeRangeFromZero",
                                 "1",
                                 "1 2",
                                 "-100",
                                 "0",
                                 PlotDensity::Normal,
                                 113,
                                 25,
                                 {0.0, -0.021, -0.04305},
                                 {-93.892, -98.608, -100.0}},
                    SequenceCase{"NegativeRangeAwayFromZero",
                                 "1",
                                 "1 2",
                                 "-100",
                                 "-10",
                                 PlotDensity::Normal,
                                 47,
                                 0,
                                 {-10.0, -10.521, -11.06805},
                                 {-93.204, -97.885, -100.0}},
                    SequenceCase{"DefaultGainBelowTheRange",
                                 "1",
                                 "1 2",
                                 "5",
                                 "100",
                                 PlotDensity::Normal,
                                 60,
                                 0,
                                 {5.0, 5.271},
                                 {91.409, 96.000, 100.0}},
                    SequenceCase{"RangeStartsAtTheDefaultGain",
                                 "1",
                                 "1 2",
                                 "1",
                                 "100",
                                 PlotDensity::Normal,
                                 88,
                                 0,
                                 {1.0, 1.071},
                                 {100.0}},
                    // (0.432 + 0.24)·1.8 passes both the default gain 1 and the end 1.1: the
                    // default gain gets a step of its own, then the end.
                    SequenceCase{"OneStepPassesDefaultGainAndEnd",
                                 "1",
                                 "1 2",
                                 "0",
                                 "1.1",
                                 PlotDensity::UltraCoarse,
                                 3,
                                 2,
                                 {0.0, 0.432, 1.0, 1.1},
                                 {}},
                    // The same step with the default gain 2 beyond the end goes to the end.
                    SequenceCase{"OneStepPassesTheEndDefaultGainBeyond",
                                 "2",
                                 "1 2",
                                 "0",
                                 "1.1",
                                 PlotDensity::UltraCoarse,
                                 2,
                                 0,
                                 {0.0, 0.432, 1.1},
                                 {}}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

TEST_F(GainSweep, WorksOnTheMonicFormAndReturnsIt) {
  const test_support::TextSweep resultSweep =
      Sweep("2 40", "4 8 12", "0", "100", PlotDensity::Coarse);
  const GainSweepResult& result = resultSweep.result;
  ASSERT_FALSE(result.error.has_value());
  EXPECT_EQ(resultSweep.monic.numeratorLine, "1.0 20 ");
  EXPECT_EQ(resultSweep.monic.denominatorLine, "1.0 2 3 ");
  EXPECT_EQ(resultSweep.monic.defaultGain, 0.5);
  EXPECT_EQ(resultSweep.monic.function.numerator.count, 2);
  EXPECT_EQ(resultSweep.monic.function.denominator.count, 3);
  EXPECT_EQ(result.openLoop.zeros[0], (Complex{-20.0, 0.0}));
  EXPECT_EQ(store_.gains[2 * result.defaultGainStep.value()], 0.5);
  // Poles of s^2 + 2s + 3, then nothing in the unused slots.
  EXPECT_NEAR(result.openLoop.poles[0].re, -1.0, 1e-15);
  EXPECT_NEAR(std::fabs(result.openLoop.poles[0].im), std::sqrt(2.0), 1e-15);
  for (int i = 2; i < PolynomialCapacity; ++i) EXPECT_EQ(result.openLoop.poles[i], Complex{});
  for (int i = 1; i < PolynomialCapacity; ++i) EXPECT_EQ(result.openLoop.zeros[i], Complex{});
}

// ---------------------------------------------------------------------------------------
// The limit on the number of roots.

const char kCoarserOrSmaller[] =
    "Number of Required Roots Exceeds MAX = 50000.\n"
    "Select a Coarser Plotting Density or Reduce the Gain Range.";

TEST_F(GainSweep, TooManyRootsAreRefusedBeforeTheStoreIsTouched) {
  // A finished sweep first, so that the refused one has something to leave alone.
  const test_support::TextSweep firstSweep = Sweep("1", "1 2", "0", "100", PlotDensity::Normal);
  const GainSweepResult& first = firstSweep.result;
  ASSERT_EQ(first.lastStep, 113);
  const std::vector<Complex> roots = store_.roots;
  const std::vector<double> gains = store_.gains;

  // Ultra Fine over 0..100 takes 2,656 steps; twenty roots each pass the limit.
  const test_support::TextSweep resultSweep =
      Sweep("1 0.5", Denominator(20), "0", "100", PlotDensity::UltraFine);
  const GainSweepResult& result = resultSweep.result;
  EXPECT_EQ(result.lastStep, -1);
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->text, kCoarserOrSmaller);
  EXPECT_EQ(result.error->caption, "ERROR 3006");
  EXPECT_EQ(store_.rootCount, 114);
  EXPECT_EQ(store_.roots, roots);
  EXPECT_EQ(store_.gains, gains);

  // What was computed before the refusal is delivered: the monic lines, the zero, the
  // poles (the 21st roots of unity but 1) and their extents.
  EXPECT_EQ(resultSweep.monic.numeratorLine, "1.0 0.5 ");
  EXPECT_EQ(result.openLoop.zeros[0], (Complex{-0.5, 0.0}));
  EXPECT_NEAR(std::hypot(result.openLoop.poles[19].re, result.openLoop.poles[19].im), 1.0, 1e-12);
  EXPECT_NEAR(store_.extents.minRe, std::cos(20 * std::numbers::pi / 21), 1e-12);
  EXPECT_NEAR(store_.extents.maxRe, std::cos(2 * std::numbers::pi / 21), 1e-12);
  EXPECT_NEAR(store_.extents.maxIm, std::sin(10 * std::numbers::pi / 21), 1e-12);
}

TEST_F(GainSweep, WithUltraCoarseTheOnlyAdviceIsASmallerRange) {
  // An infinite maximum gain never ends the counting pass before the limit does.
  const test_support::TextSweep resultSweep =
      Sweep("1", "1 2", "0", "1e999", PlotDensity::UltraCoarse);
  const GainSweepResult& result = resultSweep.result;
  EXPECT_EQ(result.lastStep, -1);
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->text,
            "Number of Required Roots Exceeds MAX = 50000.\nReduce the Gain Range.");
  EXPECT_EQ(result.error->caption, "ERROR 3006");
}

TEST_F(GainSweep, ExactlyFiftyThousandRootsAreRefused) {
  // Twenty roots per step and 2,500 counted steps: the range ends between the gains of
  // steps 2,499 and 2,500.
  const double end = (GainAfter(0.0, 2499, PlotDensity::UltraFine) +
                      GainAfter(0.0, 2500, PlotDensity::UltraFine)) /
                     2;
  const test_support::TextSweep refusedSweep =
      Sweep("1", Denominator(20), "0", Text(end), PlotDensity::UltraFine);
  const GainSweepResult& refused = refusedSweep.result;
  EXPECT_EQ(refused.lastStep, -1);
  ASSERT_TRUE(refused.error.has_value());
  EXPECT_EQ(refused.error->text, kCoarserOrSmaller);

  // One step fewer is 49,980 roots and goes through.
  const double shorter = (GainAfter(0.0, 2498, PlotDensity::UltraFine) +
                          GainAfter(0.0, 2499, PlotDensity::UltraFine)) /
                         2;
  const test_support::TextSweep acceptedSweep =
      Sweep("1", Denominator(20), "0", Text(shorter), PlotDensity::UltraFine);
  const GainSweepResult& accepted = acceptedSweep.result;
  EXPECT_FALSE(accepted.error.has_value());
  EXPECT_GE(accepted.lastStep, 2499);
}

TEST_F(GainSweep, FortyNineThousandNineHundredNinetyNineRootsAreAccepted) {
  // With one root per step the count can be any number: 49,999 counted steps end between
  // the gains of steps 49,998 and 49,999.
  const double end = (GainAfter(0.0, 49998, PlotDensity::UltraFine) +
                      GainAfter(0.0, 49999, PlotDensity::UltraFine)) /
                     2;
  const test_support::TextSweep resultSweep =
      Sweep("1", "1 2", "0", Text(end), PlotDensity::UltraFine);
  const GainSweepResult& result = resultSweep.result;
  ASSERT_FALSE(result.error.has_value());
  // The sweep adds the end gain and the default gain as steps of their own, within the
  // store's spare room.
  EXPECT_GE(result.lastStep, 49999);
  EXPECT_EQ(store_.rootCount, result.lastStep + 1);
  EXPECT_LE(store_.rootCount, LocusStoreCapacity);
  EXPECT_EQ(store_.gains[result.lastStep], ParseDecimal(Text(end)));

  const double further = (GainAfter(0.0, 49999, PlotDensity::UltraFine) +
                          GainAfter(0.0, 50000, PlotDensity::UltraFine)) /
                         2;
  EXPECT_TRUE(
      Sweep("1", "1 2", "0", Text(further), PlotDensity::UltraFine).result.error.has_value());
}

// ---------------------------------------------------------------------------------------
// Roots and extents.

struct LoopCase {
  std::string name;
  std::string numerator;
  std::string denominator;
  std::string minGain;
  std::string maxGain;
};

void PrintTo(const LoopCase& c, std::ostream* os) {
  *os << c.name;
}

class ClosedLoop : public GainSweep, public testing::WithParamInterface<LoopCase> {};

// Checked against the characteristic polynomial built here from the monic lines, and the
// extents against the points themselves.
TEST_P(ClosedLoop, EveryStoredRootIsARootOfDPlusKN) {
  const LoopCase& c = GetParam();
  const test_support::TextSweep resultSweep =
      Sweep(c.numerator, c.denominator, c.minGain, c.maxGain, PlotDensity::Normal);
  const GainSweepResult& result = resultSweep.result;
  ASSERT_FALSE(result.error.has_value());
  const TransferFunctionRead monic =
      ReadTransferFunction(resultSweep.monic.numeratorLine, resultSweep.monic.denominatorLine);
  ASSERT_FALSE(monic.error.has_value());
  const Polynomial& n = monic.function.numerator;
  const Polynomial& d = monic.function.denominator;
  const int order = d.count - 1;

  LocusExtents expected{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
  const auto widen = [&expected](Complex z) {
    expected.minRe = std::min(expected.minRe, z.re);
    expected.maxRe = std::max(expected.maxRe, z.re);
    expected.minIm = std::min(expected.minIm, z.im);
    expected.maxIm = std::max(expected.maxIm, z.im);
  };
  for (int i = 0; i < n.count - 1; ++i) widen(result.openLoop.zeros[i]);
  for (int i = 0; i < order; ++i) widen(result.openLoop.poles[i]);

  ASSERT_EQ(store_.rootCount, (result.lastStep + 1) * order);
  for (int slot = 0; slot < store_.rootCount; ++slot) {
    const double k = store_.gains[slot];
    const long double error = test_support::BackwardError(
        test_support::ExactClosedLoop(n, d, k), {store_.roots[slot].re, store_.roots[slot].im});
    ASSERT_LE(error, kBackwardErrorTolerance)
        << "root " << slot % order << " of step " << slot / order << ", K = " << k;
    widen(store_.roots[slot]);
  }
  EXPECT_EQ(store_.extents.minRe, expected.minRe);
  EXPECT_EQ(store_.extents.maxRe, expected.maxRe);
  EXPECT_EQ(store_.extents.minIm, expected.minIm);
  EXPECT_EQ(store_.extents.maxIm, expected.maxIm);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedLoop,
    testing::Values(LoopCase{"TwoZerosSixPoles", "1 3 2", "1 4 10 20 25 24 10", "0", "100"},
                    LoopCase{"IntegratorAndPole", "2 5", "1 2 0", "0", "1000"},
                    LoopCase{"EqualOrders", "3 1 4", "1 5 9 2", "0", "50"},
                    LoopCase{"NegativeGains", "1 -1", "1 3 3 1", "-100", "0"},
                    LoopCase{"UnstableOpenLoop", "1 1", "1 -2 5 -4", "0", "500"},
                    LoopCase{"OrderTwenty", "1 0.5 2",
                             "1 2 3 4 5 6 7 8 9 10 11 10 9 8 7 6 5 4 3 2 1", "0", "1000"},
                    // K·N's constant term falls below the normal doubles at every step:
                    // rounded to double, s² + K·s − K·1e-30 loses it and gains a false root
                    // at the origin.
                    LoopCase{"TermsBelowTheNormalDoubles", "1 -1e-30", "1 0 0", "0", "1e-300"},
                    LoopCase{"TermsBelowTheNormalDoublesNegativeGains", "1 -1e-30", "1 0 0",
                             "-1e-300", "0"},
                    // At the default gain 3 the constant term 1 - 3·0.3333333 of the monic
                    // loop is 1e-7: rounded to double it keeps only nine of its digits.
                    LoopCase{"ACoefficientCancelling", "3 -1", "1 0 0 1", "0", "10"}),
    [](const testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

// The poles of one gain, as vireo-cli's poles command asks for them, are judged on the loop
// itself where its rounding cancels: s³ + 3s + 1 - 3·0.3333333, whose constant term 1e-7
// keeps nine digits in double.
TEST(ClosedLoopPolesAt, ACancellingCoefficientIsJudgedOnTheLoopItself) {
  const Polynomial n = test_support::Poly({1.0, -0.3333333});
  const Polynomial d = test_support::Poly({1.0, 0.0, 0.0, 1.0});
  const double gain = 3.0;
  const ClosedLoopPoles result = ClosedLoopPolesAt(n, d, gain);
  ASSERT_FALSE(result.error.has_value());
  ASSERT_EQ(result.poles.size(), 3u);
  const std::vector<long double> loop = test_support::ExactClosedLoop(n, d, gain);
  for (const Complex& pole : result.poles) {
    EXPECT_LE(test_support::BackwardError(loop, {pole.re, pole.im}), 1e-12L)
        << pole.re << " " << pole.im;
  }
}

// (-1e-10 s + 100) / (-1e10 s + 100) over negative gains: the monic loop is
// s - 1e-8 + K·(s - 1e12), and at the default gain -1e-20 (step 1) its constant term
// -1e-8 + 1e-20·1e12 cancels to about 7.5e-25, which rounds to 0 in double. Rounded, the
// loop is (1 - 1e-20)s and its root 0; the loop itself has its one pole at -a1/a0, worked
// here with each coefficient rounded once from its exact value (fused multiply-add in long
// double), so the quotient is good to a few units of long double.
TEST_F(GainSweep, ALinearLoopWhoseConstantTermCancelsKeepsItsPoleOffTheOrigin) {
  const test_support::TextSweep resultSweep =
      Sweep("-1e-10 100", "-10000000000 100", "-10000000000", "0", PlotDensity::Coarse);
  const GainSweepResult& result = resultSweep.result;
  ASSERT_FALSE(result.error.has_value());
  ASSERT_EQ(result.defaultGainStep, 1);
  const Polynomial& n = resultSweep.monic.function.numerator;
  const Polynomial& d = resultSweep.monic.function.denominator;
  const double gain = store_.gains[1];
  ASSERT_EQ(gain, -resultSweep.monic.defaultGain);
  const long double k = gain;
  const long double a0 = std::fma(k, static_cast<long double>(n.c[0]), d.c[0]);
  const long double a1 = std::fma(k, static_cast<long double>(n.c[1]), d.c[1]);
  ASSERT_EQ(static_cast<double>(d.c[1] + gain * n.c[1]), 0.0);  // the case: double loses it
  const double pole = static_cast<double>(-a1 / a0);
  ASSERT_LT(pole, -1e-25);
  EXPECT_NEAR(store_.roots[1].re, pole, 1e-15 * std::fabs(pole));
  EXPECT_EQ(store_.roots[1].im, 0.0);
}

TEST_F(GainSweep, WithoutZerosTheExtentsComeFromPolesAndLocus) {
  // Poles -2 and -4; the locus meets at -3 and leaves vertically to -3 ± 3j at K = 10. A
  // zero slot at the origin would wrongly pull maxRe to 0.
  const test_support::TextSweep resultSweep = Sweep("1", "1 6 8", "0", "10", PlotDensity::Normal);
  const GainSweepResult& result = resultSweep.result;
  ASSERT_FALSE(result.error.has_value());
  for (const Complex& zero : result.openLoop.zeros) EXPECT_EQ(zero, Complex{});
  EXPECT_NEAR(store_.extents.maxRe, -2.0, 1e-12);
  EXPECT_NEAR(store_.extents.minRe, -4.0, 1e-12);
  EXPECT_NEAR(store_.extents.maxIm, 3.0, 1e-12);
  EXPECT_NEAR(store_.extents.minIm, -3.0, 1e-12);
}

TEST_F(GainSweep, AnAllRealLocusHasNoImaginaryExtent) {
  // Poles -1 and -2 meet at K = 0.25; up to 0.2 every root is real.
  const test_support::TextSweep resultSweep = Sweep("1", "1 3 2", "0", "0.2", PlotDensity::Normal);
  const GainSweepResult& result = resultSweep.result;
  ASSERT_FALSE(result.error.has_value());
  EXPECT_EQ(store_.extents.minIm, 0.0);
  EXPECT_EQ(store_.extents.maxIm, 0.0);
  EXPECT_EQ(store_.extents.maxRe, -1.0);
  EXPECT_EQ(store_.extents.minRe, -2.0);
}

// Where the leading coefficient of D + K·N is exactly 0, the finite poles are the roots of
// the polynomial of lower degree (worked by hand below), and one PoleAtInfinity follows for
// each leading coefficient that vanished.
TEST(ClosedLoopPolesAt, WhereTheLeadingTermVanishesTheOthersAreAtInfinity) {
  using C = std::complex<double>;
  const double third = 1.0 / 3.0;  // 3·third = 1 - 2^-54, which rounds to 1
  struct Case {
    const char* name;
    std::vector<double> numerator;
    std::vector<double> denominator;
    double gain;
    std::vector<C> finite;
    int atInfinity;
  };
  const Case cases[] = {
      // (1 + K)s + 2 + 3K at K = -1: the constant -1, no finite pole.
      {"FirstOrder", {1, 3}, {1, 2}, -1.0, {}, 1},
      // s - 3.
      {"SecondOrder", {1, 2, 5}, {1, 3, 2}, -1.0, {3.0}, 1},
      // s² + 2s + 3: -1 ± j√2.
      {"ThirdOrder",
       {1, 1, 1, 1},
       {1, 2, 3, 4},
       -1.0,
       {{-1, std::sqrt(2.0)}, {-1, -std::sqrt(2.0)}},
       1},
      // Two leading coefficients vanish: the constant 1.
      {"TwoAtInfinity", {1, 3, 1}, {1, 3, 2}, -1.0, {}, 2},
      // Not monic: (1 + 2K)s² + Ks - 3 + 4K at K = -0.5 is -0.5s - 5, s = -10.
      {"NotMonic", {2, 1, 4}, {1, 0, -3}, -0.5, {-10.0}, 1},
      // 1 + 3K rounds to 0 in double but is exactly 2^-54: no pole at infinity, one far out at
      // -(2 + K)/(1 + 3K).
      {"RoundsToZeroOnly", {3, 1}, {1, 2}, -third, {-(2.0 - third) * std::ldexp(1.0, 54)}, 0},
      // D + K·N is 0 itself: no pole to tell.
      {"ZeroPolynomial", {1, 2}, {1, 2}, -1.0, {}, 0},
  };
  const auto poly = [](const std::vector<double>& coefficients) {
    Polynomial p;
    p.count = static_cast<int>(coefficients.size());
    std::copy(coefficients.begin(), coefficients.end(), p.c.begin());
    return p;
  };
  const auto byParts = [](C a, C b) {
    return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ClosedLoopPoles result =
        ClosedLoopPolesAt(poly(c.numerator), poly(c.denominator), c.gain);
    ASSERT_FALSE(result.error.has_value()) << result.error->text;
    std::vector<C> finite;
    int atInfinity = 0;
    for (const Complex& pole : result.poles) {
      if (IsPoleAtInfinity(pole)) {
        ++atInfinity;
        EXPECT_EQ(pole, PoleAtInfinity);
        continue;
      }
      ASSERT_EQ(atInfinity, 0) << "a finite pole after one at infinity";
      finite.emplace_back(pole.re, pole.im);
    }
    EXPECT_EQ(atInfinity, c.atInfinity);
    ASSERT_EQ(finite.size(), c.finite.size());
    std::vector<C> expected = c.finite;
    std::sort(finite.begin(), finite.end(), byParts);
    std::sort(expected.begin(), expected.end(), byParts);
    for (std::size_t i = 0; i < finite.size(); ++i) {
      EXPECT_NEAR(finite[i].real(), expected[i].real(),
                  1e-12 * std::max(1.0, std::abs(expected[i])));
      EXPECT_NEAR(finite[i].imag(), expected[i].imag(),
                  1e-12 * std::max(1.0, std::abs(expected[i])));
    }
  }
}

TEST_F(GainSweep, AStepWhereTheLeadingCoefficientVanishesStoresItsFinitePoles) {
  // (s² + 2s + 5)/(s² + 3s + 2) over gains -5 .. 0: at the default gain -1 the closed loop
  // is s - 3, so that step holds +3 and a pole at infinity; the others hold two finite
  // poles, and the extents are those of the finite points alone.
  const test_support::TextSweep sweep = Sweep("1 2 5", "1 3 2", "-5", "0", PlotDensity::Normal);
  const GainSweepResult& result = sweep.result;
  ASSERT_FALSE(result.error.has_value());
  ASSERT_TRUE(result.defaultGainStep.has_value());
  const int step = *result.defaultGainStep;
  ASSERT_EQ(store_.gains[2 * step], -1.0);
  EXPECT_NEAR(store_.roots[2 * step].re, 3.0, 1e-12);
  EXPECT_EQ(store_.roots[2 * step].im, 0.0);
  EXPECT_EQ(store_.roots[2 * step + 1], PoleAtInfinity);
  LocusExtents finite{1e300, -1e300, 1e300, -1e300};
  for (const Complex& p : result.openLoop.poles) WidenExtents(finite, p);
  for (const Complex& z : result.openLoop.zeros) WidenExtents(finite, z);
  for (int i = 0; i < store_.rootCount; ++i) {
    if (i / 2 == step) continue;
    ASSERT_TRUE(std::isfinite(store_.roots[i].re)) << i;
    const double k = store_.gains[i];
    EXPECT_LE(test_support::BackwardError(
                  test_support::ExactClosedLoop(sweep.monic.function.numerator,
                                                sweep.monic.function.denominator, k),
                  {store_.roots[i].re, store_.roots[i].im}),
              1e-12L)
        << i;
    finite.minRe = std::min(finite.minRe, store_.roots[i].re);
    finite.maxRe = std::max(finite.maxRe, store_.roots[i].re);
    finite.minIm = std::min(finite.minIm, store_.roots[i].im);
    finite.maxIm = std::max(finite.maxIm, store_.roots[i].im);
  }
  finite.maxRe = std::max(finite.maxRe, 3.0);
  EXPECT_NEAR(store_.extents.maxRe, finite.maxRe, 1e-12);
  EXPECT_EQ(store_.extents.minRe, finite.minRe);
  EXPECT_EQ(store_.extents.minIm, finite.minIm);
  EXPECT_EQ(store_.extents.maxIm, finite.maxIm);
}

// The closed-loop coefficients must stay finite over the whole range; a sweep that would
// overflow them is refused instead of drawing infinite poles.
TEST_F(GainSweep, ClosedLoopOverflowIsRefusedAtTheBoundary) {
  struct Case {
    const char* numerator;
    const char* denominator;
    const char* maxGain;
    bool refused;
  };
  const Case cases[] = {{"1 2", "1 3 0", "8e307", false},
                        {"1 2", "1 3 0", "1e308", true},
                        {"1 1e306", "1 1", "1000", true},
                        {"1 1e306", "1 1", "100", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.numerator) + " / " + c.denominator + " up to " + c.maxGain);
    const test_support::TextSweep sweep =
        Sweep(c.numerator, c.denominator, "0", c.maxGain, PlotDensity::UltraCoarse);
    if (c.refused) {
      EXPECT_EQ(sweep.result.lastStep, -1);
      ASSERT_TRUE(sweep.result.error.has_value());
      EXPECT_EQ(sweep.result.error->caption, "ERROR 3007");
    } else {
      ASSERT_FALSE(sweep.result.error.has_value());
      for (int i = 0; i < store_.rootCount; ++i) {
        ASSERT_TRUE(std::isfinite(store_.roots[i].re) && std::isfinite(store_.roots[i].im)) << i;
      }
    }
  }
}

}  // namespace
}  // namespace vireo
