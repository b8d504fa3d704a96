#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "locus/closed_loop.h"
#include "response/floating_point_fault.h"
#include "response/state_transition.h"
#include "response/step_interval.h"
#include "response/step_response.h"

#include "response/reference_response.h"
#include "support/polynomials.h"

namespace vireo {
namespace {

using test_support::LoopCase;
using test_support::MakeLoop;

using test_support::Poly;

StepResponse Step(const LoopCase& loop) {
  StepResponseResult result =
      ComputeStepResponse(loop.numerator, loop.denominator, loop.gain, loop.poles);
  EXPECT_FALSE(result.error.has_value()) << (result.error ? result.error->message.text : "");
  EXPECT_EQ(result.response.y.size(), 2001u);
  return result.response;
}

struct IntervalCase {
  const char* name;
  std::vector<Complex> poles;
  double dt;
};

class StepInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(StepInterval, FollowsTheDominantPole) {
  EXPECT_DOUBLE_EQ(ChooseStepInterval(GetParam().poles), GetParam().dt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepInterval,
    ::testing::Values(
        // Ten time constants of 0.5 s.
        IntervalCase{"RealPoleAtMinusTwo", {{-5, 0}, {-2, 0}}, 5.0 / 2000},
        // dt1 = 0.01, dt2 = 2π/2000: ten periods are shorter than ten time constants.
        IntervalCase{"LightlyDampedPair",
                     {{-0.5, 10}, {-0.5, -10}, {-20, 0}},
                     (2 * std::numbers::pi) / 2000},
        IntervalCase{"PoleOnTheImaginaryAxis",
                     {{0, 3}, {0, -3}, {-1, 0}},
                     10 * (2 * std::numbers::pi) / 3 / 2000},
        IntervalCase{"PoleAtTheOrigin", {{-1, 0}, {0, 0}}, 0.1},
        // Ten e-folding times of growth.
        IntervalCase{"UnstablePole", {{-3, 0}, {0.5, 0}}, 10 / 0.5 / 2000},
        // The first of two poles with the same real part decides ω: ω = 1 gives ten time
        // constants; ω = 100 would have given ten short periods.
        IntervalCase{"FirstOfEqualCandidates", {{-1, 1}, {-1, 100}}, 10.0 / 2000}),
    [](const ::testing::TestParamInfo<IntervalCase>& info) { return info.param.name; });

// Closed-form step responses of first- and second-order loops.
TEST(StepResponse, FirstOrderLoopRisesToItsFinalValue) {
  // K = 3 around 1/(s + 1): 3/(s + 4), y = 0.75·(1 - e^(-4t)).
  const LoopCase loop{Poly({1}), Poly({1, 1}), 3.0, {{-4, 0}}};
  const StepResponse step = Step(loop);
  ASSERT_DOUBLE_EQ(step.dt, 10.0 / 4 / 2000);
  EXPECT_EQ(step.y[0], 0.0);
  for (int k = 0; k < 2001; ++k)
    EXPECT_NEAR(step.y[k], 0.75 * (1 - std::exp(-4 * k * step.dt)), 1e-14) << k;
}

TEST(StepResponse, SecondOrderLoopOscillatesAsItsPolesSay) {
  // K = 10 around 1/(s(s + 2)): 10/(s² + 2s + 10), poles -1 ± j3,
  // y = 1 - e^(-t)·(cos 3t + sin(3t)/3).
  const LoopCase loop{Poly({1}), Poly({1, 2, 0}), 10.0, {{-1, 3}, {-1, -3}}};
  const StepResponse step = Step(loop);
  for (int k = 0; k < 2001; ++k) {
    const double t = k * step.dt;
    EXPECT_NEAR(step.y[k], 1 - std::exp(-t) * (std::cos(3 * t) + std::sin(3 * t) / 3), 1e-14) << k;
  }
}

TEST(StepResponse, StartsAtKOverOnePlusKWhenNumeratorAndDenominatorHaveEqualOrders) {
  // K = 1 around (s + 3)/(s + 1): (s + 3)/(2s + 4), y = 0.75 - 0.25·e^(-2t).
  const LoopCase loop{Poly({1, 3}), Poly({1, 1}), 1.0, {{-2, 0}}};
  const StepResponse step = Step(loop);
  EXPECT_EQ(step.y[0], 0.5);
  for (int k = 0; k < 2001; ++k)
    EXPECT_NEAR(step.y[k], 0.75 - 0.25 * std::exp(-2 * k * step.dt), 1e-14) << k;
}

// A slow pole near -0.0004 beside fast ones: the interval follows the slow pole (12.5 s), so
// M·dt reaches into the thousands, where a plain power series loses every digit.
TEST(StepResponse, StiffLoopMatchesTheExactDiscretisation) {
  const LoopCase loop =
      MakeLoop({-0.0004, -5.0, -20.0, -100.0, {-40.0, 30.0}, {-40.0, -30.0}}, {-2.0}, 1.0);
  ClosedLoop closed = BuildClosedLoop(loop.numerator, loop.denominator, loop.gain);
  const double dt = ChooseStepInterval(loop.poles);
  double norm = 0.0;
  {
    const TransitionMatrix m = AugmentedSystemMatrix(closed.order, closed.a, closed.b);
    for (int j = 0; j < m.size; ++j) {
      double column = 0.0;
      for (int i = 0; i < m.size; ++i) column += std::fabs(m(i, j) * dt);
      norm = std::max(norm, column);
    }
  }
  ASSERT_GT(norm, 1000.0);

  const StepResponse step = Step(loop);
  const auto reference = test_support::ReferenceStepResponse(closed, dt, 2001);
  for (double v : step.y) ASSERT_TRUE(std::isfinite(v));
  EXPECT_LT(test_support::RelativeToRange(step.y, reference), 1e-12);
  // After ten time constants of the slow pole, within a few e-5 of K·N(0)/a(0).
  const double final = 2.0 / (0.0004 * 5 * 20 * 100 * 2500);
  EXPECT_NEAR(step.y[2000], final, 1e-3 * final);
}

TEST(StepResponse, StiffLoopWithAnOriginPoleStaysFinite) {
  // A pole at the origin sets dt = 0.1 s beside a pole at -1e5: ‖M·dt‖ is about 1e4.
  const LoopCase loop = MakeLoop({0.0, -3.0, -1e5}, {}, 2.0);
  const StepResponse step = Step(loop);
  ClosedLoop closed = BuildClosedLoop(loop.numerator, loop.denominator, loop.gain);
  const auto reference = test_support::ReferenceStepResponse(closed, step.dt, 2001);
  EXPECT_LT(test_support::RelativeToRange(step.y, reference), 1e-12);
}

// Random loops of every order, stable and unstable, against the long-double reference: within
// 1e-12 of the response's range. From order 17 on, the observable canonical form of a random
// loop can be so sensitive that merely rounding the exact transition matrix to double moves
// the samples by up to about 3e-12 of the range; no matrix held in double does better, so
// there the bound is 5e-12.
TEST(StepResponse, RandomLoopsOfEveryOrderMatchTheExactDiscretisation) {
  std::mt19937_64 random(2024);
  for (int order = 1; order <= 20; ++order) {
    for (bool unstable : {false, true}) {
      for (int trial = 0; trial < 3; ++trial) {
        const LoopCase loop = test_support::RandomLoop(random, order, unstable);
        const StepResponse step = Step(loop);
        const ClosedLoop closed = BuildClosedLoop(loop.numerator, loop.denominator, loop.gain);
        const auto reference = test_support::ReferenceStepResponse(closed, step.dt, 2001);
        const double tolerance = order <= 16 ? 1e-12 : 5e-12;
        EXPECT_LT(test_support::RelativeToRange(step.y, reference), tolerance)
            << "order " << order << (unstable ? " unstable" : " stable") << " trial " << trial;
      }
    }
  }
}

TEST(StepResponse, VanishingLeadingCoefficientIsRefusedWithError8002) {
  // Equal orders at K = -1: a = D - N has a zero leading coefficient.
  const StepResponseResult result =
      ComputeStepResponse(Poly({1, 1}), Poly({1, 2}), -1.0, std::vector<Complex>{{-1, 0}});
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->message.text, "Highest-order denominator coefficient cannot be zero.");
  EXPECT_EQ(result.error->message.caption, "ERROR 8002");
  EXPECT_TRUE(result.error->returnToNormal);
  EXPECT_TRUE(result.response.y.empty());
}

TEST(StepResponse, OverflowWhileBuildingTheTransitionMatrixIsAFloatingPointFault) {
  // A pole at -1e-6 makes dt = 5000 s; times a coefficient of 1e306 that overflows.
  const LoopCase loop = MakeLoop({-1e-6, -1e306}, {}, 1.0);
  try {
    ComputeStepResponse(loop.numerator, loop.denominator, loop.gain, loop.poles);
    FAIL() << "no fault";
  } catch (const FloatingPointFault& fault) {
    EXPECT_EQ(fault.description(), "Floating point overflow");
    EXPECT_EQ(ReportFloatingPointFault(fault.what()).caption, "ERROR 9501");
  }
}

TEST(SimulateStep, OverflowInTheStateAdvanceGivesNothing) {
  TransitionMatrix phi;
  phi.size = 3;
  phi(0, 0) = 1.0;
  phi(1, 0) = 1e200;
  phi(1, 1) = 1e200;
  phi(2, 1) = 1.0;
  EXPECT_FALSE(SimulateStep(phi, 0.0, 2001).has_value());
  const UserError error = StateAdvanceError();
  EXPECT_EQ(error.text,
            "Cannot continue. The state transition matrix contains values that are too "
            "large.\n\nTry changing the scrollbar slider position.");
  EXPECT_EQ(error.caption, "ERROR 8001");

  // The same matrix scaled down steps through every sample.
  phi(1, 0) = 0.5;
  phi(1, 1) = 0.5;
  const auto y = SimulateStep(phi, 0.25, 2001);
  ASSERT_TRUE(y.has_value());
  EXPECT_EQ((*y)[0], 0.25);
  EXPECT_EQ((*y)[1], 0.75);
  EXPECT_DOUBLE_EQ((*y)[2000], 1.25);
}

}  // namespace
}  // namespace vireo
