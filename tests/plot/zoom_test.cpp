#include "plot/zoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vireo {
namespace {

// The plot window of the 574 x 422 picture with the default function's extents.
PlotWindow DefaultWindow() {
  LocusExtents extents{-20.0, 0.0, -8.0, 8.0};
  return FitPlotWindow(extents, 574, 422);
}

struct BandCase {
  std::string name;
  PixelPoint corner;  // the anchor is always (200, 200)
  PixelRect band;
};

class ConstrainZoomBandTest : public testing::TestWithParam<BandCase> {};

// The aspect of the 574 x 422 plot area: 500 / 395, so a travel of 40 rows gives 50 columns.
TEST_P(ConstrainZoomBandTest, KeepsTheAnchorTheHeightAndThePlotAspect) {
  const PlotWindow window = DefaultWindow();
  const double aspect = ZoomAspect(window);
  EXPECT_DOUBLE_EQ(aspect, 500.0 / 395.0);
  EXPECT_EQ(ConstrainZoomBand({200, 200}, GetParam().corner, aspect), GetParam().band);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ConstrainZoomBandTest,
    testing::Values(BandCase{"RightAndUp", {230, 160}, {200, 160, 250, 200}},
                    BandCase{"LeftAndUp", {150, 160}, {150, 160, 200, 200}},
                    BandCase{"LeftAndDown", {190, 240}, {150, 200, 200, 240}},
                    BandCase{"RightAndDown", {400, 240}, {200, 200, 250, 240}},
                    BandCase{"HorizontalOnly", {120, 200}, {120, 200, 200, 200}},
                    BandCase{"VerticalOnly", {200, 150}, {200, 150, 200, 200}},
                    BandCase{"NoMovement", {200, 200}, {200, 200, 200, 200}}),
    [](const testing::TestParamInfo<BandCase>& info) { return info.param.name; });

// 395 rows of plot area: an 8-row band magnifies 49.375 times, a 7-row one asks for more
// than the limit.
TEST(ZoomFactorFor, IsThePlotHeightOverTheBandHeight) {
  const PlotWindow window = DefaultWindow();
  EXPECT_DOUBLE_EQ(ZoomFactorFor(window, 1.0, {10, 100, 20, 108}), 49.375);
  EXPECT_LE(ZoomFactorFor(window, 1.0, {10, 100, 20, 108}), MaxZoomFactor);
  EXPECT_GT(ZoomFactorFor(window, 1.0, {10, 100, 19, 107}), MaxZoomFactor);
}

TEST(BandHoldsLocusData, CountsRootsPolesAndZerosStrictlyInside) {
  const PlotWindow window = DefaultWindow();
  LocusStore store;
  store.rootCount = 1;
  store.roots[0] = {-10.0, 5.0};
  store.roots[1] = {-1.0, 1.0};  // beyond rootCount: never looked at
  const PixelPoint root = PixelOf(window, {}, {-1.0, 1.0});
  const PixelRect band{root.x - 4, root.y - 4, root.x + 4, root.y + 4};
  const ZoomWindow world = BandInWorld(window, band);

  EXPECT_FALSE(BandHoldsLocusData(world, store, {}, {}));
  const std::vector<Complex> pole{{-1.0, 1.0}};
  EXPECT_TRUE(BandHoldsLocusData(world, store, pole, {}));
  EXPECT_TRUE(BandHoldsLocusData(world, store, {}, pole));
  store.rootCount = 2;
  EXPECT_TRUE(BandHoldsLocusData(world, store, {}, {}));

  // On the band's edge is not inside.
  const ZoomWindow edge{1.0, 0.0, -1.0, 0.0};
  const std::vector<Complex> onEdge{{-1.0, 0.5}, {-0.5, 1.0}};
  EXPECT_FALSE(BandHoldsLocusData(edge, LocusStore{}, onEdge, {}));
}

// A point in the band lands inside the magnified plot area, near the band's corner
// scaled by the factor.
TEST(ZoomPlotWindow, MagnifiesTheBandToFillThePlot) {
  const PlotWindow window = DefaultWindow();
  const PixelRect band{300, 150, 380, 213};
  const double factor = ZoomFactorFor(window, 1.0, band);
  const ZoomedPlot zoomed = ZoomPlotWindow(window, band, factor);
  EXPECT_DOUBLE_EQ(zoomed.window.scale, window.scale * factor);
  EXPECT_EQ(zoomed.zoom.factor, factor);

  const Complex corner = PointAtPixel(window, band.left + 1, band.top + 1);
  const Complex far = PointAtPixel(window, band.right - 1, band.bottom - 1);
  const PixelPoint a = PixelOf(zoomed.window, zoomed.zoom, corner);
  const PixelPoint b = PixelOf(zoomed.window, zoomed.zoom, far);
  // Vertically the band's top lands near row 2·factor and its bottom near the plot's
  // bottom; horizontally the span grows by the same factor (the column where it starts
  // depends on where the imaginary axis is placed again).
  const PixelRect area = PlotArea(574, 422);
  EXPECT_NEAR(a.y, 2 * factor, factor + 1);
  EXPECT_NEAR(b.y, area.bottom, factor + 1);
  EXPECT_NEAR(b.y - a.y, (band.bottom - band.top - 2) * factor, factor + 1);
  EXPECT_NEAR(b.x - a.x, (band.right - band.left - 2) * factor, factor + 1);
  EXPECT_DOUBLE_EQ(zoomed.window.ZoomMaxRe, (band.right - window.axisX) / window.scale);
}

}  // namespace
}  // namespace vireo
