#include "design/requirements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vireo {
namespace {

// The figures of the textbook second-order pair, worked from the step response
// 1 - e^(-ζωt)·(...): the overshoot is e^(-πζ/√(1 - ζ²)), so ζ = 0.5 overshoots by
// 100·e^(-π/√3) = 16.303 %; the envelope e^(-σt) reaches 2 % at t = ln(50)/σ.
TEST(Requirements, RulesOfThePlane) {
  EXPECT_NEAR(DampingRatioForOvershoot(100.0 * std::exp(-std::numbers::pi / std::sqrt(3.0))), 0.5,
              1e-14);
  EXPECT_NEAR(DampingRatioForOvershoot(10.0), 0.59115503379, 1e-10);
  EXPECT_NEAR(DecayRateForSettling(4.0, 2.0), std::log(50.0) / 4.0, 1e-15);
  EXPECT_NEAR(DecayRateForSettling(8.0, 5.0), std::log(20.0) / 8.0, 1e-15);
}

TEST(Requirements, RegionTakesTheStricterDamping) {
  Requirements r;
  EXPECT_FALSE(r.Any());
  r.maxOvershootPercent = 10.0;  // ζ >= 0.591
  r.minDampingRatio = 0.4;
  EXPECT_NEAR(*RegionOf(r).minZeta, 0.59115503379, 1e-10);
  r.minDampingRatio = 0.7;
  EXPECT_EQ(*RegionOf(r).minZeta, 0.7);
  EXPECT_FALSE(RegionOf(r).minDecay);
}

TEST(Requirements, EachPoleIsJudgedByEveryRequirementSet) {
  Requirements r;
  r.maxOvershootPercent = 100.0 * std::exp(-std::numbers::pi / std::sqrt(3.0));  // ζ >= 0.5
  r.maxSettlingSeconds = std::log(50.0) / 0.99;                                  // Re s <= -0.99
  r.minNaturalFrequency = 1.99;
  using K = RequirementKind;
  // Just inside the ζ = 0.5 ray at -1 ± j√3, left of the line and outside the circle.
  EXPECT_TRUE(RequirementsFailedBy(r, {-1.0, std::sqrt(3.0) - 1e-9}).empty());
  EXPECT_EQ(RequirementsFailedBy(r, {-1.0, std::sqrt(3.0) + 1e-9}), std::vector<K>{K::Overshoot});
  EXPECT_EQ(RequirementsFailedBy(r, {-0.5, 0.0}),
            (std::vector<K>{K::SettlingTime, K::NaturalFrequency}));
  EXPECT_EQ(RequirementsFailedBy(r, {0.5, 3.0}), (std::vector<K>{K::Overshoot, K::SettlingTime}));
  EXPECT_EQ(RequirementsFailedBy(r, {-3.0, 0.0}), std::vector<K>{});
  // On a boundary is within it: -3 ± 4j has ζ = 0.6 and |s| = 5 exactly.
  Requirements onBoundary;
  onBoundary.minDampingRatio = 0.6;
  onBoundary.minNaturalFrequency = 5.0;
  EXPECT_EQ(RequirementsFailedBy(onBoundary, {-3.0, 4.0}), std::vector<K>{});
  EXPECT_EQ(RequirementsFailedBy(onBoundary, {0.0, 0.0}), std::vector<K>{K::NaturalFrequency});
}

}  // namespace
}  // namespace vireo
