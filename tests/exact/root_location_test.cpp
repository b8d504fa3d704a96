#include "exact/root_location.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace vireo
