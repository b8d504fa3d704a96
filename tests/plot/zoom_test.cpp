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

// Zooms worked by hand on the window of extents -10 … 0 by -5 … 5 in the 574 × 422
// picture: scale 0.98·390/10 = 38.22, xShift = trunc(507 - 389.2 - 7) = 110, axisX =
// trunc(382.2 + 7 + 110) = 499, axisY = 409 div 2 = 204; a point re + j·im lies on column
// (re + 10)·38.22 + 117 and row 204 - 38.22·im. The band must fill the plot: what lay on
// column x and row y shows on column 7 + Z·(x - L) and row 7 + Z·(y - T). Every trunc below
// is toward zero; the offsets are those rows and columns worked back from the zoomed
// mapping (axisY' - Z·(axisY - y) rows, Z·(x - 117) + 7 + xShift' columns), rounded.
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

// The point on an unzoomed column and row of the hand-worked window, between pixels.
Complex AtUnzoomed(double x, double y) {
  return {(x - 117.0) / 38.22 - 10.0, (204.0 - y) / 38.22};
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

  // The band fills the plot: its top left corner lands on the plot area's, its bottom on
  // the plot area's bottom row 402, its right edge Z times its width further right.
  const PixelPoint topLeft = PixelOf(z.window, z.zoom, AtUnzoomed(band.left, band.top));
  const PixelPoint bottomRight = PixelOf(z.window, z.zoom, AtUnzoomed(band.right, band.bottom));
  EXPECT_NEAR(topLeft.x, 7, 1);
  EXPECT_NEAR(topLeft.y, 7, 1);
  EXPECT_NEAR(bottomRight.x, 7 + c.factor * (band.right - band.left), 1);
  EXPECT_NEAR(bottomRight.y, 402, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, ZoomByHand,
    testing::Values(
        // Right and down 40 rows from (300, 150): width trunc(40·500/395) = 50, Z = 395/40 =
        // 9.875, scale 377.4225. axisY = trunc(2014.5); bottom trunc(3900.625 + 7); right
        // trunc(4937.5 + 7); xShift = trunc(4944 - 3781.225); axisX = trunc(3774.225 + 7 +
        // 1162). Offsets 2014 - 7 - round(54·Z = 533.25) and 1162 - round(-183·Z =
        // -1807.125). ZoomMaxRe = (350 - 499)/38.22. The point -4 + 0.5j (unzoomed at
        // 346.32, 184.89) lands at 7 + Z·46.32 = 464.41 and 7 + Z·34.89 = 351.54.
        HandZoom{"RightAndDown",
                 {300, 150},
                 {320, 190},
                 {300, 150, 350, 190},
                 9.875,
                 2014,
                 1474,
                 2969,
                 3907,
                 4944,
                 1162,
                 4943,
                 -149.0 / 38.22,
                 {-4.0, 0.5},
                 {464, 351}},
        // Left and up 64 rows from (480, 240): width trunc(-64·500/395 = -81.01) = -81, so
        // the band is (399, 176) - (480, 240); Z = 395/64 = 6.171875, scale 235.8890625.
        // axisY = trunc(1259.06); bottom trunc(2437.9 + 7); right trunc(3085.9 + 7); xShift
        // = trunc(3092 - 2365.89); axisX = trunc(2358.89 + 7 + 726). Offsets 1259 - 7 -
        // round(28·Z = 172.81) and 726 - round(-282·Z = -1740.47). The point -1.5 + 0.5j
        // (unzoomed at 441.87, 184.89) belongs at 7 + Z·42.87 = 271.59 and 7 + Z·8.89 =
        // 61.87; the rounded offsets put it half a pixel further, at 2738.06 - 2466 and
        // 1141.06 - 1079.
        HandZoom{"LeftAndUp",
                 {480, 240},
                 {430, 176},
                 {399, 176, 480, 240},
                 6.171875,
                 1259,
                 1079,
                 2466,
                 2444,
                 3092,
                 726,
                 3091,
                 -19.0 / 38.22,
                 {-1.5, 0.5},
                 {272, 62}},
        // Left and down 40 rows from (250, 300), below the real axis: the band is (200, 300)
        // - (250, 340), Z = 9.875 as in the first row. Offsets 2014 - 7 - round(-96·Z = -948)
        // and 1162 - round(-83·Z = -819.625), the nearest pixel below zero too. The point
        // -7 - 3j (unzoomed at 231.66, 318.66) lands at 7 + Z·31.66 = 319.64 and
        // 7 + Z·18.66 = 191.27.
        HandZoom{"LeftAndDownBelowTheAxis",
                 {250, 300},
                 {230, 340},
                 {200, 300, 250, 340},
                 9.875,
                 2014,
                 2955,
                 1982,
                 3907,
                 4944,
                 1162,
                 4943,
                 -249.0 / 38.22,
                 {-7.0, -3.0},
                 {319, 191}}),
    [](const testing::TestParamInfo<HandZoom>& info) { return info.param.name; });

}  // namespace
}  // namespace vireo
