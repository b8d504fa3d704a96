#include "exact/root_location.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "exact/root_inclusion.h"
#include "support/polynomials.h"

namespace vireo {
namespace {

using test_support::Poly;

struct LoopCase {
  std::string name;
  Polynomial n, d;
  double gain;
  LoopStability expected;
};

void PrintTo(const LoopCase& c, std::ostream* os) {
  *os << c.name;
}

class ClassifyClosedLoopTable : public testing::TestWithParam<LoopCase> {};

TEST_P(ClassifyClosedLoopTable, DecidesExactly) {
  const LoopCase& c = GetParam();
  EXPECT_EQ(ClassifyClosedLoop(c.n, c.d, c.gain), c.expected);
}

// Routh-Hurwitz by hand for s³ + 3s² + 2s + K: stable for 0 < K < 6, poles ±j√2 and -3 at 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyClosedLoopTable,
    testing::Values(
        LoopCase{"ThirdOrderInside", Poly({1}), Poly({1, 3, 2, 0}), 5.999999999999999,
                 LoopStability::Stable},
        LoopCase{"ThirdOrderAtTheUltimateGain", Poly({1}), Poly({1, 3, 2, 0}), 6.0,
                 LoopStability::Marginal},
        LoopCase{"ThirdOrderJustAbove", Poly({1}), Poly({1, 3, 2, 0}), 6.000000000000001,
                 LoopStability::Unstable},
        LoopCase{"PoleAtTheOrigin", Poly({1}), Poly({1, 3, 2, 0}), 0.0, LoopStability::Marginal},
        // 1/(s² + 1) at K = 3: ±2j, an undamped pair.
        LoopCase{"UndampedPair", Poly({1}), Poly({1, 0, 1}), 3.0, LoopStability::Marginal},
        // 1/(s² + 1)² at K = 0: a double pair on the axis grows like t·sin t.
        LoopCase{"DoublePairOnTheAxis", Poly({1}), Poly({1, 0, 2, 0, 1}), 0.0,
                 LoopStability::Unstable},
        LoopCase{"NegativeGain", Poly({1}), Poly({1, 3, 2}), -3.0, LoopStability::Unstable},
        LoopCase{"NegativeGainAtTheBound", Poly({1}), Poly({1, 3, 2}), -2.0,
                 LoopStability::Marginal},
        LoopCase{"NegativeGainStable", Poly({1}), Poly({1, 3, 2}), -1.5, LoopStability::Stable},
        // Equal orders, (s + 3)/(s + 2) at K = -1: the pole has gone to infinity.
        LoopCase{"PoleAtInfinity", Poly({1, 3}), Poly({1, 2}), -1.0, LoopStability::Unstable},
        // A pair 1e-9 left of the axis is stable.
        LoopCase{"BarelyDamped", Poly({1}), Poly({1, 2e-9, 1}), 0.0, LoopStability::Stable}),
    [](const testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

// Order 20 multiplied out from its roots: a pair 0.001 left of the axis and eighteen more,
// some a few tenths apart, with coefficients up to 4e14 (the coefficients rounded, the roots
// moved far less than their distances). Disjoint discs cannot separate the roots near -9;
// the parts of the union of the Weierstrass discs still hold as many roots as they have
// discs, and every root is counted on its side; mirrored, on the other side.
TEST(WeierstrassDiscs, EachPartHoldsAsManyRootsAsDiscs) {
  using Cx = std::complex<double>;
  const std::vector<Cx> stable{
      {-0.001, 1},           {-0.001, -1},         {-1.52598, 0},        {-9.64272, 0},
      {-1.36737, 6.55055},   {-1.36737, -6.55055}, {-6.42565, 0},        {-9.29748, 0.784518},
      {-9.29748, -0.784518}, {-1.60459, 1.69846},  {-1.60459, -1.69846}, {-0.670242, 0},
      {-8.50073, 1.08347},   {-8.50073, -1.08347}, {-7.40858, 0},        {-4.81412, 9.35164},
      {-4.81412, -9.35164},  {-9.90409, 0},        {-4.9084, 0},         {-8.91752, 0}};
  for (const double side : {1.0, -1.0}) {
    SCOPED_TRACE(side);
    std::vector<Cx> roots;
    for (const Cx& r : stable) roots.emplace_back(side * r.real(), r.imag());
    std::vector<std::complex<long double>> product{1.0L};
    for (const Cx& r : roots) {
      std::vector<std::complex<long double>> next(product.size() + 1, 0.0L);
      for (std::size_t i = 0; i < product.size(); ++i) {
        next[i] += product[i];
        next[i + 1] -= product[i] * std::complex<long double>(r);
      }
      product = next;
    }
    std::vector<double> p;
    for (const auto& c : product) p.push_back(static_cast<double>(c.real()));
    const auto guesses = RootFinderGuesses(p);
    ASSERT_TRUE(guesses);
    EXPECT_FALSE(IsolatingDiscs(p, *guesses));
    const auto discs = WeierstrassDiscs(p, *guesses);
    ASSERT_TRUE(discs);
    const std::size_t n = discs->size();
    // The parts: discs joined where they meet.
    std::vector<int> part(n, -1);
    int parts = 0;
    for (std::size_t seed = 0; seed < n; ++seed) {
      if (part[seed] >= 0) continue;
      std::vector<std::size_t> open{seed};
      part[seed] = parts;
      while (!open.empty()) {
        const std::size_t i = open.back();
        open.pop_back();
        for (std::size_t j = 0; j < n; ++j) {
          if (part[j] < 0 && std::abs((*discs)[i].centre - (*discs)[j].centre) <=
                                 (*discs)[i].radius + (*discs)[j].radius) {
            part[j] = parts;
            open.push_back(j);
          }
        }
      }
      ++parts;
    }
    std::vector<int> discCount(static_cast<std::size_t>(parts), 0);
    std::vector<int> rootCount(static_cast<std::size_t>(parts), 0);
    for (std::size_t i = 0; i < n; ++i) ++discCount[static_cast<std::size_t>(part[i])];
    for (const Cx& r : roots) {
      int holder = -1;
      for (std::size_t i = 0; i < n; ++i) {
        if (std::abs(r - (*discs)[i].centre) <= (*discs)[i].radius + 1e-9) holder = part[i];
      }
      ASSERT_GE(holder, 0) << r;
      ++rootCount[static_cast<std::size_t>(holder)];
    }
    EXPECT_EQ(rootCount, discCount);
    // The discs say something: the pair apart from the rest.
    EXPECT_GE(parts, 3);

    const RootLocation location = LocateRoots(ExactPolynomial(std::span<const double>(p)));
    EXPECT_EQ(location.left, side > 0 ? 20 : 0);
    EXPECT_EQ(location.right, side > 0 ? 0 : 20);
    EXPECT_EQ(location.onAxis, 0);
  }
}

}  // namespace
}  // namespace vireo
