// The second-order estimate against figures read here off step responses written in closed
// form (partial fractions worked by hand) and sampled densely.

#include "scan/second_order_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>

#include "scan/marked_points.h"

namespace vireo {
namespace {

using Cx = std::complex<double>;

// Overshoot (per cent), 10-90 % rise time and settling time (band b) of a response that
// settles at 1, read off samples 1e-5 s apart up to `span`.
struct Read {
  double overshoot = 0.0;
  double rise = 0.0;
  double settling = 0.0;
};
Read ReadOff(const std::function<double(double)>& y, double span, double band) {
  constexpr double dt = 1e-5;
  Read read;
  double peak = 0.0;
  double t10 = -1.0;
  double t90 = -1.0;
  for (double t = 0.0; t <= span; t += dt) {
    const double v = y(t);
    peak = std::max(peak, v);
    if (t10 < 0 && v >= 0.1) t10 = t;
    if (t90 < 0 && v >= 0.9) t90 = t;
    if (std::fabs(v - 1.0) > band) read.settling = t + dt;
  }
  read.overshoot = 100.0 * std::max(0.0, peak - 1.0);
  read.rise = t90 - t10;
  return read;
}

TEST(SecondOrderFigures, AreThoseOfThePairsOwnResponse) {
  struct Case {
    Cx pole;
    double band;
  };
  for (const Case c : {Case{{-1.0, std::sqrt(3.0)}, 0.02}, Case{{-0.2, 3.0}, 0.05},
                       Case{{-4.0, 1.0}, 0.01}, Case{{-1.0, -1.0}, 0.02}}) {
    const double sigma = -c.pole.real();
    const double omega = std::fabs(c.pole.imag());
    const auto y = [&](double t) {
      return 1.0 -
             std::exp(-sigma * t) * (std::cos(omega * t) + sigma / omega * std::sin(omega * t));
    };
    const Read read = ReadOff(y, 5.0 * std::log(1.0 / c.band) / sigma, c.band);
    const auto figures = SecondOrderFiguresOf({c.pole.real(), c.pole.imag()}, c.band);
    ASSERT_TRUE(figures);
    EXPECT_NEAR(figures->overshootPercent, read.overshoot, 1e-6);
    EXPECT_NEAR(figures->riseTime, read.rise, 3e-5);
    EXPECT_NEAR(figures->settlingTime, read.settling, 3e-5);
  }
  // ζ = 0.5: 100·e^(-π/√3).
  EXPECT_NEAR(SecondOrderFiguresOf({-1.0, std::sqrt(3.0)}, 0.02)->overshootPercent,
              100.0 * std::exp(-std::numbers::pi / std::sqrt(3.0)), 1e-12);
  EXPECT_FALSE(SecondOrderFiguresOf({-1.0, 0.0}, 0.02));  // real
  EXPECT_FALSE(SecondOrderFiguresOf({0.0, 1.0}, 0.02));   // on the axis
  EXPECT_FALSE(SecondOrderFiguresOf({0.5, 1.0}, 0.02));   // right of it
}

Polynomial Poly(std::initializer_list<double> c) {
  Polynomial p;
  for (const double v : c) p.c[static_cast<std::size_t>(p.count++)] = v;
  return p;
}

// K/(s(s + 2)) at K = 4 is the pair -1 ± j√3 alone: the estimate is the response. With a
// pole at -1.2 beside the pair, 2.4/((s + 1.2)(s² + 2s + 2)), the response is slower and
// barely overshoots, while the pair alone overshoots by e^(-π) = 4.3 %.
TEST(SecondOrderComparison, HoldsForThePairAloneAndNotBesideAThirdPole) {
  const std::vector<Complex> pair = {{-1.0, std::sqrt(3.0)}, {-1.0, -std::sqrt(3.0)}};
  const auto alone = CompareWithSecondOrder(Poly({1}), Poly({1, 2, 0}), 4.0, pair, pair[0], 0.02);
  ASSERT_TRUE(alone);
  EXPECT_TRUE(alone->estimateHolds);
  EXPECT_NEAR(*alone->actual.overshoot, alone->estimate->overshootPercent, 1e-3);

  // D + K·N = (s + 1.2)(s² + 2s + 2) = s³ + 3.2s² + 4.4s + 2.4 at K = 1.
  const std::vector<Complex> three = {{-1.0, 1.0}, {-1.0, -1.0}, {-1.2, 0.0}};
  const auto beside =
      CompareWithSecondOrder(Poly({1}), Poly({1, 3.2, 4.4, 1.4}), 1.0, three, three[0], 0.02);
  ASSERT_TRUE(beside);
  // y = 1 + a·e^(-1.2t) + Re(2r·e^(pt)), r the residue of Y = 2.4/(s(s + 1.2)(s² + 2s + 2)) at p.
  const Cx p(-1.0, 1.0);
  const double a = 2.4 / (-1.2 * (1.44 - 2.4 + 2.0));
  const Cx r = 2.4 / (p * (p + 1.2) * (p - std::conj(p)));
  const auto y = [&](double t) {
    return 1.0 + a * std::exp(-1.2 * t) + 2.0 * (r * std::exp(p * t)).real();
  };
  const Read read = ReadOff(y, 20.0, 0.02);
  EXPECT_NEAR(*beside->actual.overshoot, read.overshoot, 1e-3);
  EXPECT_NEAR(*beside->actual.riseTime, read.rise, 1e-4);
  EXPECT_NEAR(beside->estimate->overshootPercent, 100.0 * std::exp(-std::numbers::pi), 1e-9);
  EXPECT_FALSE(WithinAFifth(read.rise, beside->estimate->riseTime));
  EXPECT_FALSE(beside->estimateHolds);

  // No figures at gain 0 or with a pole at infinity.
  EXPECT_FALSE(CompareWithSecondOrder(Poly({1}), Poly({1, 2, 0}), 0.0, pair, pair[0], 0.02));
}

TEST(RequirementsListing, VerdictFiguresAndTheWarning) {
  using K = RequirementKind;
  EXPECT_EQ(RequirementsListing(std::vector<K>{}, std::nullopt),
            (std::vector<std::string>{"", " MEETS ALL REQUIREMENTS"}));
  EXPECT_EQ(RequirementsListing(std::vector<K>{K::Overshoot, K::SettlingTime}, std::nullopt)[1],
            " FAILS: OVERSHOOT, SETTLING TIME");
  StepComparison c;
  c.actual.overshoot = 16.303;
  c.actual.settlingTime = 8.0;
  c.actual.riseTime = std::nullopt;
  c.estimate = SecondOrderFigures{16.3, 3.9, 0.82};
  c.estimateHolds = false;
  EXPECT_EQ(
      RequirementsListing(std::vector<K>{K::NaturalFrequency}, c),
      (std::vector<std::string>{"", " FAILS: NATURAL FREQUENCY", "", " STEP  ACTUAL   ESTIMATE",
                                " OS %  16.303   16.3", " TS s  8        3.9",
                                " TR s  NONE     0.82", " SECOND-ORDER ESTIMATE DOES NOT HOLD"}));
  c.estimate.reset();
  EXPECT_EQ(RequirementsListing(std::vector<K>{}, c).back(), " TR s  NONE");
  EXPECT_EQ(RequirementsListing(std::nullopt, std::nullopt)[1], " REQUIREMENTS NOT DECIDED");
}

}  // namespace
}  // namespace vireo
