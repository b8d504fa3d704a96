// The gain sweep split over threads stores exactly what it stores on one thread: every slot
// of the store (those it leaves alone too), the extents, the counts, the default gain's step,
// the refusal and the floating-point fault, compared byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/example_table.h"
#include "input/transfer_function.h"
#include "locus/gain_sweep.h"
#include "roots/root_finder.h"
#include "support/backward_error.h"
#include "support/eigen_roots.h"
#include "support/polynomials.h"

namespace vireo {
namespace {

// Ten lightly damped pole pairs, natural frequencies 1 to 10, damping 0.3, to ten digits
// (the loop of the sweep benchmark), with the zeros of 1 4 12 16 20.
constexpr const char* OrderTwentyNumerator = "1 4 12 16 20";
constexpr const char* OrderTwentyDenominator =
    "1 33 860.2 14810.4 214070.2608 2431705.637 23828060.36 193268927 1368093745 "
    "8153986855 4.252158016e+10 1.865651757e+11 7.131390735e+11 2.256398669e+12 "
    "6.154714291e+12 1.336350733e+13 2.461855755e+13 3.299393335e+13 3.706849864e+13 "
    "2.31415253e+13 1.316818944e+13";

struct SweepCase {
  std::string name;
  std::string numerator;
  std::string denominator;
  std::string minGain;
  std::string maxGain;
  PlotDensity density;
  int leastRoots = 0;  // the one-thread sweep stores at least so many
};

void PrintTo(const SweepCase& c, std::ostream* os) {
  *os << c.name;
}

// Everything one sweep leaves behind.
struct Outcome {
  LocusStore store;
  GainSweepResult result;
  std::optional<int> faultCode;
};

// What an earlier calculation left in the store: a different value in every slot, so that
// a slot the sweep should leave alone shows whether it did.
void FillWithOldData(LocusStore& store) {
  for (std::size_t i = 0; i < store.roots.size(); ++i) {
    store.roots[i] = {i + 0.25, -0.5 * i};
    store.gains[i] = 1e6 + i;  // beyond every gain swept here
  }
  store.rootCount = 777;
  store.extents = {-3.0, 4.0, -5.0, 6.0};
}

GainSweepInput InputOf(const SweepCase& c) {
  const TransferFunctionRead read = ReadTransferFunction(c.numerator, c.denominator);
  EXPECT_FALSE(read.error.has_value()) << read.error->text;
  const MonicTransferFunction monic = NormaliseTransferFunction(read.function);
  return {monic.function.numerator, monic.function.denominator, ReadGainRange(c.minGain, c.maxGain),
          c.density, monic.defaultGain};
}

Outcome Sweep(const SweepCase& c, int threads) {
  Outcome outcome;
  FillWithOldData(outcome.store);
  const GainSweepInput input = InputOf(c);
  try {
    outcome.result = ComputeGainSweepOnThreads(input, outcome.store, threads);
  } catch (const RootFinderFault& fault) {
    outcome.faultCode = fault.code();
  }
  return outcome;
}

template <typename T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// The first slot where two tables differ, for the message.
template <typename T>
std::size_t FirstDifference(const std::vector<T>& a, const std::vector<T>& b) {
  std::size_t i = 0;
  while (i < a.size() && std::memcmp(&a[i], &b[i], sizeof(T)) == 0) ++i;
  return i;
}

std::string ErrorOf(const Outcome& outcome) {
  const std::optional<UserError>& error = outcome.result.error;
  return error ? error->caption + " " + error->text : "no error";
}

void ExpectSameOutcome(const Outcome& one, const Outcome& many) {
  EXPECT_TRUE(SameBytes(one.store.roots, many.store.roots))
      << "roots differ from slot " << FirstDifference(one.store.roots, many.store.roots);
  EXPECT_TRUE(SameBytes(one.store.gains, many.store.gains))
      << "gains differ from slot " << FirstDifference(one.store.gains, many.store.gains);
  EXPECT_EQ(one.store.rootCount, many.store.rootCount);
  EXPECT_TRUE(SameBytes(one.store.extents, many.store.extents));
  EXPECT_EQ(one.result.lastStep, many.result.lastStep);
  EXPECT_EQ(one.result.defaultGainStep, many.result.defaultGainStep);
  EXPECT_EQ(ErrorOf(one), ErrorOf(many));
  EXPECT_TRUE(SameBytes(one.result.openLoop.zeros, many.result.openLoop.zeros));
  EXPECT_TRUE(SameBytes(one.result.openLoop.poles, many.result.openLoop.poles));
  EXPECT_EQ(one.faultCode, many.faultCode);
}

std::string Text(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// ---------------------------------------------------------------------------------------
// The seven examples and the densities at the store's limit: a few thread counts each, the
// count the sweep picks for itself on this machine and two that split it elsewhere.

class ThreadedSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(ThreadedSweep, StoresWhatOneThreadStores) {
  const SweepCase& c = GetParam();
  const Outcome one = Sweep(c, 1);
  ASSERT_FALSE(one.result.error.has_value()) << one.result.error->text;
  ASSERT_FALSE(one.faultCode.has_value());
  ASSERT_GE(one.store.rootCount, c.leastRoots);
  for (const int threads : {0, 3, 8}) {
    SCOPED_TRACE(threads == 0 ? std::string("its own count")
                              : std::to_string(threads) + " threads");
    ExpectSameOutcome(one, Sweep(c, threads));
  }
}

std::vector<SweepCase> ExampleCases() {
  std::vector<SweepCase> cases;
  for (const Example& e : Examples()) {
    std::string name = std::string(e.commentCaption);
    std::erase(name, ' ');
    cases.push_back({name, e.numerator, e.denominator, std::to_string(e.minGain),
                     std::to_string(e.maxGain), e.density});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Examples, ThreadedSweep, testing::ValuesIn(ExampleCases()),
                         [](const testing::TestParamInfo<SweepCase>& info) {
                           return info.param.name;
                         });

// The largest maximum gain (from 0) whose counting pass stays below the limit with twenty
// poles a step: halfway between the gains of the last two counted steps.
std::string LargestAcceptedGain(PlotDensity density) {
  const int countedSteps = MaxLocusRoots / 20 - 1;
  double k = 0.0;
  double previous = 0.0;
  for (int i = 0; i < countedSteps; ++i) {
    previous = k;
    k = NextGain(k, 1.0, density);
  }
  return Text((previous + k) / 2);
}

// Ultra Coarse is left out: its gains leave the doubles long before its steps reach the
// limit.
std::vector<SweepCase> LimitCases() {
  const std::pair<const char*, PlotDensity> densities[] = {
      {"UltraFine", PlotDensity::UltraFine}, {"VeryFine", PlotDensity::VeryFine},
      {"Fine", PlotDensity::Fine},           {"Normal", PlotDensity::Normal},
      {"Coarse", PlotDensity::Coarse},       {"VeryCoarse", PlotDensity::VeryCoarse}};
  std::vector<SweepCase> cases;
  for (const auto& [name, density] : densities) {
    cases.push_back({name, OrderTwentyNumerator, OrderTwentyDenominator, "0",
                     LargestAcceptedGain(density), density, MaxLocusRoots - 40});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AtTheLimit, ThreadedSweep, testing::ValuesIn(LimitCases()),
                         [](const testing::TestParamInfo<SweepCase>& info) {
                           return info.param.name;
                         });

// ---------------------------------------------------------------------------------------
// Loops where a step's root finder writes nothing, refuses, or faults. Every split of the
// steps is tried, down to one step a thread, so that the step in question starts a run of
// its own in some of them, and comes right after one in others.

struct FailingCase {
  SweepCase sweep;
  std::optional<int> errorCode;  // of the one-thread sweep
  std::optional<int> faultCode;
  bool stopsMidRange;  // steps were stored before the failing one
};

void PrintTo(const FailingCase& c, std::ostream* os) {
  *os << c.sweep.name;
}

class ThreadedSweepWithAFailingStep : public testing::TestWithParam<FailingCase> {};

TEST_P(ThreadedSweepWithAFailingStep, StoresWhatOneThreadStoresOnEverySplit) {
  const FailingCase& c = GetParam();
  const Outcome one = Sweep(c.sweep, 1);
  ASSERT_EQ(one.result.error ? std::optional<int>(one.result.error->code) : std::nullopt,
            c.errorCode);
  ASSERT_EQ(one.faultCode, c.faultCode);
  // The sweep has at most two steps more than its counting pass counts.
  const GainSweepInput input = InputOf(c.sweep);
  const int steps = CountSweepRoots(SweepLimitsOf(input.range), 1, input.density) + 2;
  if (c.stopsMidRange) {
    // Steps stored before the failing one, and more after it: the slots that still hold
    // their old gains start at the failing step.
    const int perStep = input.denominator.count - 1;
    int stored = 0;
    while (one.store.gains[static_cast<std::size_t>(stored) * perStep] < 1e6) ++stored;
    ASSERT_GT(stored, 2);
    ASSERT_LT(stored, steps - 3);
  }
  for (int threads = 2; threads <= steps + 1; ++threads) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    ExpectSameOutcome(one, Sweep(c.sweep, threads));
    if (testing::Test::HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThreadedSweepWithAFailingStep,
    testing::Values(
        // Equal orders: at K = -1 the leading coefficient of D + K·N vanishes and the step
        // stores what the step before it found; as the first step, zeros.
        FailingCase{{"GainMinusOneFirst", "1 3", "1 2", "-5", "-1", PlotDensity::Coarse},
                    std::nullopt,
                    std::nullopt,
                    false},
        FailingCase{{"GainMinusOneLast", "1 3", "1 2", "-1", "0", PlotDensity::Coarse},
                    std::nullopt,
                    std::nullopt,
                    false},
        // The default gain 1 is a step of its own, K = -1 exactly, in the middle.
        FailingCase{{"GainMinusOneMidRange", "1 3 1", "1 2 5", "-3", "0", PlotDensity::Coarse},
                    std::nullopt,
                    std::nullopt,
                    false},
        // At the default gain, 2^-53 short of -1, a closed-loop pole lies near -9e315,
        // beyond the doubles: ERROR 3008 there, with steps on both sides.
        FailingCase{{"MissingPolesMidRange", "0.99999999999999989 0 0 0", "1 1e300 1 1", "-2", "0",
                     PlotDensity::Coarse},
                    3008,
                    std::nullopt,
                    true},
        // At the default gain 1, D + K·N = s^5 - s^4 + 1e-300: once its small roots are
        // divided out, the rest has the constant term 0, and the bound estimate takes the
        // logarithm of 0.
        FailingCase{
            {"FaultMidRange", "1 0 0 0", "1 -1 -1 0 0 1e-300", "0", "2", PlotDensity::Coarse},
            std::nullopt,
            RootFinderFault::BoundEstimateCode,
            true}),
    [](const testing::TestParamInfo<FailingCase>& info) { return info.param.sweep.name; });

// ---------------------------------------------------------------------------------------
// The threaded sweep against a solve of its own: every stored step's roots are the
// eigenvalues of the companion matrix of D + K·N at that step's gain, every slot of a step
// holds its gain, and the steps run from the range's limit of smaller magnitude to the
// other, growing by the density's rule K <- (K + f·sign)·m but for the default gain and the
// end, which are steps of their own.

// The eigenvalues of the companion matrix of D + K·N (N aligned to the constant term).
std::vector<std::complex<double>> IndependentPoles(const Polynomial& n, const Polynomial& d,
                                                   double gain) {
  std::vector<double> p(d.c.begin(), d.c.begin() + d.count);
  for (int i = 0; i < n.count; ++i) p[d.count - n.count + i] += gain * n.c[i];
  return test_support::CompanionEigenvalues(p);
}

// Whether the stored roots of one step are those poles, each matched to a pole of its own
// within `tolerance` (relative beyond 1), and each a root of D + K·N to a backward error of
// a few roundings.
::testing::AssertionResult SameRoots(const Complex* stored, std::vector<std::complex<double>> poles,
                                     const std::vector<long double>& loop, double tolerance) {
  const std::size_t count = poles.size();
  for (std::size_t j = 0; j < count; ++j) {
    const std::complex<double> root(stored[j].re, stored[j].im);
    auto nearest = poles.begin();
    for (auto p = poles.begin(); p != poles.end(); ++p) {
      if (std::abs(*p - root) < std::abs(*nearest - root)) nearest = p;
    }
    if (std::abs(*nearest - root) > tolerance * std::max(1.0, std::abs(root))) {
      return ::testing::AssertionFailure()
             << "root " << j << " " << root << " is no pole; nearest " << *nearest;
    }
    const long double backward = test_support::BackwardError(loop, root);
    if (backward > 1e-13L) {
      return ::testing::AssertionFailure()
             << "root " << j << " " << root << " has the backward error "
             << static_cast<double>(backward);
    }
    poles.erase(nearest);
  }
  return ::testing::AssertionSuccess();
}

// The density's step rule, K <- (K + f·sign)·m.
struct Rule {
  double f;
  double m;
};
Rule RuleOf(PlotDensity density) {
  switch (density) {
    case PlotDensity::UltraFine:
      return {0.001, 1.002};
    case PlotDensity::VeryFine:
      return {0.005, 1.01};
    case PlotDensity::Fine:
      return {0.01, 1.02};
    case PlotDensity::Normal:
      return {0.02, 1.05};
    case PlotDensity::Coarse:
      return {0.04, 1.1};
    case PlotDensity::VeryCoarse:
      return {0.06, 1.2};
    case PlotDensity::UltraCoarse:
      return {0.24, 1.8};
  }
  return {0.0, 0.0};
}

// Checks the stored steps 0 .. steps - 1 of a sweep over `input`, each root within
// `tolerance` of its eigenvalue.
void ExpectIndependentSteps(const GainSweepInput& input, const Outcome& outcome, int steps,
                            double tolerance = 1e-7) {
  const int perStep = input.denominator.count - 1;
  const double start = input.range.min >= 0.0 ? input.range.min : input.range.max;
  const double end = input.range.min >= 0.0 ? input.range.max : input.range.min;
  const double sign = input.range.min >= 0.0 ? 1.0 : -1.0;
  const Rule rule = RuleOf(input.density);
  for (int t = 0; t < steps; ++t) {
    const std::size_t first = static_cast<std::size_t>(t) * perStep;
    const double gain = outcome.store.gains[first];
    for (int j = 1; j < perStep; ++j) ASSERT_EQ(outcome.store.gains[first + j], gain) << t;
    ASSERT_TRUE(SameRoots(
        &outcome.store.roots[first], IndependentPoles(input.numerator, input.denominator, gain),
        test_support::ExactClosedLoop(input.numerator, input.denominator, gain), tolerance))
        << "step " << t << ", gain " << gain;
    if (t == 0) {
      ASSERT_EQ(gain, start);
      continue;
    }
    const double previous = outcome.store.gains[first - perStep];
    ASSERT_GT(std::fabs(gain), std::fabs(previous)) << "step " << t;
    const double ruled = (previous + rule.f * sign) * rule.m;
    const bool isDefault = gain == sign * input.defaultGain;
    ASSERT_TRUE(gain == ruled || isDefault || gain == end)
        << "step " << t << ": " << Text(gain) << " after " << Text(previous);
    // A step taken short, for the default gain or the end, was not passed by the rule.
    if (gain != ruled) ASSERT_GE(std::fabs(ruled), std::fabs(gain)) << "step " << t;
  }
}

class ThreadedSweepAgainstItsOwnSolve : public testing::TestWithParam<SweepCase> {};

TEST_P(ThreadedSweepAgainstItsOwnSolve, EveryStepHoldsThePolesOfItsGainInGainOrder) {
  const SweepCase& c = GetParam();
  const GainSweepInput input = InputOf(c);
  const int perStep = input.denominator.count - 1;
  for (const int threads : {2, 5, 8}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const Outcome outcome = Sweep(c, threads);
    ASSERT_FALSE(outcome.result.error.has_value()) << ErrorOf(outcome);
    ASSERT_FALSE(outcome.faultCode.has_value());
    const int steps = outcome.result.lastStep + 1;
    ASSERT_GE(steps, c.leastRoots / perStep);
    ASSERT_EQ(outcome.store.rootCount, steps * perStep);
    ExpectIndependentSteps(input, outcome, steps);
    // The extents are the smallest and largest parts over the zeros, the poles and every
    // stored root (0 and -0 alike).
    double minRe = INFINITY, maxRe = -INFINITY, minIm = INFINITY, maxIm = -INFINITY;
    const auto takeIn = [&](const Complex& p) {
      minRe = std::min(minRe, p.re);
      maxRe = std::max(maxRe, p.re);
      minIm = std::min(minIm, p.im);
      maxIm = std::max(maxIm, p.im);
    };
    for (int j = 0; j < input.numerator.count - 1; ++j) takeIn(outcome.result.openLoop.zeros[j]);
    for (int j = 0; j < perStep; ++j) takeIn(outcome.result.openLoop.poles[j]);
    for (int i = 0; i < outcome.store.rootCount; ++i) takeIn(outcome.store.roots[i]);
    EXPECT_EQ(outcome.store.extents.minRe, minRe);
    EXPECT_EQ(outcome.store.extents.maxRe, maxRe);
    EXPECT_EQ(outcome.store.extents.minIm, minIm);
    EXPECT_EQ(outcome.store.extents.maxIm, maxIm);
    const double end = input.range.min >= 0.0 ? input.range.max : input.range.min;
    EXPECT_EQ(outcome.store.gains[static_cast<std::size_t>(steps - 1) * perStep], end);
    // The slots after the last step keep what an earlier calculation left there.
    EXPECT_EQ(outcome.store.gains[static_cast<std::size_t>(steps) * perStep],
              1e6 + static_cast<double>(steps) * perStep);
    if (outcome.result.defaultGainStep) {
      const double sign = input.range.min >= 0.0 ? 1.0 : -1.0;
      EXPECT_EQ(
          outcome.store.gains[static_cast<std::size_t>(*outcome.result.defaultGainStep) * perStep],
          sign * input.defaultGain);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThreadedSweepAgainstItsOwnSolve,
    testing::Values(
        // Negative gains through the default gain 1 (as -1) out to -50.
        SweepCase{"NegativeThirdOrder", "1", "1 3 2 0", "-50", "0", PlotDensity::Normal, 300},
        SweepCase{"NegativeRangeAwayFromZero", "1 3", "1 6 11 6 0", "-400", "-2", PlotDensity::Fine,
                  400},
        // Equal orders on both sides of zero, away from the gain -1.
        SweepCase{"EqualOrdersNegative", "1 2 5", "1 3 2", "-0.95", "-0.05", PlotDensity::VeryFine,
                  100},
        SweepCase{"EqualOrdersPositive", "2 1 3 1", "1 4 6 4", "0", "30", PlotDensity::Fine, 300},
        // Sixth order, negative gains, the default gain 0.5 (leading 0.5 over 1).
        SweepCase{"NegativeSixthOrder", "0.5 1 3", "1 2 7 8 12 4 1", "-200", "0",
                  PlotDensity::VeryFine, 3000},
        // A positive range that starts above the default gain 1.
        SweepCase{"PositiveAwayFromZero", "1 4", "1 2 10 0", "3", "300", PlotDensity::Coarse, 60}),
    [](const testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

// A run that fails part-way on a floating-point fault (at the default gain 1, see
// FaultMidRange above): on every split, the steps before it hold their own poles and gains,
// none after it is stored, and the slots from there on keep their old values.
TEST(ThreadedSweepAgainstItsOwnSolve, StepsBeforeAFaultAreTheirGainsPoles) {
  const SweepCase c{"FaultMidRange",    "1 0 0 0", "1 -1 -1 0 0 1e-300", "0", "2",
                    PlotDensity::Coarse};
  const GainSweepInput input = InputOf(c);
  const int perStep = input.denominator.count - 1;
  // The steps before the gain 1: 0, then K <- (K + 0.04)·1.1 while below 1.
  int before = 0;
  for (double k = 0.0; k < 1.0; k = (k + 0.04) * 1.1) ++before;
  for (const int threads : {1, 2, 3, 7, 16}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const Outcome outcome = Sweep(c, threads);
    ASSERT_EQ(outcome.faultCode, RootFinderFault::BoundEstimateCode);
    ASSERT_EQ(outcome.store.rootCount, before * perStep);
    // Three of the poles cluster within 1e-100 of the origin, where eigenvalues perturbed
    // by a rounding of the companion matrix (1e-16) move by its cube root.
    ExpectIndependentSteps(input, outcome, before, 2e-5);
    for (std::size_t slot = static_cast<std::size_t>(before) * perStep;
         slot < static_cast<std::size_t>(before + 40) * perStep; ++slot) {
      ASSERT_EQ(outcome.store.gains[slot], 1e6 + static_cast<double>(slot)) << slot;
    }
  }
}

}  // namespace
}  // namespace vireo
