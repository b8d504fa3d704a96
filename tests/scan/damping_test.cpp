#include "scan/damping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "plot/plot_window.h"
#include "scan/drawing/marked_drawing.h"

namespace vireo {
namespace {

struct DampingCase {
  const char* name;
  std::vector<Complex> poles;
  std::optional<int> chosen;
};

void PrintTo(const DampingCase& c, std::ostream* os) {
  *os << c.name;
}

class ChooseDampingPoleTest : public ::testing::TestWithParam<DampingCase> {};

TEST_P(ChooseDampingPoleTest, PicksTheRightmostUpperPoleOnlyWhenNothingLiesRightOfIt) {
  EXPECT_EQ(ChooseDampingPole(GetParam().poles), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseDampingPoleTest,
    ::testing::Values(
        DampingCase{"SinglePair", {{-1, 1}, {-1, -1}}, 0},
        DampingCase{"LowerHalfFirst", {{-1, -1}, {-1, 1}}, 1},
        DampingCase{"RightmostOfTwoPairs", {{-3, 2}, {-3, -2}, {-1, 1}, {-1, -1}}, 2},
        DampingCase{"FirstOfEqualRealParts", {{-1, 1}, {-1, 2}, {-1, -1}, {-1, -2}}, 0},
        DampingCase{"RealPoleNearerTheAxis", {{-2, 1}, {-2, -1}, {-0.5, 0}}, std::nullopt},
        DampingCase{"RealPoleLevelWithThePair", {{-2, 1}, {-2, -1}, {-2, 0}}, 0},
        DampingCase{"PoleInTheRightHalfPlane", {{-1, 1}, {-1, -1}, {0.5, 0}}, std::nullopt},
        DampingCase{"PairInTheRightHalfPlane", {{1, 1}, {1, -1}}, std::nullopt},
        DampingCase{"OnlyRealPoles", {{-1, 0}, {-2, 0}}, std::nullopt},
        DampingCase{"PairOnTheImaginaryAxis", {{0, 1}, {0, -1}, {-3, 0}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DampingFactorTest, CosineOfTheAngleFromTheNegativeRealAxis) {
  EXPECT_NEAR(DampingFactor({-1, 1}), 0.70710678, 1e-8);
  EXPECT_NEAR(DampingFactor({-1, std::sqrt(3.0)}), 0.5, 1e-12);
  EXPECT_EQ(DampingFactor({0, 1}), 0.0);
  EXPECT_EQ(DampingFactor({-0.0, 1}), 0.0);
}

TEST(MarkedSquareTest, CoversTenColumnsAndElevenRowsInsideThePlotArea) {
  Canvas canvas(574, 422);
  DrawMarkedSquare(canvas, 100, 100, colors::Fuchsia, true);
  for (int y = 90; y <= 110; ++y) {
    for (int x = 90; x <= 110; ++x) {
      const bool inside = x >= 95 && x <= 104 && y >= 95 && y <= 105;
      EXPECT_EQ(canvas.Pixel(x, y), inside ? colors::Fuchsia : colors::White) << x << "," << y;
    }
  }
}

TEST(MarkedSquareTest, IsBlackInTheBlackSchemeAndClippedToThePlotArea) {
  Canvas canvas(574, 422);
  DrawMarkedSquare(canvas, 8, 200, colors::Fuchsia, false);
  EXPECT_EQ(canvas.Pixel(7, 200), colors::Black);
  EXPECT_EQ(canvas.Pixel(6, 200), colors::White);  // left of the plot area
  EXPECT_EQ(canvas.Pixel(3, 200), colors::White);
}

TEST(DampingLineTest, RunsFromThePoleToTheOriginInBlack) {
  Canvas canvas(574, 422);
  PlotWindow plot;
  plot.axisX = 300;
  plot.axisY = 200;
  const double factor = DrawDampingLine(canvas, plot, ZoomState{}, 250, 150, {-1, 1});
  EXPECT_NEAR(factor, 0.70711, 1e-5);
  EXPECT_EQ(canvas.Pixel(250, 150), colors::Black);
  EXPECT_EQ(canvas.Pixel(275, 175), colors::Black);
  EXPECT_EQ(canvas.Pixel(300, 200), colors::White);  // the end point is left out
}

// The line on a zoomed picture: the pole's pixel and the origin's, each moved up and left by
// the zoom's offsets, joined and clipped to the plot area (7, 7) - (507, 402) of a 574 × 422
// picture. The ends are worked by hand in each row; the pixels between them are checked
// against the straight segment.
struct ZoomedLineCase {
  const char* name;
  PixelPoint pole;    // the pole's pixel on the unzoomed mapping of the zoomed window
  PixelPoint origin;  // the window's axisX, axisY
  ZoomState zoom;
  PixelPoint from;  // the pole's pixel on the picture
  PixelPoint to;    // the origin's
  Complex value;    // the pole, for its damping factor
  double factor;
};

void PrintTo(const ZoomedLineCase& c, std::ostream* os) {
  *os << c.name;
}

class DampingLineUnderZoom : public ::testing::TestWithParam<ZoomedLineCase> {};

TEST_P(DampingLineUnderZoom, JoinsTheMovedPoleAndOriginInsideThePlotArea) {
  const ZoomedLineCase& c = GetParam();
  Canvas canvas(574, 422);
  PlotWindow plot;
  plot.axisX = c.origin.x;
  plot.axisY = c.origin.y;
  EXPECT_NEAR(DrawDampingLine(canvas, plot, c.zoom, c.pole.x, c.pole.y, c.value), c.factor, 1e-12);

  const auto inside = [](int x, int y) { return x >= 7 && x < 507 && y >= 7 && y < 402; };
  // The segment's distance from a pixel, in pixels.
  const double dx = c.to.x - c.from.x;
  const double dy = c.to.y - c.from.y;
  const double length = std::hypot(dx, dy);
  const auto offLine = [&](int x, int y) {
    return std::fabs((x - c.from.x) * dy - (y - c.from.y) * dx) / length;
  };
  int black = 0;
  for (int y = 0; y < 422; ++y) {
    for (int x = 0; x < 574; ++x) {
      if (canvas.Pixel(x, y) != colors::Black) continue;
      ++black;
      EXPECT_TRUE(inside(x, y)) << x << "," << y << " is outside the plot area";
      EXPECT_LT(offLine(x, y), 1.0) << x << "," << y << " is off the line";
      const double along = ((x - c.from.x) * dx + (y - c.from.y) * dy) / (length * length);
      EXPECT_TRUE(along > -1e-9 && along < 1.0) << x << "," << y << " is beyond its ends";
    }
  }
  if (inside(c.from.x, c.from.y)) EXPECT_EQ(canvas.Pixel(c.from.x, c.from.y), colors::Black);
  // One pixel for each step along the longer direction that lies inside the plot area
  // (the end point is left out), give or take the one the clip cuts through.
  const bool wide = std::fabs(dx) >= std::fabs(dy);
  const int steps = static_cast<int>(wide ? std::fabs(dx) : std::fabs(dy));
  int expected = 0;
  for (int i = 0; i < steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    if (inside(static_cast<int>(std::lround(c.from.x + t * dx)),
               static_cast<int>(std::lround(c.from.y + t * dy)))) {
      ++expected;
    }
  }
  EXPECT_NEAR(black, expected, 1);
  EXPECT_GT(black, 0);
}

const double Root3 = std::sqrt(3.0);

INSTANTIATE_TEST_SUITE_P(
    Cases, DampingLineUnderZoom,
    ::testing::Values(
        // Offsets 150 and 40: (420, 80) → (270, 40), (300, 200) → (150, 160); a diagonal.
        ZoomedLineCase{"Diagonal",
                       {420, 80},
                       {300, 200},
                       {3.0, 150, 40},
                       {270, 40},
                       {150, 160},
                       {-1, 1},
                       std::sqrt(0.5)},
        // Unequal offsets 250 and 10: (600, 120) → (350, 110), (300, 200) → (50, 190).
        ZoomedLineCase{"UnequalOffsets",
                       {600, 120},
                       {300, 200},
                       {5.0, 250, 10},
                       {350, 110},
                       {50, 190},
                       {-1, Root3},
                       0.5},
        // Steeper than a diagonal: (330, 60) → (300, 30) with offsets 30 and 30, the origin
        // (310, 390) → (280, 360).
        ZoomedLineCase{"Steep",
                       {330, 60},
                       {310, 390},
                       {2.0, 30, 30},
                       {300, 30},
                       {280, 360},
                       {-Root3, 1},
                       Root3 / 2},
        // The origin leaves the plot area: (450, 280) and (300, 200) moved by (380, 250) are
        // (70, 30) and (-80, -50); the line is cut at the area's top, near column 27.
        ZoomedLineCase{"OriginOutsideThePlotArea",
                       {450, 280},
                       {300, 200},
                       {10.0, 380, 250},
                       {70, 30},
                       {-80, -50},
                       {-0.6, 0.8},
                       0.6},
        // The pole leaves it on the right: (900, 100) and (600, 300) moved by (200, 0) are
        // (700, 100) and (400, 300), the part right of column 506 cut off.
        ZoomedLineCase{"PoleOutsideThePlotArea",
                       {900, 100},
                       {600, 300},
                       {4.0, 200, 0},
                       {700, 100},
                       {400, 300},
                       {-0.8, 0.6},
                       0.8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vireo
