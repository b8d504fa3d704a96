#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include "response/floating_point_fault.h"
#include "response/frequency_response.h"

#include "response/reference_response.h"
#include "support/polynomials.h"

namespace vireo {
namespace {

using test_support::LoopCase;
using test_support::MakeLoop;

FrequencyResponse Frequency(const LoopCase& loop) {
  FrequencyResponseResult result =
      ComputeFrequencyResponse(loop.numerator, loop.denominator, loop.gain, loop.poles);
  EXPECT_FALSE(result.error.has_value());
  EXPECT_EQ(result.response.hertz.size(), 2001u);
  EXPECT_EQ(result.response.decibels.size(), 2001u);
  return result.response;
}

TEST(FrequencySpan, PolesAtMinusOneAndMinusTenSpanThreeDecades) {
  const std::vector<Complex> poles{{-1, 0}, {-10, 0}};
  const auto span = FrequencySpanOf(poles);
  ASSERT_TRUE(span.has_value());
  EXPECT_EQ(span->rmax, 100.0);
  EXPECT_DOUBLE_EQ(span->rmin, 0.1);
  EXPECT_EQ(span->decades, 3);

  const FrequencyResponse response = Frequency(MakeLoop({-1.0, -10.0}, {}, 10.0));
  EXPECT_DOUBLE_EQ(response.hertz[0], 100.0 / ((2 * std::numbers::pi) * 1000));
  EXPECT_DOUBLE_EQ(response.hertz[2000], 100.0 / (2 * std::numbers::pi));
  EXPECT_DOUBLE_EQ(response.hertz[1000], 100.0 / ((2 * std::numbers::pi) * std::pow(10.0, 1.5)));
}

TEST(FrequencySpan, PoleAtTheOriginTakesTheLargestMagnitudeForTheSmallest) {
  const auto span = FrequencySpanOf(std::vector<Complex>{{0, 0}, {-5, 0}});
  ASSERT_TRUE(span.has_value());
  EXPECT_EQ(span->rmax, 50.0);
  EXPECT_EQ(span->rmin, 0.5);
  EXPECT_EQ(span->decades, 3);
}

TEST(FrequencySpan, AllPolesAtTheOriginAreRefused) {
  EXPECT_FALSE(FrequencySpanOf(std::vector<Complex>{{0, 0}, {0, 0}}).has_value());
  // K = 2 around 1/(s² - 2): the closed loop 2/s² has both poles at the origin.
  Polynomial n;
  n.count = 1;
  n.c[0] = 1.0;
  Polynomial d;
  d.count = 3;
  d.c = {1.0, 0.0, -2.0};
  const FrequencyResponseResult result =
      ComputeFrequencyResponse(n, d, 2.0, std::vector<Complex>{{0, 0}, {0, 0}});
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(*result.error, NoFrequencySpanError());
  EXPECT_EQ(result.error->caption, "ERROR 9504");
  EXPECT_TRUE(result.response.hertz.empty());
}

// A pole near 1e-322 would need frequencies below the normal doubles, which repeat: the
// span underflows, and the window reports it as a floating-point underflow.
TEST(FrequencySpan, FrequenciesBelowTheNormalDoublesUnderflow) {
  EXPECT_THROW(FrequencySpanOf(std::vector<Complex>{{-7.4e-323, 0}}), FloatingPointFault);
  try {
    FrequencySpanOf(std::vector<Complex>{{-1e-306, 0}});
    FAIL() << "no fault";
  } catch (const FloatingPointFault& fault) {
    EXPECT_EQ(ReportFloatingPointFault(fault.description()).caption, "ERROR 9502");
  }
  // The smallest span still spaced in normal doubles.
  const auto span = FrequencySpanOf(std::vector<Complex>{{-1e-300, 0}});
  ASSERT_TRUE(span.has_value());
  EXPECT_GE(span->lowest, std::numeric_limits<double>::min());
}

// Magnitudes against K·N(jω)/(D(jω) + K·N(jω)) evaluated directly in long double.
TEST(FrequencyResponse, MagnitudesMatchDirectComplexEvaluation) {
  const std::vector<LoopCase> loops{
      MakeLoop({-1.0, -10.0}, {}, 10.0),
      MakeLoop({{-0.5, 10.0}, {-0.5, -10.0}, -3.0}, {-1.0}, 4.0),
      MakeLoop({-2.0, {-1.0, 5.0}, {-1.0, -5.0}}, {-4.0, {-2.0, 1.0}, {-2.0, -1.0}}, 0.7),
      // Negative gain: a single-coefficient numerator gives a negative ratio.
      MakeLoop({-1.0, -3.0}, {}, -0.5),
      MakeLoop({-0.01, -20.0, {-3.0, 40.0}, {-3.0, -40.0}, -100.0}, {-5.0, -50.0}, 3.0),
  };
  for (const LoopCase& loop : loops) {
    const FrequencyResponse response = Frequency(loop);
    for (int k = 0; k < 2001; k += 7) {
      const double omega = (2 * std::numbers::pi) * response.hertz[k];
      const long double expected = std::abs(
          test_support::DirectClosedLoop(loop.numerator, loop.denominator, loop.gain, omega));
      const double magnitude = std::pow(10.0, response.decibels[k] / 20.0);
      // pow(10, dB/20) itself adds a few units of rounding to the comparison.
      EXPECT_NEAR(magnitude / static_cast<double>(expected), 1.0, 1e-12) << k;
    }
  }
}

TEST(FrequencyResponse, EqualOrdersApproachKOverOnePlusKAtHighFrequencies) {
  const FrequencyResponse response = Frequency(MakeLoop({-2.0, -30.0}, {-1.0, -5.0}, 3.0));
  EXPECT_NEAR(response.decibels[2000], 20 * std::log10(3.0 / 4.0), 0.05);
}

// s³ + 3s² + 2s + K (Routh-Hurwitz: stable for 0 < K < 6, ±j√2 at K = 6); s² + 1 + K, poles
// on the axis for every K > -1. Decided on the loop, not on its rounded poles.
TEST(UnstablePole, APoleOnOrRightOfTheImaginaryAxisIsDecidedExactly) {
  const Polynomial one = test_support::Poly({1});
  const Polynomial third = test_support::Poly({1, 3, 2, 0});
  EXPECT_FALSE(HasPoleOnOrRightOfTheAxis(one, third, 5.999999999999999));
  EXPECT_TRUE(HasPoleOnOrRightOfTheAxis(one, third, 6.0));
  EXPECT_TRUE(HasPoleOnOrRightOfTheAxis(one, third, 0.0));
  EXPECT_TRUE(HasPoleOnOrRightOfTheAxis(one, third, -1.0));
  EXPECT_TRUE(HasPoleOnOrRightOfTheAxis(one, test_support::Poly({1, 0, 1}), 3.0));
  EXPECT_FALSE(HasPoleOnOrRightOfTheAxis(one, test_support::Poly({1, 2e-9, 1}), 0.0));
  const UserError warning = UnstableLoopWarning();
  EXPECT_EQ(warning.text,
            "The system is unstable. At least one pole resides on the imaginary axis or in the "
            "right-half plane.\n\nThe calculated frequency response is not valid for an "
            "unstable system.");
  EXPECT_EQ(warning.caption, "INVALID FREQUENCY RESPONSE");
}

}  // namespace
}  // namespace vireo
