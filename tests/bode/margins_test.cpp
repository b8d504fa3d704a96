#include "bode/margins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <initializer_list>
#include <numbers>

#include "support/polynomials.h"

namespace vireo {
namespace {

using test_support::Poly;

std::complex<double> Loop(const Polynomial& n, const Polynomial& d, double k, double w) {
  auto at = [w](const Polynomial& p) {
    std::complex<double> v = 0;
    for (int i = 0; i < p.count; ++i) v = v * std::complex<double>(0, w) + p.c[i];
    return v;
  };
  return k * at(n) / at(d);
}

// A root of f between a and b (f changes sign there), by bisection to the last bit: the
// independent, dense-evaluation answer the exact one is checked against.
double Bisect(const std::function<double(double)>& f, double a, double b) {
  for (int i = 0; i < 200 && a < b; ++i) {
    const double m = 0.5 * (a + b);
    if (m == a || m == b) break;
    ((f(a) < 0) == (f(m) < 0) ? a : b) = m;
  }
  return 0.5 * (a + b);
}

// The first sign change of f on a dense logarithmic grid, refined by bisection.
double FirstCrossing(const std::function<double(double)>& f) {
  double previous = 1e-3;
  for (int i = 1; i <= 200000; ++i) {
    const double w = 1e-3 * std::pow(10.0, 7.0 * i / 200000);
    if ((f(previous) < 0) != (f(w) < 0)) return Bisect(f, previous, w);
    previous = w;
  }
  return NAN;
}

// K/(s(s + 1)(s + 2)) at K = 2: the phase reaches -180° at √2 rad/s, where |L| = 1/3
// (gain margin 20·log10 3); |L| = 1 a little below.
TEST(ComputeMargins, ThirdOrderLoopAgreesWithDenseEvaluation) {
  const Polynomial n = Poly({1});
  const Polynomial d = Poly({1, 3, 2, 0});
  const Margins m = ComputeMargins(n, d, 2.0);
  ASSERT_TRUE(m.gainMarginDb && m.phaseMarginDegrees);
  EXPECT_NEAR(*m.gainMarginRadPerSecond, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(*m.gainMarginDb, 20 * std::log10(3.0), 1e-12);

  const double crossover =
      FirstCrossing([&](double w) { return std::abs(Loop(n, d, 2.0, w)) - 1.0; });
  EXPECT_NEAR(*m.phaseMarginRadPerSecond, crossover, 1e-6 * crossover);
  const double phase = std::arg(Loop(n, d, 2.0, crossover)) * 180 / std::numbers::pi;
  EXPECT_NEAR(*m.phaseMarginDegrees, 180 + phase, 1e-6 * std::fabs(180 + phase));
}

// (s + 20)/(s² + 0.1 s + 5) never reaches -180° and crosses |L| = 1 once at gain 10.
TEST(ComputeMargins, NoPhaseCrossoverMeansNoGainMargin) {
  const Polynomial n = Poly({1, 20});
  const Polynomial d = Poly({1, 0.1, 5});
  const Margins m = ComputeMargins(n, d, 10.0);
  EXPECT_FALSE(m.gainMarginDb);
  ASSERT_TRUE(m.phaseMarginDegrees);
  const double crossover =
      FirstCrossing([&](double w) { return std::abs(Loop(n, d, 10.0, w)) - 1.0; });
  EXPECT_NEAR(*m.phaseMarginRadPerSecond, crossover, 1e-6 * crossover);
  EXPECT_GT(*m.phaseMarginDegrees, 0.0);
}

}  // namespace
}  // namespace vireo
