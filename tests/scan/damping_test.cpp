#include "scan/damping.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vireo
