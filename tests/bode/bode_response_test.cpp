/*
 * Checks the open-loop Bode computation from the angle of a single root up to whole random loops.
 * A table pins the single angle, and the fast angle sum is then held to that one. Later tests
 * describe a loop by its roots, let Loop::Compute() turn them into coefficients and root lists,
 * and compare the samples with closed forms. The accuracy test uses a long double reference
 * instead, with a tolerance that widens where coefficients cancel. Results are in Hz while roots
 * are in rad/s, so the tests convert by 2π before comparing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bode/angle_sum.h"
#include "bode/bode_response.h"
#include "bode/vector_angle.h"
#include "response/frequency_response.h"
#include "support/polynomials.h"

namespace vireo {
namespace {

using std::complex;

constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

// One row of the angle table: the angle in degrees of the vector jω - root. For root -1 and ω = √3
// that vector is 1 + j√3, which gives 60.
struct AngleCase {
  const char* name;
  Complex root;
  double omega;
  double degrees;
};

class VectorAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(VectorAngleTest, PointsFromTheRootToTheImaginaryAxisPoint) {
  EXPECT_NEAR(VectorAngle(GetParam().root, GetParam().omega), GetParam().degrees, 1e-12);
}

// The rows fix the conventions at the special points: a root at jω itself counts as 0, and one
// level with it on the right as +180, not -180. The row names become test names, so they must be
// unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    EveryQuadrantAndAxis, VectorAngleTest,
    testing::Values(AngleCase{"RootAtThePoint", {0.0, 1.0}, 1.0, 0.0},
                    AngleCase{"LeftOfThePointSameHeight", {-2.0, 1.0}, 1.0, 0.0},
                    AngleCase{"RightOfThePointSameHeight", {2.0, 1.0}, 1.0, 180.0},
                    AngleCase{"OnTheAxisBelow", {0.0, 0.0}, 1.0, 90.0},
                    AngleCase{"OnTheAxisAbove", {0.0, 3.0}, 1.0, -90.0},
                    AngleCase{"LeftHalfBelow", {-1.0, 0.0}, 1.0, 45.0},
                    AngleCase{"LeftHalfBelowSixty", {-1.0, 0.0}, std::sqrt(3.0), 60.0},
                    AngleCase{"RightHalfBelow", {1.0, 0.0}, 1.0, 135.0},
                    AngleCase{"RightHalfAbove", {1.0, 2.0}, 1.0, -135.0},
                    AngleCase{"LeftHalfAbove", {-1.0, 2.0}, 1.0, -45.0}),
    [](const testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

// The fast sum against the table, root by root, over the cases of the table: roots on
// the imaginary axis, at the point itself, level with it on either side, in both halves,
// and angles that pile up many turns.
TEST(VectorAngleSum, EqualsTheSumOfTheTableAngles) {
  // A fixed seed makes a failing trial number repeatable with the same standard library.
  std::mt19937_64 random(4242);
  std::uniform_real_distribution<double> part(-5.0, 5.0);
  std::uniform_int_distribution<int> kind(0, 4);
  std::uniform_int_distribution<int> count(0, 40);
  double worst = 0.0;
  for (int trial = 0; trial < 3000; ++trial) {
    // Every seventh trial takes ω = 0, where the level roots fall on the real axis and the roots
    // at jω fall on the origin. Elsewhere fabs keeps ω from going negative.
    const double omega = trial % 7 == 0 ? 0.0 : std::fabs(part(random));
    std::vector<Complex> roots;
    // The count is drawn once, when the loop starts. It can be 0, so empty lists occur among the
    // trials too.
    for (int i = count(random); i > 0; --i) {
      switch (kind(random)) {
        case 0:
          roots.push_back({0.0, part(random)});  // on the imaginary axis
          break;
        case 1:
          roots.push_back({part(random), omega});  // level with jω
          break;
        case 2:
          roots.push_back({0.0, omega});  // at jω
          break;
        case 3:
          // The real part is at most 5e-9 in size and has either sign, so the vector is nearly
          // vertical but may lean to either side.
          roots.push_back({part(random) * 1e-9, part(random)});  // all but on the axis
          break;
        default:
          roots.push_back({part(random), part(random)});
          break;
      }
    }
    double expected = 0.0;
    // The sum is left unwrapped: 40 roots at 180 degrees would give 7200. The fast sum must
    // therefore count whole turns and not just match modulo 360.
    for (const Complex& r : roots) expected += VectorAngle(r, omega);
    const double error = std::fabs(VectorAngleSum(roots, omega) - expected);
    worst = std::max(worst, error);
    ASSERT_LT(error, 1e-10) << "trial " << trial;
  }
  EXPECT_EQ(VectorAngleSum({}, 1.0), 0.0);
  // The largest error goes into the test report, where a loss of accuracy shows before it reaches
  // the limit.
  std::ostringstream text;
  text << worst << " deg";
  RecordProperty("worst", text.str());
}

// Expands the roots into real coefficients, highest power first, with a leading 1. The loop gain
// therefore stays a separate factor, and an empty list stands for the constant 1.
Polynomial MonicFromRoots(const std::vector<complex<double>>& roots) {
  const std::vector<double> c = test_support::FromRoots(roots);
  Polynomial p;
  p.count = static_cast<int>(c.size());
  for (std::size_t i = 0; i < c.size(); ++i) p.c[i] = c[i];
  return p;
}

std::vector<Complex> AsRoots(const std::vector<complex<double>>& roots) {
  std::vector<Complex> r;
  for (const auto& z : roots) r.push_back({z.real(), z.imag()});
  return r;
}

// An open-loop function given by its roots, with the gain, the closed-loop poles that set
// the span and the phase options; Compute() runs the Bode computation on it.
struct Loop {
  // Complex roots must be listed with their conjugates, because the polynomial built from them has
  // real coefficients.
  std::vector<complex<double>> zeros;
  std::vector<complex<double>> poles;
  // Multiplies the ratio of the two monic polynomials.
  double gain = 1.0;
  // Not derived from the zeros, poles and gain: a test picks these freely to place the frequency
  // span.
  std::vector<Complex> closedLoopPoles;
  // When true, the phase carries an extra 180 degrees for the inverting summing junction.
  bool inversion = true;
  // Degrees added to the whole phase; the tests use 0 and -180.
  int offset = 0;

  BodeResult Compute() const {
    // The root lists are rebuilt on each call, so a test may change a field and compute again.
    zeroRoots = AsRoots(zeros);
    poleRoots = AsRoots(poles);
    BodeInput in;
    // The computation gets the same loop twice, as coefficients and as roots. Both come from the
    // same lists here and so agree.
    in.numerator = MonicFromRoots(zeros);
    in.denominator = MonicFromRoots(poles);
    in.zeros = zeroRoots;
    in.openLoopPoles = poleRoots;
    in.gain = gain;
    in.closedLoopPoles = closedLoopPoles;
    in.summingJunctionInversion = inversion;
    in.phaseOffset = offset;
    return ComputeBodeResponse(in);
  }

  // Compute() fills these two lists although it is const, and the input's root lists are set from
  // them. As members they outlive the computation, but one Loop must not be computed on two
  // threads at once.
  mutable std::vector<Complex> zeroRoots;
  mutable std::vector<Complex> poleRoots;
};

// The closed-loop poles have magnitudes 2 and 50. The top is ten times the largest, 500 rad/s or
// 79.577 Hz, and the bottom lies four decades lower at 0.05 rad/s.
TEST(BodeSpan, PoleMagnitudesTwoAndFiftyGiveFourDecadesEndingNear80Hz) {
  Loop loop;
  loop.poles = {-2.0, -50.0};
  loop.closedLoopPoles = {{-1.2, 1.6}, {-30.0, -40.0}};
  const BodeResult result = loop.Compute();
  ASSERT_FALSE(result.refusal);
  const std::vector<double>& f = result.response.frequency;
  // Stops the test here on an empty result, since front() and back() below need at least one
  // sample.
  ASSERT_EQ(f.size(), static_cast<std::size_t>(BodeSampleCount));
  EXPECT_NEAR(f.back(), 500.0 / (2 * std::numbers::pi), 1e-12 * f.back());
  EXPECT_NEAR(f.back(), 79.577, 1e-3);
  EXPECT_NEAR(f.front(), f.back() / 1e4, 1e-12 * f.front());
  // Equally spaced on the logarithmic axis.
  const double ratio = std::pow(10.0, 4.0 / BodeLastIndex);
  for (std::size_t k = 1; k < f.size(); ++k) ASSERT_NEAR(f[k] / f[k - 1], ratio, 1e-12);
}

TEST(BodeSpan, APoleAtTheOriginTakesTheLargestMagnitudeForTheSmallest) {
  const auto span = FrequencySpanOf(std::vector<Complex>{{0.0, 0.0}, {-3.0, 4.0}});
  ASSERT_TRUE(span);
  EXPECT_EQ(span->decades, 3);  // 50 rad/s down to 0.5 rad/s
  // The magnitudes are 0 and 5, so the top is 50 rad/s, about 7.96 Hz. Three decades above the
  // lowest frequency must land there.
  EXPECT_NEAR(span->lowest * 1e3, 50.0 / (2 * std::numbers::pi), 1e-12);
}

// With no magnitude other than zero there is nothing to scale the span by. The result then holds
// the refusal and three empty curves, and an empty pole list gives no span either.
TEST(BodeSpan, EveryPoleAtTheOriginIsRefused) {
  Loop loop;
  loop.poles = {0.0, 0.0};
  loop.closedLoopPoles = {{0.0, 0.0}, {0.0, 0.0}};
  const BodeResult result = loop.Compute();
  ASSERT_TRUE(result.refusal);
  EXPECT_EQ(*result.refusal, NoFrequencySpanError());  // the frequency response's refusal
  EXPECT_EQ(result.refusal->caption, "ERROR 9504");
  EXPECT_TRUE(result.response.frequency.empty());
  EXPECT_TRUE(result.response.magnitude.empty());
  EXPECT_TRUE(result.response.phase.empty());
  EXPECT_FALSE(FrequencySpanOf({}));
}

// The phase starts near 180 from the junction's inversion and falls towards 0 as the two poles
// contribute up to 90 degrees each.
TEST(BodeResponseCases, AConstantNumeratorLeavesThePhaseToThePoles) {
  Loop loop;
  loop.poles = {-2.0, -3.0};
  loop.gain = 5.0;
  loop.closedLoopPoles = {{-1.0, 0.0}, {-4.0, 0.0}};
  const BodeResponse r = loop.Compute().response;
  for (std::size_t k = 0; k < r.frequency.size(); k += 250) {
    const double w = (2 * std::numbers::pi) * r.frequency[k];
    const double size = 5.0 / std::hypot(w, 2.0) / std::hypot(w, 3.0);
    EXPECT_NEAR(r.magnitude[k], 20.0 * std::log10(size), 1e-12) << k;
    const double phase = 180.0 - (std::atan(w / 2.0) + std::atan(w / 3.0)) * DegreesPerRadian;
    EXPECT_NEAR(r.phase[k], phase, 1e-11) << k;
  }
}

// The magnitude depends on the size of the gain alone, so the curves must match to the last bit.
// With K negative, -K is positive and the 180 degrees of the inversion drop out; the gain's sign
// must not add them back.
TEST(BodeResponseCases, ANegativeGainRangeHasTheSameMagnitudeAndNoInversion) {
  Loop positive;
  positive.zeros = {-4.0};
  positive.poles = {-1.0, {-2.0, 3.0}, {-2.0, -3.0}};
  positive.gain = 7.5;
  positive.closedLoopPoles = {{-1.5, 0.0}, {-2.0, 5.0}, {-2.0, -5.0}};
  Loop negative = positive;
  negative.gain = -7.5;
  negative.inversion = false;
  const BodeResponse p = positive.Compute().response;
  const BodeResponse n = negative.Compute().response;
  EXPECT_EQ(n.frequency, p.frequency);
  EXPECT_EQ(n.magnitude, p.magnitude);
  for (std::size_t k = 0; k < p.phase.size(); ++k)
    ASSERT_NEAR(p.phase[k] - n.phase[k], 180.0, 1e-12);
}

TEST(BodeResponseCases, TheOffsetLowersTheWholePhaseBy180) {
  Loop plain;
  plain.zeros = {-0.5};
  plain.poles = {0.0, -3.0, -8.0};
  plain.gain = 2.0;
  plain.closedLoopPoles = {{-0.4, 0.0}, {-3.0, 1.0}, {-3.0, -1.0}};
  Loop offset = plain;
  offset.offset = -180;
  const BodeResponse p = plain.Compute().response;
  const BodeResponse o = offset.Compute().response;
  EXPECT_EQ(o.frequency, p.frequency);
  EXPECT_EQ(o.magnitude, p.magnitude);
  for (std::size_t k = 0; k < p.phase.size(); ++k)
    ASSERT_NEAR(p.phase[k] - o.phase[k], 180.0, 1e-12);
}

// Below 3 rad/s the zeros at ±3j contribute -90 and +90, which cancel. Above it both contribute
// +90, a step of +180. The poles move the phase by far less than a degree between samples, hence
// the bound of 1.
TEST(BodeResponseCases, AZeroOnTheImaginaryAxisJumpsThePhaseBy180WhereOmegaPassesIt) {
  Loop loop;
  loop.zeros = {{0.0, 3.0}, {0.0, -3.0}};
  loop.poles = {-1.0, -10.0};
  loop.gain = 1.0;
  loop.closedLoopPoles = {{-1.0, 0.0}, {-10.0, 0.0}};
  const BodeResponse r = loop.Compute().response;
  const double crossing = 3.0 / (2 * std::numbers::pi);
  int jumps = 0;
  for (std::size_t k = 1; k < r.phase.size(); ++k) {
    const double step = r.phase[k] - r.phase[k - 1];
    if (r.frequency[k - 1] < crossing && r.frequency[k] > crossing) {
      EXPECT_NEAR(step, 180.0, 1.0);
      ++jumps;
    } else {
      ASSERT_LT(std::fabs(step), 1.0) << "at " << r.frequency[k] << " Hz";
    }
  }
  // Also proves that the crossing lay inside the span; without it the branch above would have
  // checked nothing.
  EXPECT_EQ(jumps, 1);
}

// The pole at the origin contributes exactly -90 at every positive ω, so with the inversion the
// phase is exactly 90 and is compared without tolerance. Three decades at 20 dB each give the 60
// dB drop.
TEST(BodeResponseCases, AnIntegratorFalls20DbPerDecadeAtAConstantPhase) {
  Loop loop;  // K/s
  loop.poles = {0.0};
  loop.gain = 2.0;
  loop.closedLoopPoles = {{-2.0, 0.0}};
  const BodeResponse r = loop.Compute().response;
  const double decades = std::log10(r.frequency.back() / r.frequency.front());
  EXPECT_NEAR(decades, 3.0, 1e-12);
  EXPECT_NEAR(r.magnitude.front() - r.magnitude.back(), 60.0, 1e-10);
  for (std::size_t k = 0; k < r.phase.size(); ++k) {
    ASSERT_EQ(r.phase[k], 90.0);
    ASSERT_NEAR(r.magnitude[k], 20.0 * std::log10(2.0 / ((2 * std::numbers::pi) * r.frequency[k])),
                1e-12);
  }
  loop.offset = -180;
  // The loop binds directly to a member of the returned temporary, which keeps the whole result
  // alive until the loop ends.
  for (double phase : loop.Compute().response.phase) ASSERT_EQ(phase, -90.0);
}

TEST(BodeResponseCases, APoleMetExactlyIsCappedAt4000DbForEitherSignOfTheGain) {
  // A pole pair on the imaginary axis at the frequency of sample 0: D(jω) vanishes there.
  const std::vector<Complex> closed{{-1.0, 0.0}};
  // The span depends on the closed-loop poles alone, so sample 0 is known before the open-loop
  // poles are placed on it.
  const auto span = FrequencySpanOf(closed);
  ASSERT_TRUE(span);
  const double w = (2 * std::numbers::pi) * span->lowest;
  const std::vector<Complex> poles{{0.0, w}, {0.0, -w}};
  for (double gain : {3.0, -3.0}) {
    BodeInput in;
    in.numerator.count = 1;
    in.numerator.c[0] = 1.0;
    in.denominator.count = 3;
    in.denominator.c[0] = 1.0;
    // The denominator is s² + w². Storing the product w * w itself lets it cancel -w² to exactly
    // zero at s = jw, which roots expanded with rounding might not do.
    in.denominator.c[2] = w * w;
    in.openLoopPoles = poles;
    in.closedLoopPoles = closed;
    in.gain = gain;
    const BodeResponse r = ComputeBodeResponse(in).response;
    EXPECT_NEAR(r.magnitude[0], 4000.0, 1e-9) << gain;
    EXPECT_LT(r.magnitude[1], 200.0) << gain;
  }
}

// Independent reference: the magnitude of K·N(jω)/D(jω) from the coefficients in long
// double, and the phase of -K·N(jω)/D(jω) (the loop seen through the inverting summing
// junction) from the factored form.
long double ReferenceMagnitude(const Polynomial& p, long double w) {
  // Horner's scheme from the highest power: coefficients 1, 3, 2 become (s + 3)s + 2 at s = jω.
  complex<long double> v = 0.0L;
  for (int i = 0; i < p.count; ++i)
    v = v * complex<long double>(0.0L, w) +
        static_cast<long double>(p.c[static_cast<std::size_t>(i)]);
  return std::abs(v);
}

long double ReferencePhaseDegrees(const std::vector<complex<double>>& zeros,
                                  const std::vector<complex<double>>& poles, double gain,
                                  long double w) {
  // Starting from -K puts the inversion into the sign: a positive gain starts at 180 degrees, a
  // negative one at 0. The result is a principal value within ±180.
  complex<long double> v(-static_cast<long double>(gain), 0.0L);
  const complex<long double> s(0.0L, w);
  for (const auto& z : zeros) v *= s - complex<long double>(z.real(), z.imag());
  for (const auto& p : poles) v /= s - complex<long double>(p.real(), p.imag());
  return std::arg(v) * 180.0L / std::numbers::pi_v<long double>;
}

// The bound on the error of |P(jω)| evaluated term by term in double (2·n unit roundoffs
// of the sum of the terms' magnitudes, n the coefficient count), in dB.
double RoundingBoundDecibels(const Polynomial& p, long double w) {
  // The terms are summed from the constant upwards, with power holding the matching power of ω.
  // For s² + 9 at ω = 3.001 they add up to about 18 while |P| is about 0.006, so the relative
  // bound grows some 3000 times, to about 1.7e-11 dB.
  long double terms = 0.0L;
  long double power = 1.0L;
  for (int i = p.count - 1; i >= 0; --i, power *= w)
    terms += std::fabs(p.c[static_cast<std::size_t>(i)]) * power;
  const long double relative = 2.0L * p.count * std::numeric_limits<double>::epsilon() / 2.0L *
                               terms / ReferenceMagnitude(p, w);
  // 20/ln 10, about 8.686, turns a small relative error into decibels.
  return static_cast<double>(20.0L / std::log(10.0L) * relative);
}

// Roots of a random real polynomial: real ones, conjugate pairs, pairs on the imaginary
// axis, roots at the origin and in the right half-plane.
std::vector<complex<double>> RandomRoots(std::mt19937_64& random, int count) {
  std::uniform_real_distribution<double> part(0.1, 4.0);
  std::uniform_int_distribution<int> kind(0, 5);
  std::vector<complex<double>> roots;
  while (static_cast<int>(roots.size()) < count) {
    const bool room = count - static_cast<int>(roots.size()) >= 2;
    // With one place left the remainder limits the choice to the three single roots, so a pair
    // cannot overshoot the count. With room for two, kinds 4 and 5 both reach the default case.
    switch (room ? kind(random) : kind(random) % 3) {
      case 0:
        roots.emplace_back(-part(random), 0.0);
        break;
      case 1:
        roots.emplace_back(part(random), 0.0);  // right half-plane
        break;
      case 2:
        roots.emplace_back(0.0, 0.0);
        break;
      case 3: {  // on the imaginary axis
        const double b = part(random);
        roots.insert(roots.end(), {{0.0, b}, {0.0, -b}});
        break;
      }
      default: {
        // One general pair in six lands in the right half-plane.
        const double a = part(random) * (kind(random) == 0 ? 1.0 : -1.0);
        const double b = part(random);
        roots.insert(roots.end(), {{a, b}, {a, -b}});
        break;
      }
    }
  }
  return roots;
}

TEST(BodeResponseAccuracy, AgreesWithDirectComplexEvaluationForRandomLoops) {
  std::mt19937_64 random(7031);
  std::uniform_int_distribution<int> order(1, MaxOrder);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  double worstMagnitude = 0.0;
  double worstPhase = 0.0;
  double worstRelative = 0.0;
  for (int trial = 0; trial < 120; ++trial) {
    Loop loop;
    const int denominatorOrder = order(random);
    // The numerator's order never exceeds the denominator's, so the random loops are proper.
    const int numeratorOrder = std::uniform_int_distribution<int>(0, denominatorOrder)(random);
    loop.poles = RandomRoots(random, denominatorOrder);
    loop.zeros = RandomRoots(random, numeratorOrder);
    // Spreads the gain evenly on a logarithmic scale from 0.1 to 100.
    const double size = std::pow(10.0, -1.0 + 3.0 * unit(random));
    loop.gain = unit(random) < 0.5 ? size : -size;
    loop.inversion = loop.gain > 0.0;  // as a gain range of the gain's sign gives it
    loop.offset = unit(random) < 0.5 ? 0 : -180;
    loop.closedLoopPoles = {{-0.05 - 5.0 * unit(random), 0.0}, {-1.0, 2.0 + 20.0 * unit(random)}};

    const BodeResult result = loop.Compute();
    ASSERT_FALSE(result.refusal);
    const BodeResponse& r = result.response;
    const Polynomial numerator = MonicFromRoots(loop.zeros);
    const Polynomial denominator = MonicFromRoots(loop.poles);
    for (std::size_t k = 0; k < r.frequency.size(); ++k) {
      const long double w = static_cast<long double>((2 * std::numbers::pi)) * r.frequency[k];
      const long double size = std::fabs(loop.gain) * ReferenceMagnitude(numerator, w) /
                               ReferenceMagnitude(denominator, w);
      const double magnitudeError = std::fabs(r.magnitude[k] - 20.0 * std::log10(size));
      // The phase is unwrapped; the reference is not: compare modulo a full turn.
      double phaseError = static_cast<double>(
          r.phase[k] - loop.offset - ReferencePhaseDegrees(loop.zeros, loop.poles, loop.gain, w));
      // Removes whole turns: a computed -270 against a reference of 90 differs by -360, which
      // becomes 0.
      phaseError -= 360.0 * std::round(phaseError / 360.0);
      worstMagnitude = std::max(worstMagnitude, magnitudeError);
      worstPhase = std::max(worstPhase, std::fabs(phaseError));
      // Near a root on the imaginary axis |N(jω)| or |D(jω)| is a small difference of
      // large terms, and no evaluation of the coefficients in double does better than
      // their rounding bound there; elsewhere the bound is far below 1e-10 dB.
      const double tolerance =
          1e-10 + RoundingBoundDecibels(numerator, w) + RoundingBoundDecibels(denominator, w);
      ASSERT_LT(magnitudeError, tolerance) << "trial " << trial << " sample " << k;
      worstRelative = std::max(worstRelative, magnitudeError / tolerance);
      // The reference phase multiplies root factors and has no cancelling coefficients, so this
      // limit stays fixed even beside a root on the axis.
      ASSERT_LT(std::fabs(phaseError), 1e-10) << "trial " << trial << " sample " << k;
    }
  }
  std::ostringstream worst;
  worst << "worst magnitude error " << worstMagnitude << " dB (" << worstRelative
        << " of its tolerance), worst phase error " << worstPhase << " deg";
  RecordProperty("worst", worst.str());
}

// The first argument is the present offset and the second whether the option is checked now.
// Unchecked gives -180 whatever the offset was: a plain subtraction would turn -180 into -360.
TEST(BodePhaseOffset, CheckingTakes180OffAndUncheckingRestoresZero) {
  EXPECT_EQ(ToggledBodePhaseOffset(0, false), -180);
  EXPECT_EQ(ToggledBodePhaseOffset(-180, true), 0);
  EXPECT_EQ(ToggledBodePhaseOffset(-180, false), -180);  // never below -180
}

}  // namespace
}  // namespace vireo
