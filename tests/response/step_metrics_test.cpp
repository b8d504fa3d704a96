#include "response/step_metrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <random>
#include <vector>

#include "locus/gain_sweep.h"
#include "response/deviation_bound.h"
#include "response/reference_response.h"
#include "support/polynomials.h"

namespace vireo {
namespace {

using test_support::Poly;

// A loop N/D with N of order 0 or 1 and D of order 2, closed at gain K: b(s)/a(s) with
// b = K·N and a = D + K·N = s² + a1·s + a2, underdamped. Its step response in closed form
// is y = F + e^(-σt)·(A·cos ωd·t + B·sin ωd·t), with y(0) = 0 and y'(0) = b1.
struct SecondOrderCase {
  const char* name;
  Polynomial numerator;
  Polynomial denominator;
  double gain;

  double B1() const { return numerator.count == 2 ? gain * numerator.c[0] : 0.0; }
  double B0() const { return gain * numerator.c[numerator.count - 1]; }
  double A1() const { return denominator.c[1] + B1(); }
  double A2() const { return denominator.c[2] + B0(); }
  double Sigma() const { return A1() / 2; }
  double Wd() const { return std::sqrt(A2() - Sigma() * Sigma()); }
  double Final() const { return B0() / A2(); }
  double CosPart() const { return -Final(); }
  double SinPart() const { return (B1() + Sigma() * CosPart()) / Wd(); }
  double Y(double t) const {
    return Final() + std::exp(-Sigma() * t) *
                         (CosPart() * std::cos(Wd() * t) + SinPart() * std::sin(Wd() * t));
  }
  double Slope(double t) const {
    const double c = Wd() * SinPart() - Sigma() * CosPart();
    const double s = -Wd() * CosPart() - Sigma() * SinPart();
    return std::exp(-Sigma() * t) * (c * std::cos(Wd() * t) + s * std::sin(Wd() * t));
  }
  // Beyond this time the envelope keeps the response inside the 2 % band.
  double EnvelopeInBand() const {
    return std::log(std::hypot(CosPart(), SinPart()) / (0.02 * std::fabs(Final()))) / Sigma();
  }
  std::vector<Complex> Poles() const { return {{-Sigma(), Wd()}, {-Sigma(), -Wd()}}; }
};

void PrintTo(const SecondOrderCase& c, std::ostream* os) {
  *os << c.name;
}

double Bisect(const std::function<double(double)>& f, double a, double b) {
  for (int i = 0; i < 200; ++i) {
    const double m = 0.5 * (a + b);
    if (m <= a || m >= b) break;
    ((f(m) < 0) == (f(a) < 0) ? a : b) = m;
  }
  return 0.5 * (a + b);
}

constexpr int kGrid = 1000000;

// The first time f becomes >= 0 on a fine grid, refined by bisection.
double FirstTime(const std::function<double(double)>& f, double end) {
  for (int i = 1; i <= kGrid; ++i) {
    const double t = end * i / kGrid;
    if (f(t) >= 0) return Bisect(f, end * (i - 1) / kGrid, t);
  }
  return NAN;
}

// The largest |f| from `from` to `to` on the fine grid.
double LargestOnGrid(const std::function<double(double)>& f, double from, double to) {
  double largest = 0;
  for (int i = 0; i <= kGrid; ++i)
    largest = std::max(largest, std::fabs(f(from + (to - from) * i / kGrid)));
  return largest;
}

class StepMetricsSecondOrder : public testing::TestWithParam<SecondOrderCase> {};

TEST_P(StepMetricsSecondOrder, MatchTheClosedForm) {
  const SecondOrderCase& loop = GetParam();
  const std::vector<Complex> poles = loop.Poles();
  const StepMetrics m = ComputeStepMetrics(loop.numerator, loop.denominator, loop.gain, poles);
  ASSERT_EQ(m.stability, LoopStability::Stable);
  ASSERT_TRUE(m.finalValue && m.peakTime && m.overshoot && m.riseTime && m.settlingTime);
  EXPECT_NEAR(*m.finalValue, loop.Final(), 1e-12 * std::fabs(loop.Final()));
  // Peaks and levels are taken in the direction of the final value.
  const double sign = loop.Final() < 0 ? -1.0 : 1.0;

  // The peak is the first zero of the slope.
  const double peakTime =
      FirstTime([&](double t) { return -sign * loop.Slope(t); }, 2 * std::numbers::pi / loop.Wd());
  EXPECT_NEAR(*m.peakTime, peakTime, 1e-6 * peakTime);
  const double overshoot = 100 * (loop.Y(peakTime) - loop.Final()) / loop.Final();
  EXPECT_NEAR(*m.overshoot, overshoot, 1e-6 * overshoot);

  const double end = loop.EnvelopeInBand();
  const auto reached = [&](double fraction) {
    return FirstTime([&](double t) { return sign * (loop.Y(t) - fraction * loop.Final()); }, end);
  };
  const double rise = reached(0.9) - reached(0.1);
  EXPECT_NEAR(*m.riseTime, rise, 1e-6 * rise);

  // Settling: the last time the response is 2 % away, found backwards on a fine grid from
  // where the envelope alone keeps it inside.
  const auto outside = [&](double t) {
    return std::fabs(loop.Y(t) - loop.Final()) - 0.02 * std::fabs(loop.Final());
  };
  double settling = 0;
  for (int i = kGrid; i > 0; --i) {
    const double t = end * i / kGrid;
    if (outside(t) > 0) {
      settling = Bisect(outside, t, end * (i + 1) / kGrid);
      break;
    }
  }
  EXPECT_NEAR(*m.settlingTime, settling, 1e-6 * settling);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, StepMetricsSecondOrder,
    testing::Values(
        // K = ωn² over s(s + 2ζωn): ωn²/(s² + 2ζωn·s + ωn²).
        SecondOrderCase{"Zeta02", Poly({1}), Poly({1, 1.2, 0}), 9.0},
        SecondOrderCase{"Zeta05", Poly({1}), Poly({1, 1.0, 0}), 1.0},
        SecondOrderCase{"Zeta07", Poly({1}), Poly({1, 14.0, 0}), 100.0},
        // The computed span is ten periods (6.2 s); settling takes 78 s.
        SecondOrderCase{"SettlesLongAfterTheSpan", Poly({1}), Poly({1, 0.1, 100}), 1.0},
        // ζ = 0.001 at 1 rad/s and ζ = 0.002 at 3 rad/s: thousands of seconds of swings
        // in and out of the band before the last exit.
        SecondOrderCase{"LightlyDamped", Poly({1}), Poly({1, 0.002, 0}), 1.0},
        SecondOrderCase{"LightlyDampedWithZero", Poly({1, 3}), Poly({1, 0.012, 6}), 1.0},
        // With a zero: 0.3(s + 20)/(s² + 0.4s + 11) settles at 19 s, after a 16 s span.
        SecondOrderCase{"ZeroAndLateSettling", Poly({1, 20}), Poly({1, 0.1, 5}), 0.3},
        // Negative final values: -5/(s² + 1.2s + 5) settles at -1, and
        // -(s + 2)/(s² + 3s + 18) at -1/9, heading there from the start.
        SecondOrderCase{"NegativeGain", Poly({1}), Poly({1, 1.2, 10}), -5.0},
        SecondOrderCase{"NegativeGainWithZero", Poly({1, 2}), Poly({1, 4, 20}), -1.0}),
    [](const testing::TestParamInfo<SecondOrderCase>& info) {
      return std::string(info.param.name);
    });

// From any moment on, the bound is at least the largest deviation still to come (found on
// a dense grid of the closed form) and not wildly more. In the observable canonical form
// the two state deviations are y - F and y' + a1·(y - F).
TEST_P(StepMetricsSecondOrder, DeviationBoundHoldsFromAnyMoment) {
  const SecondOrderCase& loop = GetParam();
  const std::vector<double> a{1.0, loop.A1(), loop.A2()};
  const double period = 2 * std::numbers::pi / loop.Wd();
  for (double from : {0.0, 0.3 * period, 2.7 * period, loop.EnvelopeInBand()}) {
    SCOPED_TRACE(from);
    const double e = loop.Y(from) - loop.Final();
    const std::vector<long double> deviation{e, loop.Slope(from) + loop.A1() * e};
    const double bound = LargestDeviationAhead(a, deviation, loop.Poles());
    const double actual = LargestOnGrid([&](double t) { return loop.Y(t) - loop.Final(); }, from,
                                        from + 20 / loop.Sigma());
    EXPECT_GE(bound, actual);
    EXPECT_LE(bound, 10 * actual);
  }
}

// (s + 1)²: y = 1 - (1 + t)·e^(-t), which never overshoots.
TEST(ComputeStepMetrics, DoublePoleSettlesWithoutOvershoot) {
  const Polynomial n = Poly({1});
  const Polynomial d = Poly({1, 2, 0});
  const std::vector<Complex> poles{{-1, 0}, {-1, 0}};
  const StepMetrics m = ComputeStepMetrics(n, d, 1.0, poles);
  ASSERT_TRUE(m.peak && m.overshoot && m.settlingTime);
  EXPECT_EQ(*m.overshoot, 0.0);
  EXPECT_LE(*m.peak, 1.0);
  EXPECT_GT(*m.peak, 1.0 - 1e-4);
  const double settling = Bisect([](double t) { return (1 + t) * std::exp(-t) - 0.02; }, 1, 20);
  EXPECT_NEAR(*m.settlingTime, settling, 1e-6 * settling);
}

TEST(ComputeStepMetrics, AnUnstableLoopHasNoFinalValue) {
  const Polynomial n = Poly({1});
  const Polynomial d = Poly({1, -1});  // K/(s - 1) at K = 0.5: the pole stays at +0.5
  const std::vector<Complex> poles{{0.5, 0.0}};
  const StepMetrics m = ComputeStepMetrics(n, d, 0.5, poles);
  EXPECT_EQ(m.stability, LoopStability::Unstable);
  EXPECT_FALSE(m.finalValue);
  EXPECT_FALSE(m.settlingTime);
  // It grows without bound: no largest value either.
  EXPECT_FALSE(m.peak);
  EXPECT_FALSE(m.peakTime);
}

// ζ = 5e-8: settling would take 8e6 s, some 2.5e9 samples. The continuation gives up and
// says how far it went; the peak and overshoot of the first swing are still measured.
TEST(ComputeStepMetrics, ALoopTooSlowToSettleHasNoSettlingTime) {
  const SecondOrderCase loop{"", Poly({1}), Poly({1, 1e-6, 100}), 1.0};
  const std::vector<Complex> poles = loop.Poles();
  const StepMetrics m = ComputeStepMetrics(loop.numerator, loop.denominator, 1.0, poles);
  ASSERT_TRUE(m.stability == LoopStability::Stable && m.finalValue && m.overshoot);
  EXPECT_FALSE(m.settlingTime);
  // Far past the default span of the samples, ten periods.
  EXPECT_GT(m.measuredUntil, 1000 * 2 * std::numbers::pi / loop.Wd());
  EXPECT_LT(m.measuredUntil, 0.02 * loop.EnvelopeInBand());
  const double zeta = loop.Sigma() / std::sqrt(loop.A2());
  EXPECT_NEAR(*m.overshoot, 100 * std::exp(-std::numbers::pi * zeta / std::sqrt(1 - zeta * zeta)),
              1e-6);
}

// Poles exactly on the axis, none right of it: K/(s(s + 1)(s + 2)) at K = 6 has ±j√2 and -3
// (Routh-Hurwitz), K/(s² + 1) at K = 1 has ±j√2, K/s at K = 0 the pole 0. Marginal, with no
// final value and no figures, whatever rounding the poles as found carry.
TEST(ComputeStepMetrics, AMarginalLoopHasNoFinalValue) {
  const double r2 = std::sqrt(2.0);
  struct Marginal {
    Polynomial d;
    double gain;
    std::vector<Complex> poles;
  };
  for (const Marginal& c :
       {Marginal{Poly({1, 3, 2, 0}), 6.0, {{-3, 0}, {-1e-17, r2}, {-1e-17, -r2}}},
        Marginal{Poly({1, 0, 1}), 1.0, {{-1e-17, r2}, {-1e-17, -r2}}},
        Marginal{Poly({1, 0}), 0.0, {{0, 0}}}}) {
    const StepMetrics m = ComputeStepMetrics(Poly({1}), c.d, c.gain, c.poles);
    EXPECT_EQ(m.stability, LoopStability::Marginal) << c.gain;
    EXPECT_FALSE(m.finalValue);
    EXPECT_FALSE(m.settlingTime);
    EXPECT_FALSE(m.peak);
  }
}

// The figures when long quiet stretches are crossed in one transition, against following
// every point: the same but for the last digits of a settling time located after such a
// crossing. Lightly damped loops (where the crossings happen) beside ones they must leave
// alone, each closed at the root finder's poles as a command has them.
TEST(ComputeStepMetrics, SkippingQuietStretchesKeepsTheFiguresOfEveryPoint) {
  struct Case {
    const char* name;
    Polynomial numerator;
    Polynomial denominator;
    double gain;
  };
  const test_support::LoopCase order20 = [] {
    std::mt19937_64 random(22);
    std::vector<std::complex<double>> poles = test_support::RandomRoots(random, 18, false);
    poles.insert(poles.begin(), {{-0.001, 1.0}, {-0.001, -1.0}});
    return test_support::MakeLoop(poles, {}, 1.0);
  }();
  const std::vector<Case> cases{
      {"PairAndFastRealPole", Poly({1}), Poly({1, 10.004, 1.04, 10}), 0.1},
      // s³ + 0.01s² + s + K: stable below K = 0.01, ζ about 0.0025.
      {"Integrator", Poly({1}), Poly({1, 0.01, 1, 0}), 0.005},
      // Equal orders: y(0) = K/(1 + K) = 0.5.
      {"EqualOrders", Poly({1, 0, 1.5}), Poly({1, 0.004, 1}), 1.0},
      // (1 - s): the response first goes the wrong way.
      {"NonMinimumPhaseZero", Poly({-1, 1}), Poly({1, 0.01, 1}), 0.005},
      // (s + 1)^8 closed at a small gain: a cluster whose residues cancel.
      {"Cluster", Poly({1}), Poly({1, 8, 28, 56, 70, 56, 28, 8, 1}), 1e-3},
      {"WellDamped", Poly({1}), Poly({1, 3, 0}), 4.0},
      {"Order20", order20.numerator, order20.denominator, order20.gain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Complex> poles = ClosedLoopPolesAt(c.numerator, c.denominator, c.gain).poles;
    const StepMetrics skipping = ComputeStepMetrics(c.numerator, c.denominator, c.gain, poles);
    const StepMetrics every =
        ComputeStepMetrics(c.numerator, c.denominator, c.gain, poles, DefaultSettlingBand,
                           ResponseFollowing::EveryPoint);
    ASSERT_EQ(every.stability, LoopStability::Stable);
    ASSERT_TRUE(every.settlingTime && every.overshoot);
    EXPECT_EQ(skipping.stability, every.stability);
    EXPECT_EQ(skipping.initialValue, every.initialValue);
    EXPECT_EQ(skipping.finalValue, every.finalValue);
    EXPECT_EQ(skipping.riseTime, every.riseTime);
    EXPECT_EQ(skipping.peak, every.peak);
    EXPECT_EQ(skipping.peakTime, every.peakTime);
    EXPECT_EQ(skipping.overshoot, every.overshoot);
    EXPECT_EQ(skipping.undershoot, every.undershoot);
    EXPECT_EQ(skipping.settlingMin, every.settlingMin);
    EXPECT_EQ(skipping.settlingMax, every.settlingMax);
    EXPECT_EQ(skipping.measuredUntil, every.measuredUntil);
    ASSERT_TRUE(skipping.settlingTime);
    EXPECT_NEAR(*skipping.settlingTime, *every.settlingTime, 1e-9 * *every.settlingTime);
  }
}

}  // namespace
}  // namespace vireo
