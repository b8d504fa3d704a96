// Every root the sweep stores (what the window lists and vireo-cli prints) is a root of the
// characteristic polynomial at its own gain, out to gains of 1e300, or the calculation is
// refused; never the roots some earlier step left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "input/transfer_function.h"
#include "locus/gain_sweep.h"
#include "support/backward_error.h"
#include "support/polynomials.h"
#include "support/sweep_from_text.h"

namespace vireo {
namespace {

using test_support::BackwardError;

// The sweep judges its roots on D + K·N rounded to double wherever that keeps every
// coefficient within 16 rounding units (else on the exact form), which can move a root's
// backward error on the exact polynomial by up to 17 units of 2^-53.
constexpr long double kBackwardErrorLimit = 1e-12L + 0x1p-48L;
constexpr int kMissingRootsCode = 3008;

std::string Text(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

std::vector<long double> Coefficients(const Polynomial& p) {
  return {p.c.begin(), p.c.begin() + p.count};
}

// Whether the root has a backward error within the limit for p; the worst error seen so far
// is kept.
testing::AssertionResult IsRootOf(const std::vector<long double>& p, const Complex& root,
                                  long double& worst) {
  const long double error = BackwardError(p, {root.re, root.im});
  worst = std::max(worst, error);
  if (error <= kBackwardErrorLimit) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "(" << root.re << ", " << root.im << ") has the backward error " << error;
}

// Draws from the raw 64-bit engine, whose sequence the standard fixes, so the loops are the
// same with every library.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : engine_(seed) {}
  double Uniform(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(engine_() >> 11) * 0x1.0p-53;
  }
  int Int(int lo, int hi) { return lo + static_cast<int>(engine_() % (hi - lo + 1)); }
  bool Chance(double p) { return Uniform(0.0, 1.0) < p; }

 private:
  std::mt19937_64 engine_;
};

// A coefficient line of `count` numbers, the first of the given sign, the others of either
// sign or now and then 0, each of a magnitude between 1e-12 and 1e12.
std::string RandomLine(Draw& draw, int count, double leadingSign) {
  std::string line;
  for (int i = 0; i < count; ++i) {
    double value = std::pow(10.0, draw.Uniform(-12.0, 12.0));
    if (i == 0) {
      value *= leadingSign;
    } else if (draw.Chance(0.1)) {
      value = 0.0;
    } else if (draw.Chance(0.5)) {
      value = -value;
    }
    line += Text(value) + " ";
  }
  return line;
}

struct RandomLoop {
  std::string numerator;
  std::string denominator;
  std::string minGain;
  std::string maxGain;
  PlotDensity density = PlotDensity::UltraCoarse;
};

// Orders 1 to 20, and a gain range of either sign whose larger limit has a magnitude between
// 1e-300 and 1e300 (half of the loops at the largest magnitude whose D + K·N still fits a
// double) and whose smaller limit is 0 or smaller still; Ultra Coarse keeps every sweep
// under the store's limit.
RandomLoop MakeRandomLoop(Draw& draw) {
  RandomLoop loop;
  const int order = draw.Int(1, 20);
  const int numeratorCount = draw.Int(1, order + 1);
  const double leadingSign = draw.Chance(0.5) ? 1.0 : -1.0;
  loop.numerator = RandomLine(draw, numeratorCount, leadingSign);
  loop.denominator = RandomLine(draw, order + 1, leadingSign);

  // The sweep works on the monic form: its numerator times the gain must stay finite.
  const MonicTransferFunction monic =
      NormaliseTransferFunction(ReadTransferFunction(loop.numerator, loop.denominator).function);
  const Polynomial& n = monic.function.numerator;
  double largest = 0.0;
  for (int i = 0; i < n.count; ++i) largest = std::max(largest, std::fabs(n.c[i]));
  const double topExponent = std::min(300.0, 307.0 - std::log10(largest));
  const double bigger =
      std::pow(10.0, draw.Chance(0.5) ? topExponent : draw.Uniform(-300.0, topExponent));
  const double smaller =
      draw.Chance(0.5) ? 0.0 : bigger * std::pow(10.0, draw.Uniform(-300.0 - topExponent, 0.0));
  if (draw.Chance(0.5)) {
    loop.minGain = Text(smaller);
    loop.maxGain = Text(bigger);
  } else {
    loop.minGain = Text(-bigger);
    loop.maxGain = Text(-smaller);
  }
  return loop;
}

// Six blocks of forty loops, each block from its own seed, so that they run side by side.
class RandomLoops : public testing::TestWithParam<int> {};

TEST_P(RandomLoops, EveryStoredRootIsARootAtItsOwnGainOrTheSweepIsRefused) {
  constexpr int kLoops = 40;
  Draw draw(1800 + GetParam());
  LocusStore store;
  int refused = 0;
  long long roots = 0;
  long double worst = 0.0L;
  for (int trial = 0; trial < kLoops; ++trial) {
    const RandomLoop loop = MakeRandomLoop(draw);
    SCOPED_TRACE("loop " + std::to_string(trial) + ": (" + loop.numerator + ") / (" +
                 loop.denominator + "), gains " + loop.minGain + " to " + loop.maxGain);
    const test_support::TextSweep sweep = test_support::SweepFromText(
        loop.numerator, loop.denominator, loop.minGain, loop.maxGain, loop.density, store);
    const GainSweepResult& result = sweep.result;
    if (result.error) {
      // The only refusal these loops may meet: the root finder came short.
      ASSERT_EQ(result.error->code, kMissingRootsCode) << result.error->text;
      EXPECT_EQ(result.lastStep, -1);
      ++refused;
      continue;
    }
    const Polynomial& n = sweep.monic.function.numerator;
    const Polynomial& d = sweep.monic.function.denominator;
    const int order = d.count - 1;

    for (int j = 0; j < n.count - 1; ++j) {
      ASSERT_TRUE(IsRootOf(Coefficients(n), result.openLoop.zeros[j], worst)) << "zero " << j;
    }
    for (int j = 0; j < order; ++j) {
      ASSERT_TRUE(IsRootOf(Coefficients(d), result.openLoop.poles[j], worst)) << "pole " << j;
    }
    ASSERT_EQ(store.rootCount, (result.lastStep + 1) * order);
    for (int step = 0; step <= result.lastStep; ++step) {
      const double gain = store.gains[static_cast<std::size_t>(order) * step];
      const std::vector<long double> p = test_support::ExactClosedLoop(n, d, gain);
      // Equal orders at the gain -1: no polynomial of full degree, and the step keeps the
      // roots before it by design.
      if (p[0] == 0.0L) continue;
      for (int j = 0; j < order; ++j) {
        ASSERT_TRUE(IsRootOf(p, store.roots[static_cast<std::size_t>(order) * step + j], worst))
            << "step " << step << " at K = " << Text(gain) << ", root " << j;
      }
      roots += order;
    }
  }
  std::printf(
      "%d random loops: %d refused with ERROR %d; %lld closed-loop roots, worst backward "
      "error %.3Lg\n",
      kLoops, refused, kMissingRootsCode, roots, worst);
  // A refusal is the rare way out, not the usual one.
  EXPECT_LE(refused, kLoops / 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomLoops, testing::Range(0, 6));

// ---------------------------------------------------------------------------------------
// Loops whose closed-loop poles are known in closed form, swept out to gains where the
// root finder alone fails.

using Poles = std::vector<std::complex<long double>>;

// s³ + K: the cube roots of -K.
Poles CubeRootsOfMinusK(long double k) {
  Poles poles;
  for (int j = 0; j < 3; ++j) {
    poles.push_back(std::polar(std::cbrt(k), (2 * j + 1) * std::numbers::pi_v<long double> / 3));
  }
  return poles;
}

// s(s + 1)(s + 2) + K by Cardano's formula: with s = t - 1 it is t³ - t + K = 0, whose roots
// are ω^j·u + ω^-j/(3u) with u³ = -K/2 ± √(K²/4 - 1/27), the sign that avoids cancellation.
Poles ThreePoleLoopPoles(long double k) {
  using C = std::complex<long double>;
  const C root = std::sqrt(C(k * k / 4 - 1.0L / 27));
  const C cube = k >= 0 ? -k / 2 - root : -k / 2 + root;
  const C u = std::pow(cube, 1.0L / 3);
  const C omega = std::polar(1.0L, 2 * std::numbers::pi_v<long double> / 3);
  Poles poles;
  for (int j = 0; j < 3; ++j) {
    const C w = std::pow(omega, j);
    poles.push_back(w * u + std::conj(w) / (3.0L * u) - 1.0L);
  }
  return poles;
}

// (s + 1)^10 + K(s + 3): with w = s + 1, w^9 = -K(1 + 2/w) and w = -2 - w^10/K. For K of 1e150
// and more, nine poles are (-K)^(1/9) - 1 and the tenth -3 - 1024/K, each short of the true
// one by less than 1e-16 of its size.
Poles TenPoleLoopPoles(long double k) {
  Poles poles;
  for (int j = 0; j < 9; ++j) {
    poles.push_back(
        std::polar(std::pow(k, 1.0L / 9), (2 * j + 1) * std::numbers::pi_v<long double> / 9) -
        1.0L);
  }
  poles.push_back(-3.0L - 1024.0L / k);
  return poles;
}

struct KnownLoop {
  std::string name;
  std::string numerator;
  std::string denominator;
  std::string maxGain;
  double closedFormFrom;  // the smallest gain at which the formula holds to double precision
  Poles (*poles)(long double gain);
};

void PrintTo(const KnownLoop& c, std::ostream* os) {
  *os << c.name;
}

class KnownPoles : public testing::TestWithParam<KnownLoop> {};

// Every step from the formula's smallest gain up, with Ultra Coarse density from 0, lists the
// poles of the formula to 1e-12 of their size.
TEST_P(KnownPoles, EveryStepListsThePolesOfItsGain) {
  const KnownLoop& c = GetParam();
  LocusStore store;
  const test_support::TextSweep sweep = test_support::SweepFromText(
      c.numerator, c.denominator, "0", c.maxGain, PlotDensity::UltraCoarse, store);
  ASSERT_FALSE(sweep.result.error.has_value()) << sweep.result.error->text;
  const int order = sweep.polesPerStep;
  const int last = sweep.result.lastStep;
  ASSERT_EQ(store.gains[static_cast<std::size_t>(order) * last], std::stod(c.maxGain));
  int checked = 0;
  for (int step = 0; step <= last; ++step) {
    const std::size_t first = static_cast<std::size_t>(order) * step;
    const double gain = store.gains[first];
    if (gain < c.closedFormFrom) continue;
    std::vector<std::complex<long double>> stored;
    for (int j = 0; j < order; ++j) {
      stored.emplace_back(store.roots[first + j].re, store.roots[first + j].im);
    }
    for (const std::complex<long double>& expected : c.poles(gain)) {
      const auto nearest = std::min_element(stored.begin(), stored.end(), [&](auto a, auto b) {
        return std::abs(a - expected) < std::abs(b - expected);
      });
      ASSERT_LE(std::abs(*nearest - expected), 1e-12L * std::abs(expected))
          << "step " << step << ", K = " << gain << ", pole " << expected;
      stored.erase(nearest);
    }
    ++checked;
  }
  EXPECT_GT(checked, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KnownPoles,
    testing::Values(
        KnownLoop{"TripleIntegratorTo1e300", "1", "1 0 0 0", "1e300", 0.0, CubeRootsOfMinusK},
        KnownLoop{"ThreePolesTo1e306", "1", "1 3 2 0", "1e306", 1.0, ThreePoleLoopPoles},
        KnownLoop{"TenfoldPoleWithAZeroTo1e300", "1 3", "1 10 45 120 210 252 210 120 45 10 1",
                  "1e300", 1e150, TenPoleLoopPoles}),
    [](const testing::TestParamInfo<KnownLoop>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------
// Refusal.

// Equal orders just short of the gain -1: the closed loop 2^-53·s³ + 1e300·s² + … has a pole
// near -9e315, beyond the largest double. No try can give it, and the sweep is refused
// instead of storing whatever the step before it left.
TEST(SweepRefusal, APoleNoTryFindsRefusesTheSweep) {
  LocusStore store;
  store.rootCount = 123;
  const test_support::TextSweep sweep = test_support::SweepFromText(
      "1 0 0 0", "1 1e300 1 1", "-0.99999999999999989", "0", PlotDensity::Normal, store);
  const GainSweepResult& result = sweep.result;
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(*result.error,
            UserError::Coded(kMissingRootsCode,
                             "The Root Finder Could Not Find All Closed-loop Poles at the Gain "
                             "-1.0000E+00.\nReduce the Gain Range or Scale the Coefficients."));
  EXPECT_EQ(result.lastStep, -1);
  EXPECT_FALSE(result.defaultGainStep.has_value());
  EXPECT_EQ(store.rootCount, 0);  // none of the steps before it is left to be read
}

}  // namespace
}  // namespace vireo
