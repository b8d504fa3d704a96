#include "exact/real_roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace vireo {
namespace {

ExactPolynomial P(std::vector<double> highestFirst) {
  return ExactPolynomial(highestFirst);
}

// (s - a) for each a, multiplied out exactly.
ExactPolynomial WithRoots(const std::vector<double>& roots) {
  ExactPolynomial p = ExactPolynomial::Constant(1.0);
  for (double a : roots) p = p * P({1.0, -a});
  return p;
}

struct RootsCase {
  std::string name;
  ExactPolynomial p;
  std::vector<double> nearest;  // the doubles nearest the distinct real roots, ascending
  std::vector<int> multiplicities;
};

void PrintTo(const RootsCase& c, std::ostream* os) {
  *os << c.name;
}

class RealRootsOfTable : public testing::TestWithParam<RootsCase> {};

TEST_P(RealRootsOfTable, GivesEachDistinctRootOnceWithItsMultiplicity) {
  const RootsCase& c = GetParam();
  const std::vector<RealRoot> roots = RealRootsOf(c.p);
  ASSERT_EQ(roots.size(), c.nearest.size());
  for (std::size_t i = 0; i < roots.size(); ++i) {
    EXPECT_EQ(roots[i].Nearest(), c.nearest[i]) << i;
    EXPECT_EQ(roots[i].Multiplicity(), c.multiplicities[i]) << i;
  }
}

// The expected doubles come from closed forms: IEEE square roots and quotients are
// correctly rounded.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealRootsOfTable,
    testing::Values(
        RootsCase{"SimpleIrrational", P({1, 0, -2}), {-std::sqrt(2.0), std::sqrt(2.0)}, {1, 1}},
        RootsCase{"ThirdIsNoDouble", P({3, -1}), {1.0 / 3.0}, {1}},
        RootsCase{"ComplexPairOnly", P({1, 0, 1}), {}, {}},
        // A pair 1e-6 off the axis is no double root: s² + 2e-6·s + 1 + 1e-12... kept exact.
        RootsCase{"LightlyDampedPairIsNotReal", P({1, 2e-6, 1}), {}, {}},
        RootsCase{"DoubleRoot", WithRoots({-1, -1, 2}), {-1, 2}, {2, 1}},
        RootsCase{"TripleAtTheOriginAndSimple", WithRoots({0, 0, 0, -0.5}), {-0.5, 0}, {1, 3}},
        RootsCase{"QuadruplePoleAndSimple", WithRoots({-1, -1, -1, -1, -2}), {-2, -1}, {1, 4}},
        // Two roots 2^-40 apart: distinct, never merged into one.
        RootsCase{
            "CloseButDistinct", WithRoots({1.0, 1.0 + 0x1p-40}), {1.0, 1.0 + 0x1p-40}, {1, 1}},
        // Coefficients far beyond the doubles' range after the product: exact all the same.
        RootsCase{"HugeCoefficients", WithRoots({-1e200, -1e200, 3}), {-1e200, 3}, {2, 1}}),
    [](const testing::TestParamInfo<RootsCase>& info) { return info.param.name; });

// s³ - 3s² + 2s: the sign of q = s - 1 at each root (0, 1, 2) is decided exactly, 0 included.
TEST(RealRoot, SignOfAnExpressionAtARootIsExact) {
  const std::vector<RealRoot> roots = RealRootsOf(WithRoots({0, 1, 2}));
  ASSERT_EQ(roots.size(), 3u);
  const ExactPolynomial q = P({1, -1});
  EXPECT_EQ(roots[0].SignOf(q), -1);
  EXPECT_EQ(roots[1].SignOf(q), 0);
  EXPECT_EQ(roots[2].SignOf(q), 1);
  // At √2 the expression s² - 2 is exactly 0 although √2 is no double.
  const std::vector<RealRoot> sqrt2 = RealRootsOf(P({1, 0, -2}));
  EXPECT_EQ(sqrt2[1].SignOf(P({1, 0, -2}).Times(3.0)), 0);
  EXPECT_EQ(sqrt2[1].SignOf(P({1, -1.4142135623730951})), -1);  // √2 lies above its double
}

// At ω = √2 (a root of ω² - 2), 3ω² is exactly 6: its nearest double is 6, not 5.999….
TEST(RealRoot, NearestRatioIsTheDoubleNearestTheExactValue) {
  const std::vector<RealRoot> roots = RealRootsOf(P({1, 0, -2}));
  EXPECT_EQ(roots[1].NearestRatio(P({3, 0, 0}), P({1})), 6.0);
  EXPECT_EQ(roots[1].NearestRatio(P({1, 0}), P({2})), std::sqrt(2.0) / 2.0);
  // An exact zero of the numerator gives 0.
  EXPECT_EQ(roots[1].NearestRatio(P({1, 0, -2}), P({1, 1})), 0.0);
}

// p(jω) split by hand: 2s⁵ - 3s⁴ + 0.5s³ + 7s² - s + 1.25 gives Re = -3ω⁴ - 7ω² + 1.25 and
// Im = 2ω⁵ - 0.5ω³ - ω; the imaginary axis is also the ray of cosine 0.
TEST(SplitOnImaginaryAxis, IsTheRayOfCosineZero) {
  const ExactPolynomial p = P({2, -3, 0.5, 7, -1, 1.25});
  const PartsOnRay axis = SplitOnImaginaryAxis(p);
  EXPECT_TRUE(axis.real == P({-3, 0, -7, 0, 1.25}));
  EXPECT_TRUE(axis.imaginary == P({2, 0, -0.5, 0, -1, 0}));
  const PartsOnRay ray = SplitOnRay(p, 0.0);
  EXPECT_TRUE(ray.real == axis.real);
  EXPECT_TRUE(ray.imaginary == axis.imaginary);
}

}  // namespace
}  // namespace vireo
