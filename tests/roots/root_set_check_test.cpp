// RootSetRebuildsPolynomial: the roots as a whole must rebuild the polynomial within the
// rounding. The doubles nearest the exact roots pass (on the polynomial in double and in
// long double); sets that hold the faults of a root finder on crowded roots (two roots on
// one, a pair taken for two real roots, one root off by a little) do not.

#include "roots/root_set_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "support/crowded_polynomials.h"

namespace vireo {
namespace {

using test_support::CrowdedPolynomial;
using test_support::CrowdedPolynomials;

struct RootSet {
  std::vector<double> re;
  std::vector<double> im;
};

RootSet SetOf(const std::vector<std::complex<double>>& roots) {
  RootSet set;
  for (const auto& r : roots) {
    set.re.push_back(r.real());
    set.im.push_back(r.imag());
  }
  return set;
}

bool Passes(const CrowdedPolynomial& p, const RootSet& set) {
  const int n = static_cast<int>(p.coefficients.size()) - 1;
  const bool inDouble =
      RootSetRebuildsPolynomial(p.coefficients.data(), n, set.re.data(), set.im.data());
  const std::vector<long double> wide(p.coefficients.begin(), p.coefficients.end());
  const bool inLongDouble = RootSetRebuildsPolynomial(wide.data(), n, set.re.data(), set.im.data());
  EXPECT_EQ(inDouble, inLongDouble) << "the two forms of the coefficients disagree";
  return inDouble;
}

// The slots of the real roots and of the first members of the pairs.
std::vector<int> Heads(const RootSet& set) {
  std::vector<int> heads;
  for (int j = 0; j < static_cast<int>(set.re.size()); ++j) {
    heads.push_back(j);
    if (set.im[j] != 0.0) ++j;
  }
  return heads;
}

double Distance(const RootSet& set, int i, int j) {
  return std::abs(std::complex<double>(set.re[i], set.im[i]) -
                  std::complex<double>(set.re[j], set.im[j]));
}

}  // namespace

namespace test_support {
void PrintTo(const CrowdedPolynomial& p, std::ostream* os) {
  *os << p.name;
}
}  // namespace test_support

namespace {

class CrowdedRoots : public testing::TestWithParam<CrowdedPolynomial> {};

TEST_P(CrowdedRoots, TheNearestDoublesOfTheExactRootsPass) {
  EXPECT_TRUE(Passes(GetParam(), SetOf(GetParam().roots)));
}

// Every root one unit in the last place off, away from the origin: still the rounding.
TEST_P(CrowdedRoots, RootsOneUnitOffPass) {
  RootSet set = SetOf(GetParam().roots);
  for (double& x : set.re) x = std::nextafter(x, 2.0 * x);
  for (double& y : set.im) y = std::nextafter(y, 2.0 * y);
  EXPECT_TRUE(Passes(GetParam(), set));
}

// The fault of the published iteration on a cluster: one root (or pair) put on its nearest
// neighbour, so that a root of the polynomial is left out; every residual stays small.
TEST_P(CrowdedRoots, TwoRootsOnOneFail) {
  const RootSet right = SetOf(GetParam().roots);
  const std::vector<int> heads = Heads(right);
  int from = -1, onto = -1;
  for (int i : heads) {
    for (int j : heads) {
      const bool sameKind = (right.im[i] == 0.0) == (right.im[j] == 0.0);
      if (i == j || !sameKind || Distance(right, i, j) == 0.0) continue;
      if (from < 0 || Distance(right, i, j) < Distance(right, from, onto)) {
        from = i;
        onto = j;
      }
    }
  }
  // (Where every root of a kind is one multiple root, there is no other to put it on.)
  if (from < 0) GTEST_SKIP() << "no two distinct roots of one kind";
  RootSet wrong = right;
  wrong.re[from] = right.re[onto];
  wrong.im[from] = right.im[onto];
  if (right.im[from] != 0.0) {
    wrong.re[from + 1] = right.re[onto + 1];
    wrong.im[from + 1] = right.im[onto + 1];
  }
  EXPECT_FALSE(Passes(GetParam(), wrong)) << "root " << from << " put on root " << onto << ", "
                                          << Distance(right, from, onto) << " away";
}

// A pair x ± jy taken for the two real roots x ± y, as the sweep listed -4.383 and -4.438
// for -4.424 ± 0.077j; and a lone root moved by 1e-9 of its size.
TEST_P(CrowdedRoots, APairTakenForRealRootsOrOneRootOffByALittleFail) {
  const RootSet right = SetOf(GetParam().roots);
  int tried = 0;
  for (int j : Heads(right)) {
    const double x = right.re[j];
    const double y = right.im[j];
    if (y != 0.0 && std::fabs(y) > 1e-6 * std::abs(std::complex<double>(x, y))) {
      RootSet wrong = right;
      wrong.re[j] = x - std::fabs(y);
      wrong.re[j + 1] = x + std::fabs(y);
      wrong.im[j] = wrong.im[j + 1] = 0.0;
      EXPECT_FALSE(Passes(GetParam(), wrong)) << "pair " << j << " split";
      ++tried;
    }
    if (x != 0.0 || y != 0.0) {
      RootSet wrong = right;
      wrong.re[j] = x * (1.0 + 1e-9);
      if (y != 0.0) wrong.re[j + 1] = wrong.re[j];
      EXPECT_FALSE(Passes(GetParam(), wrong)) << "root " << j << " moved";
      ++tried;
    }
  }
  EXPECT_GT(tried, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CrowdedRoots, testing::ValuesIn(CrowdedPolynomials()),
                         [](const testing::TestParamInfo<CrowdedPolynomial>& info) {
                           return "Row" + std::to_string(info.index);
                         });

// A complex root without its conjugate in the next slot is no real polynomial's root set,
// and a root that is not finite is no root.
TEST(RootSetRebuildsPolynomial, AsksForARealPolynomialsSet) {
  const std::vector<double> p = {1.0, 2.0, 2.0};  // roots -1 ± j
  const std::vector<double> re = {-1.0, -1.0};
  EXPECT_TRUE(RootSetRebuildsPolynomial(p.data(), 2, re.data(), std::vector{1.0, -1.0}.data()));
  EXPECT_FALSE(RootSetRebuildsPolynomial(p.data(), 2, re.data(), std::vector{1.0, 1.0}.data()));
  EXPECT_FALSE(RootSetRebuildsPolynomial(p.data(), 2, std::vector<double>{-1.0, NAN}.data(),
                                         std::vector{0.0, 0.0}.data()));
}

}  // namespace
}  // namespace vireo
