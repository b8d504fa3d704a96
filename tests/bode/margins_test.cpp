#include "bode/margins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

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

// Every sign change of f on a dense logarithmic grid from 1e-3 to 1e4 rad/s, refined by
// bisection; `keep` filters the changes (a phase crossover needs Re L < 0).
std::vector<double> AllCrossings(const std::function<double(double)>& f,
                                 const std::function<bool(double)>& keep) {
  std::vector<double> found;
  double previous = 1e-3;
  for (int i = 1; i <= 700000; ++i) {
    const double w = 1e-3 * std::pow(10.0, 7.0 * i / 700000);
    if ((f(previous) < 0) != (f(w) < 0)) {
      const double root = Bisect(f, previous, w);
      if (keep(root)) found.push_back(root);
    }
    previous = w;
  }
  return found;
}

struct EveryCrossoverCase {
  const char* name;
  Polynomial numerator;
  Polynomial denominator;
  double gain;
  std::size_t phaseCrossovers;  // counted by hand from the phase and magnitude curves
  std::size_t gainCrossovers;
};

void PrintTo(const EveryCrossoverCase& c, std::ostream* os) {
  *os << c.name;
}

class EveryCrossover : public testing::TestWithParam<EveryCrossoverCase> {};

// Each crossover is found by a dense walk over L(jω) evaluated directly; at each gain
// crossover the delay margin τ rotates L onto -1 (L(jω)·e^(-jωτ) = -1) and no smaller
// positive delay does; the summary holds the margins of the smallest size.
TEST_P(EveryCrossover, MatchesADenseWalkOfTheCurve) {
  const EveryCrossoverCase& c = GetParam();
  const auto l = [&](double w) { return Loop(c.numerator, c.denominator, c.gain, w); };
  const Margins m = ComputeMargins(c.numerator, c.denominator, c.gain);

  const std::vector<double> phase = AllCrossings([&](double w) { return l(w).imag(); },
                                                 [&](double w) { return l(w).real() < 0; });
  ASSERT_EQ(phase.size(), c.phaseCrossovers);
  ASSERT_EQ(m.phaseCrossovers.size(), phase.size());
  double smallestGainMargin = INFINITY;
  for (std::size_t i = 0; i < phase.size(); ++i) {
    const double margin = -20 * std::log10(std::abs(l(phase[i])));
    EXPECT_NEAR(m.phaseCrossovers[i].radPerSecond, phase[i], 1e-9 * phase[i]) << i;
    EXPECT_NEAR(m.phaseCrossovers[i].gainMarginDb, margin, 1e-7) << i;
    if (std::fabs(margin) < std::fabs(smallestGainMargin)) smallestGainMargin = margin;
  }
  if (!phase.empty()) {
    EXPECT_NEAR(*m.gainMarginDb, smallestGainMargin, 1e-7);
  }

  const std::vector<double> gain =
      AllCrossings([&](double w) { return std::abs(l(w)) - 1.0; }, [](double) { return true; });
  ASSERT_EQ(gain.size(), c.gainCrossovers);
  ASSERT_EQ(m.gainCrossovers.size(), gain.size());
  double smallestPhaseMargin = INFINITY;
  double smallestDelay = INFINITY;
  for (std::size_t i = 0; i < gain.size(); ++i) {
    const GainCrossover& found = m.gainCrossovers[i];
    const double w = gain[i];
    double margin = 180 + std::arg(l(w)) * 180 / std::numbers::pi;
    if (margin > 180) margin -= 360;
    EXPECT_NEAR(found.radPerSecond, w, 1e-9 * w) << i;
    EXPECT_NEAR(found.phaseMarginDegrees, margin, 1e-6) << i;
    ASSERT_TRUE(found.delayMarginSeconds) << i;
    const double tau = *found.delayMarginSeconds;
    EXPECT_GE(tau, 0.0);
    const std::complex<double> turned = l(w) * std::polar(1.0, -w * tau);
    EXPECT_NEAR(std::abs(turned + 1.0), 0.0, 1e-7) << i;
    // Any smaller delay turns L by less than one full step onto -1: none reaches it.
    for (double part : {0.25, 0.5, 0.75}) {
      EXPECT_GT(std::abs(l(w) * std::polar(1.0, -w * tau * part) + 1.0), 1e-3) << i;
    }
    if (std::fabs(margin) < std::fabs(smallestPhaseMargin)) smallestPhaseMargin = margin;
    smallestDelay = std::min(smallestDelay, tau);
  }
  if (!gain.empty()) {
    EXPECT_NEAR(*m.phaseMarginDegrees, smallestPhaseMargin, 1e-6);
    EXPECT_EQ(*m.delayMarginSeconds, smallestDelay);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Loops, EveryCrossover,
    testing::Values(
        // The phase falls through -180° once, at √2 rad/s; |L| falls through 1 once.
        EveryCrossoverCase{"ThirdOrder", Poly({1}), Poly({1, 3, 2, 0}), 2.0, 1, 1},
        // 0.2/(s(s² + 0.02s + 1)): |L| falls through 1, rises above it again on the sharp
        // resonance at 1 rad/s (L(j) = 0.2/(-0.02) = -10, a gain margin of -20 dB) and falls
        // back: three gain crossovers, one phase crossover.
        EveryCrossoverCase{"Resonance", Poly({0.2}), Poly({1, 0.02, 1, 0}), 1.0, 1, 3},
        // 1000(s + 1)²/(s³(s + 10)(s + 20)): the phase starts at -270°, rises above -180°
        // with the double zero and falls back below it with the two poles: a conditionally
        // stable loop with two phase crossovers.
        EveryCrossoverCase{"ConditionallyStable", Poly({1, 2, 1}), Poly({1, 30, 200, 0, 0, 0}),
                           1000.0, 2, 1}),
    [](const testing::TestParamInfo<EveryCrossoverCase>& info) {
      return std::string(info.param.name);
    });

// Every crossover of a loop, found by a dense logarithmic scan of L(jω) from 1e-3 to 1e4
// rad/s and refined by bisection, with the margin each would give: the reference the
// exact margins are checked against, written without the polynomial conditions.
struct Crossovers {
  std::vector<std::pair<double, double>> gain;   // (ω, gain margin in dB) where L < 0 is real
  std::vector<std::pair<double, double>> phase;  // (ω, phase margin in degrees) where |L| = 1
};

Crossovers ScanCrossovers(const Polynomial& n, const Polynomial& d, double k) {
  Crossovers found;
  const auto at = [&](double w) { return Loop(n, d, k, w); };
  constexpr int kSteps = 400000;
  double previous = 1e-3;
  for (int i = 1; i <= kSteps; ++i) {
    const double w = 1e-3 * std::pow(10.0, 7.0 * i / kSteps);
    const auto imaginary = [&](double x) { return at(x).imag(); };
    if ((imaginary(previous) < 0) != (imaginary(w) < 0)) {
      const double x = Bisect(imaginary, previous, w);
      if (at(x).real() < 0) found.gain.emplace_back(x, -20 * std::log10(std::abs(at(x))));
    }
    const auto unit = [&](double x) { return std::abs(at(x)) - 1.0; };
    if ((unit(previous) < 0) != (unit(w) < 0)) {
      const double x = Bisect(unit, previous, w);
      const double degrees = 180 + std::arg(at(x)) * 180 / std::numbers::pi;
      found.phase.emplace_back(x, degrees > 180 ? degrees - 360 : degrees);
    }
    previous = w;
  }
  return found;
}

// The crossover whose margin is the smallest in size.
std::pair<double, double> SmallestInSize(const std::vector<std::pair<double, double>>& all) {
  return *std::min_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
    return std::fabs(a.second) < std::fabs(b.second);
  });
}

struct MarginsCase {
  const char* name;
  Polynomial numerator;
  Polynomial denominator;
  double gain;
  std::size_t phaseCrossings;  // where L < 0 is real
  std::size_t unitCrossings;   // where |L| = 1
};

void PrintTo(const MarginsCase& c, std::ostream* os) {
  *os << c.name;
}

class MarginsTable : public ::testing::TestWithParam<MarginsCase> {};

TEST_P(MarginsTable, SmallestMarginInSizeMatchesDenseScan) {
  const MarginsCase& c = GetParam();
  const Margins m = ComputeMargins(c.numerator, c.denominator, c.gain);
  const Crossovers reference = ScanCrossovers(c.numerator, c.denominator, c.gain);
  // The rows are chosen for their crossings; a row that lost them would prove nothing.
  ASSERT_EQ(reference.gain.size(), c.phaseCrossings);
  ASSERT_EQ(reference.phase.size(), c.unitCrossings);

  ASSERT_EQ(m.gainMarginDb.has_value(), !reference.gain.empty());
  if (m.gainMarginDb) {
    const auto [w, db] = SmallestInSize(reference.gain);
    EXPECT_NEAR(*m.gainMarginRadPerSecond, w, 1e-9 * w);
    EXPECT_NEAR(*m.gainMarginDb, db, 1e-8);
  }
  ASSERT_EQ(m.phaseMarginDegrees.has_value(), !reference.phase.empty());
  if (m.phaseMarginDegrees) {
    const auto [w, degrees] = SmallestInSize(reference.phase);
    EXPECT_NEAR(*m.phaseMarginRadPerSecond, w, 1e-9 * w);
    EXPECT_NEAR(*m.phaseMarginDegrees, degrees, 1e-7);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SeveralCrossovers, MarginsTable,
    ::testing::Values(
        // K/(s + 1)^8: L < 0 at tan 22.5° and tan 67.5°; at ω = 1 it is real but positive.
        // At K = 100 the margins are -34.5 dB and +26.7 dB: the second is the smaller.
        MarginsCase{"EightLagsHighGain", Poly({1}), Poly({1, 8, 28, 56, 70, 56, 28, 8, 1}), 100.0,
                    2, 1},
        // At K = 10 they are -14.5 dB and +46.7 dB: the first, negative, is the smaller.
        MarginsCase{"EightLagsLowGain", Poly({1}), Poly({1, 8, 28, 56, 70, 56, 28, 8, 1}), 10.0, 2,
                    1},
        // A band-pass shape crosses |L| = 1 twice, at -118° and +95°; never -180°.
        MarginsCase{"BandPassTwoUnitCrossings", Poly({1, 0}), Poly({1, 5.2, 2, 5}), 3.0, 0, 2},
        // A resonance on an integrator crosses |L| = 1 three times (62°, 9°, -50°) and is
        // real and negative twice (-0.5 dB, 47 dB): the middle and the first are the smaller.
        MarginsCase{"ResonanceThreeUnitCrossings", Poly({1, 0.2, 4}), Poly({1, 1.2, 1.2, 1, 0}),
                    0.1, 2, 3},
        // A conditionally stable loop, K(s + 1)³/(s³(s + 10)²).
        MarginsCase{"ConditionallyStable", Poly({1, 3, 3, 1}), Poly({1, 20, 100, 0, 0, 0}), 50.0, 1,
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

// The eight-lag rows have closed forms: L(jω) = K·cos⁸θ·e^(-8jθ) with ω = tan θ, so the
// phase crossovers are at θ = 22.5° and 67.5° and |L| = 1 where cos θ = K^(-1/8).
TEST(ComputeMargins, EightLagsMatchTheClosedForm) {
  const Polynomial n = Poly({1});
  const Polynomial d = Poly({1, 8, 28, 56, 70, 56, 28, 8, 1});
  const double pi = std::numbers::pi;
  for (double k : {10.0, 100.0}) {
    SCOPED_TRACE(k);
    const Margins m = ComputeMargins(n, d, k);
    ASSERT_TRUE(m.gainMarginDb && m.phaseMarginDegrees);
    // The margin at θ: -20·log10(K·cos⁸θ).
    const auto margin = [&](double theta) {
      return -20 * std::log10(k * std::pow(std::cos(theta), 8));
    };
    const double first = margin(pi / 8);
    const double second = margin(3 * pi / 8);
    const bool firstIsSmaller = std::fabs(first) < std::fabs(second);
    EXPECT_NEAR(*m.gainMarginDb, firstIsSmaller ? first : second, 1e-10);
    EXPECT_NEAR(*m.gainMarginRadPerSecond, firstIsSmaller ? std::sqrt(2.0) - 1 : std::sqrt(2.0) + 1,
                1e-12);

    const double theta = std::acos(std::pow(k, -1.0 / 8));
    double phase = 180 - 8 * theta * 180 / pi;
    while (phase <= -180) phase += 360;
    EXPECT_NEAR(*m.phaseMarginRadPerSecond, std::tan(theta), 1e-12);
    EXPECT_NEAR(*m.phaseMarginDegrees, phase, 1e-9);
  }
}

// K/s: |L| = 1 at ω = |K|, where L = -j·sign K. For K > 0 the phase margin is exactly 90° and
// the delay margin π/2/K; for K < 0, L = j: 180° + 90° is -90°, and the delay that turns it
// onto -1 is 270° over ω. Exact figures are the doubles nearest them (π/2/2 is π/4 scaled).
TEST(ComputeMargins, IntegratorDelayMarginOfEitherSign) {
  const Margins positive = ComputeMargins(Poly({1}), Poly({1, 0}), 2.0);
  ASSERT_EQ(positive.gainCrossovers.size(), 1u);
  EXPECT_EQ(positive.gainCrossovers[0].radPerSecond, 2.0);
  EXPECT_EQ(positive.gainCrossovers[0].phaseMarginDegrees, 90.0);
  EXPECT_EQ(positive.delayMarginSeconds, std::numbers::pi / 4.0);
  EXPECT_TRUE(positive.phaseCrossovers.empty());

  const Margins negative = ComputeMargins(Poly({1}), Poly({1, 0}), -2.0);
  ASSERT_EQ(negative.gainCrossovers.size(), 1u);
  EXPECT_EQ(negative.gainCrossovers[0].phaseMarginDegrees, -90.0);
  ASSERT_TRUE(negative.delayMarginSeconds);
  EXPECT_NEAR(*negative.delayMarginSeconds, 3.0 * std::numbers::pi / 4.0, 4e-16);
}

// The margins of the ultimate gain: K = 6 on 1/(s(s + 1)(s + 2)) puts L(j√2) at exactly -1, a
// gain crossover and a phase crossover at once, with both margins exactly 0.
TEST(ComputeMargins, AtTheUltimateGainBothMarginsAreZero) {
  const Margins m = ComputeMargins(Poly({1}), Poly({1, 3, 2, 0}), 6.0);
  ASSERT_TRUE(m.gainMarginDb);
  EXPECT_EQ(*m.gainMarginDb, 0.0);
  EXPECT_EQ(*m.gainMarginRadPerSecond, std::sqrt(2.0));
  ASSERT_TRUE(m.phaseMarginDegrees);
  EXPECT_EQ(*m.phaseMarginDegrees, 0.0);
  EXPECT_EQ(*m.phaseMarginRadPerSecond, std::sqrt(2.0));
  EXPECT_EQ(m.delayMarginSeconds, 0.0);
}

}  // namespace
}  // namespace vireo
