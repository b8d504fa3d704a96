// The gain sweep split over threads stores exactly what it stores on one thread: every slot
// of the store (those it leaves alone too), the extents, the counts, the default gain's step,
// the refusal and the floating-point fault, compared byte for byte.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vireo
