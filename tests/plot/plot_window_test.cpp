#include <gtest/gtest.h>

#include <string>

#include "plot/plot_window.h"

namespace vireo {
namespace {

constexpr int W = 574;
constexpr int H = 422;

TEST(FitPlotWindow, WorkedExample) {
  LocusExtents extents{-10.0, 0.0, -5.0, 5.0};
  const PlotWindow w = FitPlotWindow(extents, W, H);
  EXPECT_EQ(w.left, 7);
  EXPECT_EQ(w.top, 7);
  EXPECT_EQ(w.right, 507);
  EXPECT_EQ(w.bottom, 402);
  EXPECT_EQ(w.axisY, 204);
  EXPECT_NEAR(w.scale, 38.22, 1e-12);  // 0.98 * min(390 / 10, 495 / 10)
  EXPECT_EQ(w.xShift, 110);            // trunc(507 - 389.2 - 7)
  EXPECT_EQ(w.axisX, 499);
  EXPECT_NEAR(w.gridStep, 10.0 / 6.0, 1e-12);
  // Spans of 10 need no widening.
  EXPECT_EQ(extents.minRe, -10.0);
  EXPECT_EQ(extents.maxRe, 0.0);
  EXPECT_EQ(extents.minIm, -5.0);
  EXPECT_EQ(extents.maxIm, 5.0);
}

struct FitCase {
  std::string name;
  LocusExtents extents;
  int width;
  int height;
  LocusExtents widened;
  double scale;
  int xShift;
  int axisX;
  int bottom;
};

void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

class FitPlotWindowTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitPlotWindowTest, WidensExtentsAndPlacesTheAxes) {
  const FitCase& c = GetParam();
  LocusExtents extents = c.extents;
  const PlotWindow w = FitPlotWindow(extents, c.width, c.height);
  EXPECT_DOUBLE_EQ(extents.minRe, c.widened.minRe);
  EXPECT_DOUBLE_EQ(extents.maxRe, c.widened.maxRe);
  EXPECT_DOUBLE_EQ(extents.minIm, c.widened.minIm);
  EXPECT_DOUBLE_EQ(extents.maxIm, c.widened.maxIm);
  EXPECT_NEAR(w.scale, c.scale, 1e-9);
  EXPECT_EQ(w.xShift, c.xShift);
  EXPECT_EQ(w.axisX, c.axisX);
  EXPECT_EQ(w.bottom, c.bottom);
  EXPECT_EQ(w.axisY, (c.bottom + 7) / 2);
  // The window carries the widened real extents its mapping uses.
  EXPECT_EQ(w.minRe, extents.minRe);
  EXPECT_EQ(w.maxRe, extents.maxRe);
}

INSTANTIATE_TEST_SUITE_P(
    Extents, FitPlotWindowTest,
    testing::Values(
        // im widened to -1..1 (sy = 195), re -4..0 (sx = 123.75): the width decides.
        FitCase{"LocusOnTheRealAxis",
                {-4, -1, 0, 0},
                W,
                H,
                {-4, 0, -1, 1},
                0.98 * 123.75,
                7,
                7 + 7 + 485,
                402},
        // minRe is pulled to 0, so the imaginary axis sits at the left end of the locus.
        FitCase{"RightHalfPlane", {1, 4, -5, 5}, W, H, {0, 4, -5, 5}, 38.22, 340, 347, 402},
        // The real span 1..2 is widened to 0..3 first, then already includes 0.
        FitCase{"NarrowRightHalfPlane", {1, 2, -5, 5}, W, H, {0, 3, -5, 5}, 38.22, 378, 385, 402},
        // A single point at the origin: both spans widened to 2.
        FitCase{
            "SinglePointAtOrigin", {0, 0, 0, 0}, W, H, {-1, 1, -1, 1}, 0.98 * 195, 110, 308, 402},
        // re -3..0 against im -20..20: sy = 9.75 decides and the locus is right-aligned.
        FitCase{"NarrowRealSpan",
                {-3, -1, -20, 20},
                W,
                H,
                {-3, 0, -20, 20},
                0.98 * 9.75,
                464,
                499,
                402},
        // An odd height - 20 is made even; the real axis stays at the middle.
        FitCase{"OddHeight", {-10, 0, -5, 5}, W, 423, {-10, 0, -5, 5}, 38.22, 110, 499, 402},
        // A small picture: less than 7 pixels to spare gives a negative shift.
        // sx = 21 / 10 on a 100 x 300 picture: 33 - 27.58 - 7 = -1.58 gives -1.
        FitCase{"NegativeShiftOnSmallPicture",
                {-10, 0, -1, 1},
                100,
                300,
                {-10, 0, -1, 1},
                0.98 * 2.1,
                -1,
                26,
                280}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST(FitPlotWindow, NarrowRealSpanEndsSevenPixelsBeforeTheRightEdge) {
  LocusExtents extents{-3, -1, -20, 20};
  const PlotWindow w = FitPlotWindow(extents, W, H);
  const double rightmost = PlotX(w, extents.maxRe);
  EXPECT_GT(rightmost, w.right - 8);
  EXPECT_LE(rightmost, w.right - 7);
}

TEST(PlotMapping, WorkedExamplePixels) {
  LocusExtents extents{-10.0, 0.0, -5.0, 5.0};
  const PlotWindow w = FitPlotWindow(extents, W, H);
  const ZoomState unzoomed;
  EXPECT_EQ(PixelOf(w, unzoomed, {0, 0}), (PixelPoint{499, 204}));
  EXPECT_EQ(PixelOf(w, unzoomed, {-10, 5}), (PixelPoint{117, 12}));  // 204 - 191.1
  EXPECT_EQ(PixelOf(w, unzoomed, {-10, -5}), (PixelPoint{117, 395}));
  EXPECT_NEAR(PlotX(w, -5), 117 + 191.1, 1e-9);
  EXPECT_NEAR(PlotY(w, 1), 204 - 38.22, 1e-9);
}

TEST(PlotMapping, ZoomOffsetsAreSubtractedBeforeTruncatingTowardZero) {
  LocusExtents extents{-10.0, 0.0, -5.0, 5.0};
  const PlotWindow w = FitPlotWindow(extents, W, H);
  const ZoomState zoom{2.0, 121, 20};
  // PlotX(-10) = 117 and PlotY(5) = 12.9: 117 - 121 = -4, and 12.9 - 20 = -7.1 gives -7.
  EXPECT_EQ(PixelOf(w, zoom, {-10, 5}), (PixelPoint{-4, -7}));
  // 12.9 - 10 = 2.9 gives 2, not 3.
  EXPECT_EQ(PixelOf(w, ZoomState{2.0, 0, 10}, {-10, 5}).y, 2);
}

TEST(PlotMapping, PixelToPointInvertsTheAxes) {
  LocusExtents extents{-10.0, 0.0, -5.0, 5.0};
  const PlotWindow w = FitPlotWindow(extents, W, H);
  const Complex origin = PointAtPixel(w, 499, 204);
  EXPECT_EQ(origin.re, 0.0);
  EXPECT_EQ(origin.im, 0.0);
  const Complex p = PointAtPixel(w, 499 - 3822 / 100, 204 - 76);
  EXPECT_NEAR(p.re, -38 / 38.22, 1e-12);
  EXPECT_NEAR(p.im, 76 / 38.22, 1e-12);
}

TEST(PlotArea, IsTheClipRectangleOfThePicture) {
  EXPECT_EQ(PlotArea(W, H), (PixelRect{7, 7, 507, 402}));
  // Taken from the picture size alone, the odd height is not made even here.
  EXPECT_EQ(PlotArea(W, 423), (PixelRect{7, 7, 507, 403}));
}

}  // namespace
}  // namespace vireo
