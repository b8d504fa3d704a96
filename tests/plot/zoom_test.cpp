#include "plot/zoom.h"

#include <gtest/gtest.h>

#include <ostream>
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

// Zooms worked by hand on the window of extents -10 … 0 by -5 … 5 in the 574 × 422
// picture: scale 0.98·390/10 = 38.22, xShift = trunc(507 - 389.2 - 7) = 110, axisX =
// trunc(382.2 + 7 + 110) = 499, axisY = 409 div 2 = 204. Every trunc below is toward zero.
struct HandZoom {
  std::string name;
  PixelPoint anchor;
  PixelPoint corner;
  PixelRect band;
  double factor;
  int axisY, offsetY, offsetX, bottom, right, xShift, axisX;
  double zoomMaxRe;
  Complex point;  // a point inside the band
  PixelPoint at;  // its pixel on the zoomed picture
};

void PrintTo(const HandZoom& c, std::ostream* os) {
  *os << c.name;
}

class ZoomByHand : public testing::TestWithParam<HandZoom> {};

TEST_P(ZoomByHand, LandsOnThePixel) {
  const HandZoom& c = GetParam();
  LocusExtents extents{-10.0, 0.0, -5.0, 5.0};
  const PlotWindow window = FitPlotWindow(extents, 574, 422);
  ASSERT_NEAR(window.scale, 38.22, 1e-12);
  ASSERT_EQ(window.xShift, 110);
  ASSERT_EQ(window.axisX, 499);
  ASSERT_EQ(window.axisY, 204);

  const PixelRect band = ConstrainZoomBand(c.anchor, c.corner, ZoomAspect(window));
  ASSERT_EQ(band, c.band);
  const double factor = ZoomFactorFor(window, 1.0, band);
  EXPECT_DOUBLE_EQ(factor, c.factor);
  const ZoomedPlot z = ZoomPlotWindow(window, band, factor);
  EXPECT_NEAR(z.window.scale, 38.22 * c.factor, 1e-9);
  EXPECT_EQ(z.window.axisY, c.axisY);
  EXPECT_EQ(z.zoom.offsetY, c.offsetY);
  EXPECT_EQ(z.zoom.offsetX, c.offsetX);
  EXPECT_EQ(z.window.bottom, c.bottom);
  EXPECT_EQ(z.window.right, c.right);
  EXPECT_EQ(z.window.xShift, c.xShift);
  EXPECT_EQ(z.window.axisX, c.axisX);
  EXPECT_NEAR(z.window.ZoomMaxRe, c.zoomMaxRe, 1e-12);
  EXPECT_EQ(PixelOf(z.window, z.zoom, c.point), c.at);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, ZoomByHand,
    testing::Values(
        // Right and down 40 rows from (300, 150): width trunc(40·500/395) = 50, Z = 395/40 =
        // 9.875, scale 377.4225. axisY = trunc(2014.5); offsets trunc(148·9.875 = 1461.5) and
        // trunc(298·9.875 = 2942.75); bottom trunc(3900.625 + 7); right trunc(4937.5 + 7);
        // xShift = trunc(4944 - 3781.225); axisX = trunc(3774.225 + 7 + 1162). ZoomMaxRe =
        // (350 - 499)/38.22. The point -4 + 0.5j (unzoomed at 346.32, 184.89) lands at
        // trunc(6·377.4225 + 1169 - 2942 = 491.535), trunc(2014 - 188.71125 - 1461 = 364.29).
        HandZoom{"RightAndDown",
                 {300, 150},
                 {320, 190},
                 {300, 150, 350, 190},
                 9.875,
                 2014,
                 1461,
                 2942,
                 3907,
                 4944,
                 1162,
                 4943,
                 -149.0 / 38.22,
                 {-4.0, 0.5},
                 {491, 364}},
        // Left and up 64 rows from (480, 240): width trunc(-64·500/395 = -81.01) = -81, so
        // the band is (399, 176) - (480, 240); Z = 395/64 = 6.171875, scale 235.8890625.
        // axisY = trunc(1259.06); offsets trunc(174·Z = 1073.9) and trunc(397·Z = 2450.2);
        // bottom trunc(2437.9 + 7); right trunc(3085.9 + 7); xShift = trunc(3092 - 2365.89);
        // axisX = trunc(2358.89 + 7 + 726). The point -1.5 + 0.5j (unzoomed at 441.87,
        // 184.89) lands at trunc(8.5·235.8890625 + 733 - 2450 = 288.06),
        // trunc(1259 - 117.94 - 1073 = 68.06).
        HandZoom{"LeftAndUp",
                 {480, 240},
                 {430, 176},
                 {399, 176, 480, 240},
                 6.171875,
                 1259,
                 1073,
                 2450,
                 2444,
                 3092,
                 726,
                 3091,
                 -19.0 / 38.22,
                 {-1.5, 0.5},
                 {288, 68}}),
    [](const testing::TestParamInfo<HandZoom>& info) { return info.param.name; });

}  // namespace
}  // namespace vireo
