#include "roots/root_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "published_rpoly.h"
#include "support/polynomials.h"

namespace vireo {
namespace {

using vireo::test_support::FromRoots;
using vireo::test_support::PublishedRpoly;
using vireo::test_support::RandomLeftHalfPlanePolynomial;

// Every root r of p must satisfy |p(r)| <= tolerance · Σ|a_i|·|r|^i: it is an exact root
// of a polynomial whose coefficients differ from p's by at most that relative amount.
constexpr double kBackwardErrorTolerance = 16 * std::numeric_limits<double>::epsilon();

// A value no root finder writes, to see which output slots a call left alone.
constexpr double kUntouched = -777.0;

// The polynomial rebuilt from a whole root set may differ from the input by twice what the
// published iteration's own roots give, plus what the rounding of a degree-n rebuild
// allows: polishing may keep a root set, or make it better, but not worse.
double SetTolerance(double reference, int degree) {
  return 2.0 * reference + (degree + 1) * std::numeric_limits<double>::epsilon();
}

struct Roots {
  int result = 0;  // the roots written (the published routine's own result in SolvePublished)
  bool zeroLeadingCoefficient = false;
  std::vector<double> re;
  std::vector<double> im;
};

// Calls the root finder with output arrays one slot longer than the degree, all slots
// preset to kUntouched.
Roots Solve(const std::vector<double>& coefficients) {
  const int degree = static_cast<int>(coefficients.size()) - 1;
  Roots roots;
  roots.re.assign(degree + 1, kUntouched);
  roots.im.assign(degree + 1, kUntouched);
  const FoundRoots found =
      FindPolynomialRoots(coefficients.data(), degree, roots.re.data(), roots.im.data());
  roots.result = found.count;
  roots.zeroLeadingCoefficient = found.zeroLeadingCoefficient;
  return roots;
}

// The same with the reference transcription of the published routine, without polishing.
Roots SolvePublished(const std::vector<double>& coefficients) {
  const int degree = static_cast<int>(coefficients.size()) - 1;
  Roots roots;
  roots.re.assign(degree + 1, kUntouched);
  roots.im.assign(degree + 1, kUntouched);
  roots.result = PublishedRpoly(coefficients.data(), degree, roots.re.data(), roots.im.data());
  return roots;
}

// Normwise backward error of r as a root of p, evaluated in extended precision so that the
// evaluation itself adds little.
double BackwardError(const std::vector<double>& p, std::complex<double> r) {
  const std::complex<long double> z(r.real(), r.imag());
  std::complex<long double> value = 0.0L;
  long double scale = 0.0L;
  const long double modulus = std::abs(z);
  for (double a : p) {
    value = value * z + static_cast<long double>(a);
    scale = scale * modulus + std::fabs(static_cast<long double>(a));
  }
  return static_cast<double>(std::abs(value) / scale);
}

// Normwise backward error of a whole root set: the largest coefficient difference between
// p and the polynomial rebuilt from the roots (with p's leading coefficient), relative to
// p's largest coefficient. Rebuilt in extended precision.
double SetBackwardError(const std::vector<double>& p, const Roots& roots) {
  const int degree = static_cast<int>(p.size()) - 1;
  std::vector<std::complex<long double>> rebuilt{static_cast<long double>(p[0])};
  for (int i = 0; i < degree; ++i) {
    const std::complex<long double> r(roots.re[i], roots.im[i]);
    rebuilt.push_back(0.0L);
    for (std::size_t j = rebuilt.size() - 1; j > 0; --j) rebuilt[j] -= r * rebuilt[j - 1];
  }
  long double difference = 0.0L;
  long double largest = 0.0L;
  for (int i = 0; i <= degree; ++i) {
    difference = std::max(difference, std::abs(rebuilt[i] - static_cast<long double>(p[i])));
    largest = std::max(largest, std::fabs(static_cast<long double>(p[i])));
  }
  return static_cast<double>(difference / largest);
}

// Root i of `delivered` is root i of `reference`, for i < count: of all reference roots,
// the one in the same slot is the nearest (polishing moves a root only by the small
// correction it needed, far less than the distance to another root).
void ExpectSameOrder(const Roots& reference, const Roots& delivered, int count,
                     const std::string& what) {
  for (int i = 0; i < count; ++i) {
    const std::complex<double> root(delivered.re[i], delivered.im[i]);
    const double own = std::abs(root - std::complex<double>(reference.re[i], reference.im[i]));
    for (int j = 0; j < count; ++j) {
      const double other = std::abs(root - std::complex<double>(reference.re[j], reference.im[j]));
      EXPECT_LE(own, other) << what << ": root " << i << " = " << root << " is nearer to the "
                            << "published root " << j << " than to root " << i;
    }
  }
}

void ExpectAllRootsAccurate(const std::vector<double>& p, const std::string& what) {
  const Roots roots = Solve(p);
  const int degree = static_cast<int>(p.size()) - 1;
  ASSERT_EQ(roots.result, degree) << what;
  for (int i = 0; i < degree; ++i) {
    EXPECT_LE(BackwardError(p, {roots.re[i], roots.im[i]}), kBackwardErrorTolerance)
        << what << ", root " << i << " = " << roots.re[i] << " + " << roots.im[i] << "i";
  }
  EXPECT_EQ(roots.re[degree], kUntouched) << what;
}

// ---------------------------------------------------------------------------------------
// Interface cases: result, root order and the slots that must stay untouched.

struct InterfaceCase {
  std::string name;
  std::vector<double> coefficients;
  int result;
  bool zeroLeadingCoefficient;
  std::vector<std::complex<double>> roots;  // expected in order; the rest stay untouched
};

void PrintTo(const InterfaceCase& c, std::ostream* os) {
  *os << c.name;
}

class RootFinderInterface : public testing::TestWithParam<InterfaceCase> {};

TEST_P(RootFinderInterface, DeliversRootsInOrder) {
  const InterfaceCase& c = GetParam();
  const Roots roots = Solve(c.coefficients);
  EXPECT_EQ(roots.result, c.result);
  EXPECT_EQ(roots.zeroLeadingCoefficient, c.zeroLeadingCoefficient);
  for (std::size_t i = 0; i < roots.re.size(); ++i) {
    if (i < c.roots.size()) {
      EXPECT_NEAR(roots.re[i], c.roots[i].real(), 1e-15) << "root " << i;
      EXPECT_NEAR(roots.im[i], c.roots[i].imag(), 1e-15) << "root " << i;
    } else {
      EXPECT_EQ(roots.re[i], kUntouched) << "slot " << i;
      EXPECT_EQ(roots.im[i], kUntouched) << "slot " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RootFinderInterface,
    testing::Values(
        InterfaceCase{"ConstantHasNoRootsAndNothingWritten", {5.0}, 0, false, {}},
        InterfaceCase{"LeadingZeroIsToldAndNothingWritten", {0.0, 1.0, 2.0}, 0, true, {}},
        // a·s^m: every root is found, at the origin (it was once told as "leading zero").
        InterfaceCase{"OnlyRootsAtOriginAreAllFound", {3.0, 0.0, 0.0}, 2, false, {0.0, 0.0}},
        InterfaceCase{"LinearAtOriginIsFound", {-2.5, 0.0}, 1, false, {0.0}},
        InterfaceCase{
            "TrailingZerosGiveOriginRootsFirst", {1.0, 2.0, 0.0, 0.0}, 3, false, {0.0, 0.0, -2.0}},
        InterfaceCase{"LinearFactor", {2.0, 4.0}, 1, false, {-2.0}},
        InterfaceCase{"ComplexPairPositiveImaginaryFirst",
                      {1.0, 0.0, 1.0},
                      2,
                      false,
                      {{0.0, 1.0}, {0.0, -1.0}}},
        InterfaceCase{"RealPairSmallerMagnitudeFirst", {1.0, -3.0, 2.0}, 2, false, {1.0, 2.0}},
        InterfaceCase{"RealPairOfOppositeSigns", {1.0, 1.0, -6.0}, 2, false, {2.0, -3.0}},
        InterfaceCase{"OriginRootThenQuadratic",
                      {2.0, 0.0, 8.0, 0.0},
                      3,
                      false,
                      {0.0, {0.0, 2.0}, {0.0, -2.0}}}),
    [](const testing::TestParamInfo<InterfaceCase>& info) { return info.param.name; });

TEST(RootFinder, RootsAtOriginComeFirstThenTheRest) {
  // s^3 · (s - 1)(s - 2)(s - 3)(s^2 + 2s + 5): three exact zeros first, the rest anywhere
  // after them.
  std::vector<double> p = FromRoots({1.0, 2.0, 3.0, {-1.0, 2.0}, {-1.0, -2.0}});
  p.insert(p.end(), 3, 0.0);
  const Roots roots = Solve(p);
  ASSERT_EQ(roots.result, 8);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(roots.re[i], 0.0);
    EXPECT_EQ(roots.im[i], 0.0);
  }
  const std::vector<double> rest(p.begin(), p.end() - 3);
  for (int i = 3; i < 8; ++i) {
    EXPECT_LE(BackwardError(rest, {roots.re[i], roots.im[i]}), kBackwardErrorTolerance);
  }
}

TEST(RootFinder, PairsAreConjugateWithPositiveImaginaryPartFirst) {
  const std::vector<double> p = FromRoots(
      {{-1.0, 3.0}, {-1.0, -3.0}, {-0.5, 1.0}, {-0.5, -1.0}, -4.0, {2.0, 0.5}, {2.0, -0.5}});
  const Roots roots = Solve(p);
  ASSERT_EQ(roots.result, 7);
  for (int i = 0; i < 7; ++i) {
    if (roots.im[i] == 0.0) continue;
    ASSERT_GT(roots.im[i], 0.0) << "root " << i;
    ASSERT_LT(i + 1, 7);
    EXPECT_EQ(roots.re[i + 1], roots.re[i]);
    EXPECT_EQ(roots.im[i + 1], -roots.im[i]);
    ++i;
  }
}

// ---------------------------------------------------------------------------------------
// Order of delivery: the published iteration's, wherever it finds every root.

std::vector<double> RandomCoefficients(std::mt19937_64& random, int degree, double decades) {
  std::uniform_real_distribution<double> coefficient(-1.0, 1.0);
  std::uniform_real_distribution<double> exponent(-decades, decades);
  std::vector<double> p(degree + 1);
  for (double& a : p) a = coefficient(random) * std::pow(10.0, exponent(random));
  if (p[0] == 0.0) p[0] = 1.0;
  return p;
}

TEST(RootFinder, KeepsTheOrderOfThePublishedIteration) {
  // Coefficients of similar size, the everyday case: the published routine finds every
  // root, and the listing shows them in its order.
  std::mt19937_64 random(600);
  for (int trial = 0; trial < 600; ++trial) {
    const int degree = 1 + trial % 20;
    const std::vector<double> p = RandomCoefficients(random, degree, 0.0);
    const std::string what = "trial " + std::to_string(trial);
    const Roots reference = SolvePublished(p);
    ASSERT_EQ(reference.result, degree) << what;
    const Roots delivered = Solve(p);
    ASSERT_EQ(delivered.result, degree) << what;
    ExpectSameOrder(reference, delivered, degree, what);
    if (HasFailure()) return;
  }
}

TEST(RootFinder, WhereAllPublishedShiftsFailTheRootsFoundSoFarKeepTheirSlots) {
  // Coefficients spread over 24 decades: now and then all twenty published shifts fail on
  // a deflated polynomial. The roots found up to there stay where the published routine
  // puts them, and further shifts find the rest.
  std::mt19937_64 random(3000);
  int fallbacks = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const int degree = 1 + trial % 20;
    const std::vector<double> p = RandomCoefficients(random, degree, 12.0);
    const std::string what = "trial " + std::to_string(trial);
    const Roots reference = SolvePublished(p);
    ASSERT_GE(reference.result, 0) << what;
    if (reference.result < degree) ++fallbacks;
    ExpectAllRootsAccurate(p, what);
    ExpectSameOrder(reference, Solve(p), reference.result, what);
    if (HasFailure()) return;
  }
  EXPECT_GT(fallbacks, 0) << "the set no longer needs the further shifts";
}

TEST(RootFinder, FindsTheRootsThePublishedShiftsMiss) {
  // The published routine finds the real root of modulus 7e9 and gives up on the three
  // left, of modulus 7e9 and 2e30: its shift quadratic s^2 + u s + bnd is not at modulus
  // bnd. The first root keeps its slot; the others are found.
  const std::vector<double> p{1e-30, 2.0, -3.0, 5e-10, 7e29};
  const Roots reference = SolvePublished(p);
  ASSERT_EQ(reference.result, 1);
  ExpectAllRootsAccurate(p, "roots of modulus 7e9 and 2e30");
  const Roots delivered = Solve(p);
  EXPECT_NEAR(delivered.re[0], reference.re[0], 1e-12 * std::fabs(reference.re[0]));
  EXPECT_EQ(delivered.im[0], 0.0);
}

// ---------------------------------------------------------------------------------------
// Accuracy.

TEST(RootFinder, RandomPolynomialsHaveSmallBackwardError) {
  std::mt19937_64 random(20240613);
  std::uniform_real_distribution<double> coefficient(-1.0, 1.0);
  std::uniform_real_distribution<double> exponent(-6.0, 6.0);
  for (int trial = 0; trial < 4000; ++trial) {
    const int degree = 1 + trial % 20;
    // Half of them with coefficients of similar size, half spread over twelve decades.
    const bool spread = (trial / 20) % 2 == 1;
    std::vector<double> p(degree + 1);
    for (double& a : p) {
      a = coefficient(random);
      if (spread) a *= std::pow(10.0, exponent(random));
    }
    if (p[0] == 0.0) p[0] = 1.0;
    ExpectAllRootsAccurate(p, "trial " + std::to_string(trial));
    if (HasFailure()) return;
  }
}

TEST(RootFinder, RandomRootsInTheLeftHalfPlaneAreFound) {
  std::mt19937_64 random(7);
  for (int trial = 0; trial < 1000; ++trial) {
    const std::vector<double> p = RandomLeftHalfPlanePolynomial(random, 1 + trial % 20);
    ExpectAllRootsAccurate(p, "trial " + std::to_string(trial));
    if (HasFailure()) return;
  }
}

struct HardCase {
  std::string name;
  std::vector<double> coefficients;
};

void PrintTo(const HardCase& c, std::ostream* os) {
  *os << c.name;
}

class RootFinderHardCase : public testing::TestWithParam<HardCase> {};

TEST_P(RootFinderHardCase, AllRootsHaveSmallBackwardError) {
  ExpectAllRootsAccurate(GetParam().coefficients, GetParam().name);
}

std::vector<double> Power(std::complex<double> root, int times) {
  return FromRoots(std::vector<std::complex<double>>(times, root));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RootFinderHardCase,
    testing::Values(
        HardCase{"TripleRoot", Power(-1.0, 3)}, HardCase{"TenfoldRoot", Power(-1.0, 10)},
        HardCase{"TwentyfoldRoot", Power(-2.0, 20)},
        HardCase{
            "RepeatedComplexPairs",
            FromRoots(
                {{-1.0, 1.0}, {-1.0, -1.0}, {-1.0, 1.0}, {-1.0, -1.0}, {-1.0, 1.0}, {-1.0, -1.0}})},
        HardCase{"MixedMultiplicities", FromRoots({2.0, 2.0, 2.0, 2.0, 2.0, -3.0, -3.0, -3.0})},
        HardCase{"SixfoldThenTriple", FromRoots({0.5, 0.5, 0.5, 0.5, 0.5, 0.5, -2.0, -2.0, -2.0})},
        HardCase{"TightCluster", FromRoots({1.0, 1.001, 0.999, 1.0005, -2.0})},
        HardCase{"IntegersOneToTwenty",
                 FromRoots({1.0,  2.0,  3.0,  4.0,  5.0,  6.0,  7.0,  8.0,  9.0,  10.0,
                            11.0, 12.0, 13.0, 14.0, 15.0, 16.0, 17.0, 18.0, 19.0, 20.0})},
        HardCase{"RootsFromMicroToMega", FromRoots({1e-6, -1e-3, 1.0, -1e3, 1e6})},
        HardCase{"TinyLeadingAndConstant", {1e-30, 1.0, -3.0, 2.0, 1e-30}},
        HardCase{"HugeLeadingTinyConstant", {1e30, 3.0, -2.0, 1.0, 1e-30}},
        // The small real root comes last, out of a quotient by a pair 1e15 times larger.
        HardCase{"SmallRootDeflatedLast", {1e30, 1.0, 1.0, 1e-30}},
        HardCase{"GrowingByTenDecades", {1.0, 1e10, 1e20, 1e30}},
        HardCase{"HugeMiddleCoefficients", {1.0, 1e30, 1e30, 1.0}},
        // Two real roots of nearly equal magnitude and opposite sign, found as one
        // quadratic factor.
        HardCase{"NearlyOppositeRealPair",
                 {0.00024291408654435651, -6.9262598860553285e-05, 0.22479401977414462,
                  -0.00030057220288754621, -116.61285722132379}},
        HardCase{"AlternatingExtremes", {1e-30, 1e30, 1e-30, 1e30, 1e-30, 1e30}},
        HardCase{"AllCoefficientsHuge", {1e200, 3e200, 3e200, 1e200}},
        HardCase{"AllCoefficientsTiny", {1e-200, 3e-200, 3e-200, 1e-200, 5e-201}},
        HardCase{"SparseHighDegree", {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                                      0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0}},
        HardCase{"UnitCircleTwentiethRootsPlusOne",
                 {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                  0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0}}),
    [](const testing::TestParamInfo<HardCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------
// Root sets: polishing must not make the set worse than the published iteration's own
// roots, even where every single residual gets smaller.

struct ClusterCase {
  std::string name;
  std::vector<double> coefficients;
};

void PrintTo(const ClusterCase& c, std::ostream* os) {
  *os << c.name;
}

class RootFinderCluster : public testing::TestWithParam<ClusterCase> {};

TEST_P(RootFinderCluster, KeepsTheRootSetAndPolishesEachRoot) {
  const std::vector<double>& p = GetParam().coefficients;
  const int degree = static_cast<int>(p.size()) - 1;
  const Roots reference = SolvePublished(p);
  ASSERT_EQ(reference.result, degree);
  ExpectAllRootsAccurate(p, GetParam().name);
  EXPECT_LE(SetBackwardError(p, Solve(p)), SetTolerance(SetBackwardError(p, reference), degree));
}

// Ten roots on the circle of radius 0.05 around the given centre.
std::vector<double> TenRootsOnACircle(double centre) {
  std::vector<std::complex<double>> roots;
  for (int k = 0; k < 10; ++k)
    roots.push_back(centre + std::polar(0.05, std::numbers::pi * (2 * k + 1) / 10));
  return FromRoots(roots);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RootFinderCluster,
    testing::Values(
        // The published iteration's roots spread evenly around -1 and rebuild the input to
        // 4e-15; single Newton steps pulled some together and others not (6e-2).
        ClusterCase{"TwentyfoldRoot", Power(-1.0, 20)},
        // s^10 - 0.05^10: exact coefficients, roots of modulus 0.05 found after deflations.
        ClusterCase{"TenRootsOnACircleAroundZero",
                    {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -9.765625e-14}},
        ClusterCase{"TenRootsOnACircleAroundOneHalf", TenRootsOnACircle(0.5)},
        ClusterCase{"TenRootsOnACircleAroundMinusOneHalf", TenRootsOnACircle(-0.5)},
        ClusterCase{"ThreeFourfoldRoots", FromRoots({1.0, 1.0, 1.0, 1.0, -2.0, -2.0, -2.0, -2.0,
                                                     -0.5, -0.5, -0.5, -0.5})},
        ClusterCase{"TwoFourfoldRoots", FromRoots({0.5, 0.5, 0.5, 0.5, -1.0, -1.0, -1.0, -1.0})},
        ClusterCase{"FourfoldComplexPair", FromRoots({{-1.0, 2.0},
                                                      {-1.0, -2.0},
                                                      {-1.0, 2.0},
                                                      {-1.0, -2.0},
                                                      {-1.0, 2.0},
                                                      {-1.0, -2.0},
                                                      {-1.0, 2.0},
                                                      {-1.0, -2.0}})},
        ClusterCase{"FivefoldAndTriple", FromRoots({2.0, 2.0, 2.0, 2.0, 2.0, -3.0, -3.0, -3.0})},
        ClusterCase{"TightCluster", FromRoots({1.0, 1.001, 0.999, 1.0005, -2.0})}),
    [](const testing::TestParamInfo<ClusterCase>& info) { return info.param.name; });

TEST(RootFinder, PolishingNeverMakesTheRootSetWorse) {
  // Closed-loop-like polynomials with crowded roots in the left half-plane: their roots are
  // ill-conditioned, and Newton steps in double precision moved each within its rounding
  // noise, which rebuilt the polynomial up to 1e-2 away where the published iteration's
  // roots rebuilt it to 1e-11.
  std::mt19937_64 random(11);
  for (int trial = 0; trial < 500; ++trial) {
    const int degree = 1 + trial % 20;
    const std::vector<double> p = RandomLeftHalfPlanePolynomial(random, degree);
    const Roots reference = SolvePublished(p);
    if (reference.result != degree) continue;
    EXPECT_LE(SetBackwardError(p, Solve(p)), SetTolerance(SetBackwardError(p, reference), degree))
        << "trial " << trial;
    if (HasFailure()) return;
  }
}

TEST(RootFinder, ScalingByAPowerOfTwoLeavesTheRootsAlone) {
  // Coefficients over sixty decades are rescaled inside; scaling the input by 2^k as well
  // must give the same roots.
  const std::vector<double> p{1e-30, 1.0, -3.0, 2.0, 1e-30};
  for (int k : {-60, 60}) {
    std::vector<double> scaled = p;
    for (double& a : scaled) a = std::ldexp(a, k);
    const Roots original = Solve(p);
    const Roots moved = Solve(scaled);
    ASSERT_EQ(original.result, 4);
    ASSERT_EQ(moved.result, 4);
    for (int i = 0; i < 4; ++i) {
      const double size = std::hypot(original.re[i], original.im[i]);
      EXPECT_NEAR(moved.re[i], original.re[i], 1e-12 * size) << "k " << k << ", root " << i;
      EXPECT_NEAR(moved.im[i], original.im[i], 1e-12 * size) << "k " << k << ", root " << i;
    }
  }
}

// Denormal coefficients: the published quadratic formula divides by the tiny middle
// coefficient and overflows, although every root is representable.
TEST(RootFinder, QuadraticsWithDenormalCoefficientsHaveFiniteRoots) {
  // Denormals carry few digits, so the roots are compared to a millionth.
  struct Case {
    std::vector<double> p;
    double re;  // of the root with the positive imaginary part, or the larger real root
    double im;  // 0 for two real roots
  };
  const double tiny = 5e-324;
  for (const Case& c : {Case{{1.0, 7.8e-310, tiny}, -3.9e-310, std::sqrt(tiny)},
                        Case{{1.0, 7.8e-310, tiny, 0.0}, -3.9e-310, std::sqrt(tiny)},
                        Case{{1.0, -4e-310, -1e-320}, std::sqrt(1e-320), 0.0}}) {
    const Roots roots = Solve(c.p);
    const int degree = static_cast<int>(c.p.size()) - 1;
    ASSERT_EQ(roots.result, degree);
    for (int i = 0; i < degree; ++i) {
      EXPECT_TRUE(std::isfinite(roots.re[i]) && std::isfinite(roots.im[i])) << "root " << i;
    }
    const int pair = degree - 2;  // the quadratic fills the last two slots
    if (c.im != 0.0) {
      EXPECT_NEAR(roots.re[pair], c.re, 1e-6 * std::fabs(c.re));
      EXPECT_NEAR(roots.im[pair], c.im, 1e-6 * c.im);
      EXPECT_EQ(roots.im[pair + 1], -roots.im[pair]);
    } else {
      EXPECT_NEAR(std::max(roots.re[pair], roots.re[pair + 1]), c.re, 1e-6 * c.re);
      EXPECT_NEAR(std::min(roots.re[pair], roots.re[pair + 1]), -c.re, 1e-6 * c.re);
    }
  }
}

// Once the roots at the origin are taken off, this polynomial ends in denormals, which the
// scaling leaves alone: the bound's Newton iteration then swung between two denormals for
// ever. It now ends, and the call returns with whatever it found, all finite.
TEST(RootFinder, TheBoundEstimateEndsAmongDenormals) {
  const std::vector<double> p{1.0000038146972656,
                              20.0,
                              190.0,
                              1140.0,
                              4845.0,
                              15504.0,
                              38760.0,
                              77520.0,
                              122882.00018405914,
                              -4.5569512622227484e-305,
                              -524288.0000019376,
                              1.35807738842e-312,
                              1.36238761017e-312,
                              3.52822665245045e-310,
                              1.05859375,
                              3.1e-322,
                              0.0,
                              0.0,
                              0.0,
                              0.0,
                              0.0};
  const Roots roots = Solve(p);
  ASSERT_GE(roots.result, 5);  // at least the five roots at the origin
  for (int i = 0; i < roots.result; ++i) {
    EXPECT_TRUE(std::isfinite(roots.re[i]) && std::isfinite(roots.im[i])) << "root " << i;
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(roots.re[i], 0.0);
}

// ---------------------------------------------------------------------------------------
// Failures.

// A closed loop of order 20 at a very large gain: coefficients over 50 and 150 decades and
// roots of very different moduli.
std::vector<double> ClosedLoopOfOrder20AtGain(double gain) {
  std::vector<double> p = Power(-1.0, 20);  // (s + 1)^20
  p[18] += 1.0 * gain;                      // + K (s^2 + 3 s + 2)
  p[19] += 3.0 * gain;
  p[20] += 2.0 * gain;
  return p;
}

TEST(RootFinder, FindsEveryRootWhenTheRootModuliAreFarFromOne) {
  ExpectAllRootsAccurate({1e-30, 2.0, -3.0, 5e-10, 7e29}, "roots of modulus 7e9 and 2e30");
  ExpectAllRootsAccurate({1e-30, 1.0, 1.0, 1e30}, "roots of modulus 1e20 and more");
  // Coefficients over 50 and 150 decades: every root is found, to a backward error a few
  // hundred times machine precision.
  for (double gain : {1e50, 1e150}) {
    const std::vector<double> p = ClosedLoopOfOrder20AtGain(gain);
    const Roots roots = Solve(p);
    ASSERT_EQ(roots.result, 20) << "K = " << gain;
    for (int i = 0; i < 20; ++i) {
      EXPECT_LE(BackwardError(p, {roots.re[i], roots.im[i]}), 1e-12) << "K = " << gain;
    }
  }
}

TEST(RootFinder, WhenNoShiftConvergesTheRootsAtTheOriginStay) {
  // A not-a-number coefficient keeps every shift from converging: the two roots at the
  // origin are delivered, the three other slots are left alone, and the result says 2.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Roots roots = Solve({1.0, nan, 1.0, 1.0, 0.0, 0.0});
  EXPECT_EQ(roots.result, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(roots.re[i], 0.0);
    EXPECT_EQ(roots.im[i], 0.0);
  }
  for (int i = 2; i < 6; ++i) {
    EXPECT_EQ(roots.re[i], kUntouched);
    EXPECT_EQ(roots.im[i], kUntouched);
  }
}

TEST(RootFinder, FaultInTheBoundEstimateIsReportedAsError1002) {
  // inf - inf in the first bound estimate is an invalid operation.
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> p{inf, 1.0, 1.0, inf};
  std::vector<double> re(3, kUntouched);
  std::vector<double> im(3, kUntouched);
  try {
    FindPolynomialRoots(p.data(), 3, re.data(), im.data());
    ADD_FAILURE() << "no fault reported";
  } catch (const RootFinderFault& fault) {
    EXPECT_EQ(fault.code(), 1002);
  }
}

TEST(RootFinder, LeavesTheCallersFloatingPointFlagsAsTheyWere) {
  // The guarded computations clear the sticky flags to watch them; a flag the caller had
  // raised before the call must still be raised afterwards.
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_OVERFLOW);
  const Roots roots = Solve(FromRoots({-1.0, -2.0, -3.0, -4.0}));
  const bool stillRaised = std::fetestexcept(FE_OVERFLOW) != 0;
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(roots.result, 4);
  EXPECT_TRUE(stillRaised);
}

}  // namespace
}  // namespace vireo
