// FindAllPolynomialRoots: the root finder's own roots wherever they are roots, further
// tries in a new variable where they are not, and a count below the degree where no try
// finds them all.

#include "roots/root_finder_rescale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "roots/root_finder.h"
#include "support/backward_error.h"

namespace vireo {
namespace {

constexpr double kUntouched = -777.0;

struct Roots {
  int result = 0;  // the roots written
  bool zeroLeadingCoefficient = false;
  std::vector<double> re;
  std::vector<double> im;
};

template <typename Finder>
Roots Solve(Finder finder, const std::vector<double>& p) {
  const int degree = static_cast<int>(p.size()) - 1;
  Roots roots;
  roots.re.assign(degree, kUntouched);
  roots.im.assign(degree, kUntouched);
  const FoundRoots found = finder(p.data(), degree, roots.re.data(), roots.im.data());
  roots.result = found.count;
  roots.zeroLeadingCoefficient = found.zeroLeadingCoefficient;
  return roots;
}

long double WorstBackwardError(const std::vector<double>& p, const Roots& roots) {
  const std::vector<long double> wide(p.begin(), p.end());
  long double worst = 0.0L;
  for (std::size_t j = 0; j < roots.re.size(); ++j) {
    const long double error = test_support::BackwardError(wide, {roots.re[j], roots.im[j]});
    if (std::isnan(error)) return error;
    worst = std::max(worst, error);
  }
  return worst;
}

// Complex roots come in neighbouring conjugate pairs, the positive imaginary part first.
void ExpectPairsInOrder(const Roots& roots) {
  for (std::size_t j = 0; j < roots.re.size(); ++j) {
    if (roots.im[j] == 0.0) continue;
    ASSERT_GT(roots.im[j], 0.0) << "root " << j;
    ASSERT_LT(j + 1, roots.re.size());
    EXPECT_EQ(roots.re[j + 1], roots.re[j]);
    EXPECT_EQ(roots.im[j + 1], -roots.im[j]);
    ++j;
  }
}

TEST(FindAllPolynomialRoots, WhereTheRootFindersRootsAreRootsTheyStandInTheirOrder) {
  std::mt19937_64 random(493);
  std::uniform_real_distribution<double> coefficient(-1.0, 1.0);
  std::uniform_real_distribution<double> exponent(-12.0, 12.0);
  int compared = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<double> p(2 + trial % 20);
    for (double& a : p) a = coefficient(random) * std::pow(10.0, exponent(random));
    const Roots first = Solve(FindPolynomialRoots, p);
    const int degree = static_cast<int>(p.size()) - 1;
    if (first.result != degree || !(WorstBackwardError(p, first) <= 1e-12)) continue;
    ++compared;
    const Roots all = Solve(FindAllPolynomialRoots, p);
    ASSERT_EQ(all.result, degree) << "trial " << trial;
    ASSERT_EQ(all.re, first.re) << "trial " << trial;
    ASSERT_EQ(all.im, first.im) << "trial " << trial;
  }
  EXPECT_GT(compared, 1900);
}

struct HardCase {
  std::string name;
  std::vector<double> coefficients;
  // How the root finder alone fails on it.
  bool rootsMissing;
};

void PrintTo(const HardCase& c, std::ostream* os) {
  *os << c.name;
}

class RootFinderFails : public testing::TestWithParam<HardCase> {};

TEST_P(RootFinderFails, AFurtherTryFindsEveryRoot) {
  const std::vector<double>& p = GetParam().coefficients;
  const int degree = static_cast<int>(p.size()) - 1;
  const Roots first = Solve(FindPolynomialRoots, p);
  if (GetParam().rootsMissing) {
    ASSERT_LT(first.result, degree) << "the root finder alone now finds them all";
  } else {
    ASSERT_EQ(first.result, degree);
    ASSERT_GT(WorstBackwardError(p, first), 1e-6) << "the root finder alone now finds them";
  }
  const Roots all = Solve(FindAllPolynomialRoots, p);
  ASSERT_EQ(all.result, degree);
  EXPECT_LE(WorstBackwardError(p, all), 1e-12);
  ExpectPairsInOrder(all);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RootFinderFails,
    testing::Values(
        // Roots of modulus 1e100: every shift fails.
        HardCase{"CubeRootsOfMinus1e300", {1.0, 0.0, 0.0, 1e300}, true},
        HardCase{"TwoRootsAtTheOriginThenModulus1e100", {1.0, 0.0, 0.0, 1e300, 0.0, 0.0}, true},
        // A closed loop of order 20 at a gain near 1e280 (a random loop of the sweep's
        // test): the iteration delivers 20 roots, 18 of them of modulus 1e18 where the
        // true ones have 3e16.
        HardCase{"EighteenFalseRoots",
                 {0x1p+0,
                  0x1.186c5e5f9ebcfp-15,
                  -0x1.274f369376d97p+39,
                  0x1.e448c3760d4d5p-13,
                  0x1.3676bfda191dcp-7,
                  0x1.57e25ed3961d5p+19,
                  0x1.39ca0349e1ee6p-18,
                  0x1.e6cb501186dc7p-27,
                  -0x1.45f5acdf2e8ecp+30,
                  0x1.23ac077622b83p-1,
                  0x0p+0,
                  -0x1.7244da8750894p+0,
                  0x1.886eadffeb849p-22,
                  0x1.4e665ee062942p+46,
                  0x0p+0,
                  0x1.362d8e4ab8a5p+32,
                  -0x1.7f06492f200edp+49,
                  -0x1.705f1c0964c94p+923,
                  0x1.89ddb76915c07p+982,
                  -0x1.7d58d8466c2p+968,
                  -0x1.69d920fc87b2bp+943},
                 false}),
    [](const testing::TestParamInfo<HardCase>& info) { return info.param.name; });

TEST(FindAllPolynomialRoots, TheRootsOfMinus1e300AreItsCubeRoots) {
  const Roots all = Solve(FindAllPolynomialRoots, {1.0, 0.0, 0.0, 1e300});
  ASSERT_EQ(all.result, 3);
  std::vector<std::complex<double>> found;
  for (int j = 0; j < 3; ++j) found.emplace_back(all.re[j], all.im[j]);
  for (int k = 0; k < 3; ++k) {
    const std::complex<double> expected = std::polar(1e100, (2 * k + 1) * std::numbers::pi / 3);
    const auto nearest = std::min_element(found.begin(), found.end(), [&](auto a, auto b) {
      return std::abs(a - expected) < std::abs(b - expected);
    });
    EXPECT_LE(std::abs(*nearest - expected), 1e-13 * 1e100) << "root " << k;
  }
}

// s = -(1e300 + s² + s) / 1.1e-16 ≈ -9e315 is beyond the largest double: no try can give
// it, and the count says so.
TEST(FindAllPolynomialRoots, ARootBeyondTheDoublesIsMissing) {
  const Roots all = Solve(FindAllPolynomialRoots, {0x1p-53, 1e300, 1.0, 1.0});
  EXPECT_GE(all.result, 0);
  EXPECT_LT(all.result, 3);
}

// The same polynomial times s³: its roots are 0 three times, a pair near ±1.4e-150j and the
// one beyond the doubles. A point near the origin makes every term with a factor s³
// underflow; the check must still see that such a point is no root of the factor left.
TEST(FindAllPolynomialRoots, PointsNearTheOriginAreNoRootsOfAPolynomialWithoutConstantTerm) {
  const std::vector<double> p = {0x1p-53, 2e300, 3.0, 4.0, 0.0, 0.0, 0.0};
  const Roots all = Solve(FindAllPolynomialRoots, p);
  EXPECT_GE(all.result, 0);
  EXPECT_LT(all.result, 6);
  // The factor's own roots where the iteration can give them all.
  const std::vector<double> q = {2e300, 3.0, 4.0, 0.0, 0.0};
  const Roots pair = Solve(FindAllPolynomialRoots, q);
  ASSERT_EQ(pair.result, 4);
  EXPECT_LE(WorstBackwardError(q, pair), 1e-12);
  EXPECT_NEAR(std::fabs(pair.im[2]), std::sqrt(2e-300), 1e-6 * std::sqrt(2e-300));
}

// The check of the roots neither overflows nor raises the overflow flag, which a response
// command would report as a floating-point fault: a root of 1e200, whose square no double
// holds, and coefficients near the largest double, whose sum none holds.
TEST(FindAllPolynomialRoots, CheckingLargeRootsRaisesNoOverflowFlag) {
  for (const std::vector<double>& p :
       {std::vector<double>{1.0, -1e200}, std::vector<double>{1.0, 0.0, -0x1p1020},
        std::vector<double>{0x1p1020, 0x1p1020, -0x1p1020}}) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const Roots all = Solve(FindAllPolynomialRoots, p);
    EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW)) << p.size() - 1 << " roots";
    EXPECT_EQ(all.result, static_cast<int>(p.size()) - 1);
    EXPECT_LE(WorstBackwardError(p, all), 1e-12);
  }
}

TEST(FindAllPolynomialRoots, LeadingZeroToldAndPureMonomialsRootsAllFound) {
  const Roots leadingZero = Solve(FindAllPolynomialRoots, {0.0, 1.0, 2.0});
  EXPECT_TRUE(leadingZero.zeroLeadingCoefficient);
  EXPECT_EQ(leadingZero.re, std::vector<double>(2, kUntouched));
  const Roots monomial = Solve(FindAllPolynomialRoots, {3.0, 0.0, 0.0});
  EXPECT_FALSE(monomial.zeroLeadingCoefficient);
  EXPECT_EQ(monomial.result, 2);
  EXPECT_EQ(monomial.re, std::vector<double>(2, 0.0));
  EXPECT_EQ(monomial.im, std::vector<double>(2, 0.0));
}

}  // namespace
}  // namespace vireo
