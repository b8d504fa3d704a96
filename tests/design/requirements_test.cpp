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

TEST(Requirements, ThePlaneRegionHoldsThePolesThatMeetThemAll) {
  Requirements r;
  r.maxOvershootPercent = 100.0 * std::exp(-std::numbers::pi / std::sqrt(3.0));  // ζ >= 0.5
  r.maxSettlingSeconds = std::log(50.0) / 0.99;                                  // Re s <= -0.99
  r.minNaturalFrequency = 1.99;
  const PlaneRegion region = RegionOf(r);
  // Just inside the ζ = 0.5 ray at -1 ± j√3, left of the line and outside the circle.
  EXPECT_TRUE(RegionContains(region, {-1.0, std::sqrt(3.0) - 1e-9}));
  EXPECT_TRUE(RegionContains(region, {-1.0, -std::sqrt(3.0) + 1e-9}));
  EXPECT_FALSE(RegionContains(region, {-1.0, std::sqrt(3.0) + 1e-9}));  // the ray
  EXPECT_FALSE(RegionContains(region, {-0.98, 0.0}));                   // the line
  EXPECT_FALSE(RegionContains(region, {-1.98, 0.0}));                   // the circle
  EXPECT_FALSE(RegionContains(region, {0.5, 3.0}));
  EXPECT_TRUE(RegionContains(region, {-3.0, 0.0}));
  // On a boundary is within it: -3 ± 4j has ζ = 0.6 and |s| = 5 exactly.
  Requirements onBoundary;
  onBoundary.minDampingRatio = 0.6;
  onBoundary.minNaturalFrequency = 5.0;
  EXPECT_TRUE(RegionContains(RegionOf(onBoundary), {-3.0, 4.0}));
  EXPECT_FALSE(RegionContains(RegionOf(onBoundary), {0.0, 0.0}));  // inside the circle
  onBoundary.minNaturalFrequency.reset();
  EXPECT_TRUE(RegionContains(RegionOf(onBoundary), {0.0, 0.0}));  // the sector's apex
  EXPECT_TRUE(RegionContains(PlaneRegion{}, {5.0, 5.0}));         // no limits: the whole plane
}

}  // namespace
}  // namespace vireo
