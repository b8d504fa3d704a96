/*
 * Checks the evaluation of real polynomials and their ratios at s = jω, along with the logarithmic
 * frequency grid and the conversion between Hz and rad/s. Polynomial values are compared with
 * hand-worked results and with a product over known roots, a route that does not use the
 * coefficients. Coefficients run from the highest power down to the constant, so {1, 0, 4} is s² +
 * 4.
 */
#include "frequency/imaginary_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "frequency/frequency_grid.h"
#include "support/polynomials.h"

namespace vireo {
namespace {

using Cx = std::complex<double>;

struct ValueCase {
  const char* name;
  std::vector<double> coefficients;
  double omega;
  Cx value;  // worked by hand from (jω)² = -ω², (jω)³ = -jω³, (jω)⁴ = ω⁴
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ValueCase; failures then show the case name instead of raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << c.name;
}

class ValueOnImaginaryAxisTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueOnImaginaryAxisTest, MatchesTheClosedForm) {
  const ValueCase& c = GetParam();
  const Cx value = ValueOnImaginaryAxis(c.coefficients, c.omega);
  // The tolerance scales with the size of the whole value, so a part that should be zero may be
  // off by a little: 8e-12 for Cube. Where the value itself is zero, only 1e-300 is left and the
  // terms must cancel.
  EXPECT_NEAR(value.real(), c.value.real(), 1e-12 * std::abs(c.value) + 1e-300);
  EXPECT_NEAR(value.imag(), c.value.imag(), 1e-12 * std::abs(c.value) + 1e-300);
}

INSTANTIATE_TEST_SUITE_P(
    Polynomials, ValueOnImaginaryAxisTest,
    testing::Values(ValueCase{"Constant", {7.0}, 3.0, {7.0, 0.0}},
                    ValueCase{"PairOnTheAxisMetExactly", {1.0, 0.0, 4.0}, 2.0, {0.0, 0.0}},
                    ValueCase{"SquarePlusOne", {1.0, 0.0, 1.0}, 3.0, {-8.0, 0.0}},
                    ValueCase{"Cube", {1.0, 0.0, 0.0, 0.0}, 2.0, {0.0, -8.0}},
                    // ω⁴ - 3ω² + 5 and -2ω³ + 4ω at ω = 1.5.
                    ValueCase{"Quartic", {1.0, 2.0, 3.0, 4.0, 5.0}, 1.5, {3.3125, -0.75}}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// Twenty roots spread over both half-planes: the value from the coefficients against the
// product of the factors jω - r.
TEST(ValueOnImaginaryAxis, MatchesTheFactoredFormOfAnOrderTwentyPolynomial) {
  std::vector<std::complex<double>> roots;
  for (int i = 0; i < 10; ++i) {
    // The angles run from 0.3π to 0.93π, which puts three pairs in the right half-plane and seven
    // in the left. None lies on the axis, so the product divided by below is never zero.
    const std::complex<double> r = std::polar(0.5 + 0.3 * i, std::numbers::pi * (0.3 + 0.07 * i));
    // Adding each conjugate makes the coefficients real.
    roots.insert(roots.end(), {r, std::conj(r)});
  }
  const std::vector<double> p = test_support::FromRoots(roots);
  for (double omega : {0.0, 0.1, 0.9, 2.3, 7.0, 40.0}) {
    Cx product = 1.0;
    for (const auto& r : roots) product *= Cx(0.0, omega) - r;
    const Cx value = ValueOnImaginaryAxis(p, omega);
    EXPECT_NEAR(std::abs(value - product) / std::abs(product), 0.0, 1e-12) << omega;
  }
}

// (s + 1)/(s² + 2s + 2) at ω = 1: N = 1 + j, D = 1 + 2j.
TEST(RatioOnImaginaryAxis, ValueAndDecibelsOfALoop) {
  const std::vector<double> n{1.0, 1.0};
  const std::vector<double> d{1.0, 2.0, 2.0};
  const RatioOnImaginaryAxis loop(n, d);
  // This is -1.8 + 0.6j. Its magnitude is 3·√(2/5) ≈ 1.897, or about 5.56 dB, and the negative
  // gain affects only the phase.
  const Cx expected = -3.0 * Cx(1.0, 1.0) / Cx(1.0, 2.0);
  EXPECT_NEAR(std::abs(loop.Value(-3.0, 1.0) - expected), 0.0, 1e-15);
  EXPECT_NEAR(loop.Decibels(-3.0, 1.0), 20 * std::log10(3 * std::sqrt(2.0 / 5.0)), 1e-12);
  // ω on the roots ±2j of s² + 4: capped, not infinite.
  const std::vector<double> pair{1.0, 0.0, 4.0};
  EXPECT_EQ(RatioOnImaginaryAxis(n, pair).Decibels(1.0, 2.0), 4000.0);
}

TEST(FrequencyGrid, SpansWholeDecadesInEqualLogarithmicSteps) {
  const std::vector<double> f = FrequencyGrid(0.5, 3);
  // ASSERT, since front() and back() need a non-empty vector. Three decades from 0.5 end at 500,
  // and 2000 steps take 2001 points, each about 1.00346 times the one before.
  ASSERT_EQ(f.size(), 2001u);
  EXPECT_EQ(f.front(), 0.5);
  EXPECT_NEAR(f.back(), 500.0, 1e-12);
  const double ratio = std::pow(10.0, 3.0 / 2000);
  for (std::size_t k = 1; k < f.size(); ++k) ASSERT_NEAR(f[k] / f[k - 1], ratio, 1e-12) << k;
  EXPECT_NEAR(Hertz(100.0), 100.0 / (2 * std::numbers::pi), 1e-15);
  EXPECT_NEAR(RadiansPerSecond(Hertz(7.0)), 7.0, 1e-15);
}

}  // namespace
}  // namespace vireo
