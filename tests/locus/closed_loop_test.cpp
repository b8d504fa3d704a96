#include "locus/closed_loop.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vireo
