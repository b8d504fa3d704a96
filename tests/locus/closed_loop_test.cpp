#include "locus/closed_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/polynomials.h"

namespace vireo {
namespace {

using test_support::Poly;

// (s + 2) over s² + 3s + 1 at K = 2: b = 2(s + 2), a = s² + 5s + 5.
TEST(ClosedLoop, PadsTheNumeratorAndAddsTheGainTimesItToTheDenominator) {
  const ClosedLoop loop = BuildClosedLoop(Poly({1, 2}), Poly({1, 3, 1}), 2.0);
  EXPECT_EQ(loop.order, 2);
  EXPECT_EQ(std::vector<double>(loop.paddedNumerator.begin(), loop.paddedNumerator.begin() + 3),
            (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(std::vector<double>(loop.b.begin(), loop.b.begin() + 3),
            (std::vector<double>{0, 2, 4}));
  EXPECT_EQ(std::vector<double>(loop.a.begin(), loop.a.begin() + 3),
            (std::vector<double>{1, 5, 5}));
}

// Predicted poles polished and checked: near predictions give the exact roots (worked by hand:
// s² + 4s + 3 = (s + 1)(s + 3); s² + 4s + 8 has -2 ± 2i; ((s+1)²+1)((s+3)²+1) - 4 - 0.0016 is
// w⁴ - 0.0016 in w = s + 2, so s = -2 ± 0.2 and -2 ± 0.2i, next to its four-way break
// point), while predictions that polish onto one root twice, or onto no root, are refused.
TEST(ClosedLoop, PolishesPredictedPolesOnlyIntoTheWholeRootSet) {
  struct Case {
    std::string what;
    Polynomial denominator;
    double gain;
    std::vector<double> re;  // the predictions, in the root finder's layout
    std::vector<double> im;
    bool accepted;
    std::vector<double> exactRe;  // the roots, slot for slot, where accepted
    std::vector<double> exactIm;
  };
  const Polynomial twoPoles = Poly({1, 4, 0});
  const Polynomial fourPoles = Poly({1, 8, 24, 32, 20});  // ((s+1)²+1)((s+3)²+1)
  const Case cases[] = {
      {"real, near", twoPoles, 3.0, {-1.1, -2.8}, {0, 0}, true, {-1, -3}, {0, 0}},
      {"complex, near", twoPoles, 8.0, {-2.1, -2.1}, {1.9, -1.9}, true, {-2, -2}, {2, -2}},
      {"four-way, near",
       fourPoles,
       -4.0016,
       {-1.79, -2.21, -2.02, -2.02},
       {0, 0, 0.21, -0.21},
       true,
       {-1.8, -2.2, -2, -2},
       {0, 0, 0.2, -0.2}},
      {"both on one root", twoPoles, 3.0, {-1.01, -0.99}, {0, 0}, false, {}, {}},
      {"a pair on one real root", twoPoles, 3.0, {-1.0, -1.0}, {0.01, -0.01}, false, {}, {}},
      {"far from every root", twoPoles, 8.0, {40.0, 41.0}, {0, 0}, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ClosedLoop loop = BuildClosedLoop(Poly({1}), c.denominator, c.gain);
    std::vector<double> re = c.re;
    std::vector<double> im = c.im;
    const bool accepted = PolishPredictedClosedLoopRoots(loop, c.denominator, re.data(), im.data());
    EXPECT_EQ(accepted, c.accepted);
    if (!accepted || !c.accepted) continue;
    for (std::size_t j = 0; j < re.size(); ++j) {
      EXPECT_NEAR(re[j], c.exactRe[j], 1e-13);
      EXPECT_NEAR(im[j], c.exactIm[j], 1e-13);
    }
  }
}

}  // namespace
}  // namespace vireo
