/*
 * Checks the marks of a locus plot pixel by pixel: circles for zeros, crosses for poles and discs
 * for stored roots. The marker tests draw at fixed pixels and compare the result with strokes made
 * by hand on a second canvas, or count the pixels of a colour. The fixture tests fit a window to
 * fixed extents, so that complex points land on known pixels, and then draw whole sets of marks to
 * check counts, clipping, zoom offsets and the black scheme. Later marks cover earlier ones, so a
 * picture built for comparison must use the same order, zeros before poles.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "plot/drawing/axes.h"
#include "plot/drawing/locus_drawing.h"
#include "plot/picture_checks.h"

namespace vireo {
namespace {

using testing_support::CountColor;

// The pixel positions worked out in these tests hold only for a picture of this size.
constexpr int W = 574;
constexpr int H = 422;

bool SamePicture(const Canvas& a, const Canvas& b) {
  return a.Image() == b.Image();
}

// The circle of a zero at (100, 100), vertex by vertex: trunc(6 cos 18k deg), trunc(6 sin 18k deg).
const std::vector<std::pair<int, int>> CircleVertices{
    {106, 100}, {105, 101}, {104, 103}, {103, 104}, {101, 105}, {100, 106}, {99, 105},
    {97, 104},  {96, 103},  {95, 101},  {94, 100},  {95, 99},   {96, 97},   {97, 96},
    {99, 95},   {100, 94},  {101, 95},  {103, 96},  {104, 97},  {105, 99}};

// Both pen widths must follow the same path. For example, the vertex at 18 degrees is trunc(5.71)
// = 5 to the right and trunc(1.85) = 1 down, which gives (105, 101).
TEST(DrawCircleMarker, IsTheOpenTwentyGonFromTheTopPoint) {
  for (const int width : {1, 2}) {
    Canvas marker(200, 200);
    DrawCircleMarker(marker, 100, 100, colors::Lime, width, true);

    Canvas expected(200, 200);
    expected.SetPen(Pen{colors::Lime, width});
    // The path starts at the top but the first vertex is the rightmost one, so the first stroke is
    // a straight chord to (106, 100). The last stroke ends at (105, 99) and is not joined to that
    // vertex, which leaves the outline open.
    expected.MoveTo(100, 94);
    for (const auto& [x, y] : CircleVertices) expected.LineTo(x, y);
    EXPECT_TRUE(SamePicture(marker, expected)) << "pen width " << width;
  }
  // The outline passes through the top, right and bottom points; the centre stays white.
  Canvas thin(200, 200);
  // The thinnest pen is used here, so these points are hit by the path itself and not by the
  // breadth of a wider line.
  DrawCircleMarker(thin, 100, 100, colors::Lime, 1, true);
  EXPECT_EQ(thin.Pixel(100, 94), colors::Lime);
  EXPECT_EQ(thin.Pixel(106, 100), colors::Lime);
  EXPECT_EQ(thin.Pixel(100, 106), colors::Lime);
  EXPECT_EQ(thin.Pixel(100, 100), colors::White);
}

TEST(DrawCrossMarker, DrawsBothDiagonals) {
  Canvas marker(200, 200);
  DrawCrossMarker(marker, 100, 100, colors::Lime, 2, true);
  Canvas expected(200, 200);
  expected.SetPen(Pen{colors::Lime, 2});
  expected.MoveTo(94, 94);
  expected.LineTo(106, 106);
  expected.MoveTo(106, 94);
  expected.LineTo(94, 106);
  EXPECT_TRUE(SamePicture(marker, expected));
  for (const auto& [x, y] : {std::pair{94, 94}, {100, 100}, {105, 105}, {106, 94}, {94, 106}}) {
    EXPECT_EQ(marker.Pixel(x, y), colors::Lime) << x << "," << y;
  }
  // Straight above and straight left of the centre lie between the arms, so a cross drawn upright
  // would fail here.
  EXPECT_EQ(marker.Pixel(100, 94), colors::White);
  EXPECT_EQ(marker.Pixel(94, 100), colors::White);
}

TEST(DrawDotMarker, IsADiscFivePixelsAcross) {
  Canvas marker(100, 100);
  DrawDotMarker(marker, 50, 50, colors::Blue, 5, true);
  EXPECT_EQ(CountColor(marker, {0, 0, 100, 100}, colors::Blue), 21);  // 5 x 5 less the corners
  // Rectangles leave out their right and bottom edges, so this one covers 48 to 52 both ways. The
  // same 21 here and in the whole picture means that no ink lies outside the square.
  EXPECT_EQ(CountColor(marker, {48, 48, 53, 53}, colors::Blue), 21);
  EXPECT_EQ(marker.Pixel(48, 48), colors::White);
  EXPECT_EQ(marker.Pixel(52, 50), colors::Blue);
  EXPECT_EQ(marker.Pixel(50, 48), colors::Blue);
}

// The last argument chooses the colours: when false, black is used whatever colour is passed. The
// three marks stand far enough apart not to touch, so each can be checked alone.
TEST(Markers, BlackSchemeReplacesTheColour) {
  Canvas marker(200, 200);
  DrawDotMarker(marker, 30, 30, colors::Blue, 5, false);
  DrawCrossMarker(marker, 100, 30, colors::Lime, 2, false);
  DrawCircleMarker(marker, 100, 100, colors::Lime, 2, false);
  EXPECT_EQ(CountColor(marker, {0, 0, 200, 200}, colors::Blue), 0);
  EXPECT_EQ(CountColor(marker, {0, 0, 200, 200}, colors::Lime), 0);
  EXPECT_EQ(CountColor(marker, {28, 28, 33, 33}, colors::Black), 21);
  EXPECT_EQ(marker.Pixel(100, 30), colors::Black);
  EXPECT_EQ(marker.Pixel(100, 94), colors::Black);
}

// The worked example's window with a few roots, zeros and poles.
class LocusPicture : public testing::Test {
 protected:
  // One unit is 38.22 pixels in this window, with -10 at column 117 and the real axis at row 204.
  // The origin is therefore at 117 + 382.2, column 499, and +5j at 204 - 191.1 = 12.9, row 12.
  LocusPicture() {
    LocusExtents extents{-10.0, 0.0, -5.0, 5.0};
    window = FitPlotWindow(extents, W, H);
  }

  // Fills the next free entry and raises rootCount with it, as only the entries below that count
  // are drawn.
  void AddRoot(double re, double im) { store.roots[store.rootCount++] = {re, im}; }

  Canvas canvas{W, H};
  PlotWindow window;
  ZoomState zoom;
  LocusStore store;
};

TEST_F(LocusPicture, DotsAtThePixelsOfTheStoredRoots) {
  AddRoot(-10, 5);                         // pixel (117, 12)
  AddRoot(0, 0);                           // (499, 204)
  store.roots[store.rootCount] = {-5, 0};  // beyond rootCount: never drawn
  DrawLocusDots(canvas, window, zoom, store, true);
  EXPECT_EQ(CountColor(canvas, {115, 10, 120, 15}, colors::Blue), 21);
  EXPECT_EQ(CountColor(canvas, {497, 202, 502, 207}, colors::Blue), 21);
  // Two discs of 21 pixels make 42. Had the entry beyond the count been drawn, its disc near (308,
  // 204) would have made it 63.
  EXPECT_EQ(CountColor(canvas, {0, 0, W, H}, colors::Blue), 42);
}

TEST_F(LocusPicture, DotsAreClippedToThePlotArea) {
  // PlotX = 8.5 puts the dot's centre on column 8; its disc reaches 6, outside the area.
  AddRoot(-10 + (8.5 - 117) / 38.22, 0);
  AddRoot(-30, 0);    // far left of the picture
  AddRoot(-10, 5.3);  // row 0.4: the disc's upper rows lie above the area
  DrawLocusDots(canvas, window, zoom, store, true);
  // A disc centred on column 8 spans columns 6 to 10. The plot area starts at 7, so only column 6
  // is cut off.
  EXPECT_EQ(canvas.Pixel(6, 204), colors::White);
  EXPECT_EQ(canvas.Pixel(7, 204), colors::Blue);
  EXPECT_EQ(canvas.Pixel(10, 204), colors::Blue);
  const PixelRect area = PlotArea(W, H);
  // Equal counts for the whole picture and for the plot area mean that no blue lies outside it,
  // wherever the roots were.
  EXPECT_EQ(CountColor(canvas, {0, 0, W, H}, colors::Blue), CountColor(canvas, area, colors::Blue));
  EXPECT_EQ(CountColor(canvas, {115, 0, 120, 7}, colors::Blue), 0);
  // The clip is lifted afterwards.
  canvas.SetPixel(0, 0, colors::Black);
  EXPECT_EQ(canvas.Pixel(0, 0), colors::Black);
}

TEST_F(LocusPicture, ZerosAndPolesFromTheirCounts) {
  const std::array<Complex, 3> zeros{Complex{-5, 0}, Complex{-2, 1}, Complex{-8, 0}};
  const std::array<Complex, 3> poles{Complex{-5, 0}, Complex{0, 0}, Complex{-8, -2}};

  // The count is one more than the number of marks: 1 draws none, and 3 draws the first two. The
  // third entry of each table must therefore stay undrawn.
  DrawZeroMarkers(canvas, window, zoom, zeros, 1, true);  // a constant numerator: no zeros
  EXPECT_EQ(CountColor(canvas, {0, 0, W, H}, colors::Lime), 0);

  // Two zeros and two poles; the zero at -5 is covered by the cross of the pole there.
  DrawZeroMarkers(canvas, window, zoom, zeros, 3, true);
  DrawPoleMarkers(canvas, window, zoom, poles, 3, true);

  Canvas expected(W, H);
  const auto at = [&](const Complex& p) { return PixelOf(window, zoom, p); };
  // The circles come first here too: the zero and the pole at -5 share pixel (308, 204), and the
  // other order would leave different pixels on top where they cross.
  DrawCircleMarker(expected, at(zeros[0]).x, at(zeros[0]).y, colors::Lime, 2, true);
  DrawCircleMarker(expected, at(zeros[1]).x, at(zeros[1]).y, colors::Lime, 2, true);
  DrawCrossMarker(expected, at(poles[0]).x, at(poles[0]).y, colors::Lime, 2, true);
  DrawCrossMarker(expected, at(poles[1]).x, at(poles[1]).y, colors::Lime, 2, true);
  EXPECT_TRUE(SamePicture(canvas, expected));
  EXPECT_EQ(at(zeros[0]), (PixelPoint{308, 204}));  // 117 + 191.1
}

TEST_F(LocusPicture, CountsLargerThanTheTablesDrawOnlyWhatIsThere) {
  const std::array<Complex, 2> poles{Complex{-5, 0}, Complex{-1, 1}};
  // A count of 40 asks for 39 poles, but the table holds two. Drawing has to end with the table,
  // which gives the same picture as the matching count of 3.
  DrawPoleMarkers(canvas, window, zoom, poles, 40, true);
  Canvas expected(W, H);
  DrawPoleMarkers(expected, window, zoom, poles, 3, true);
  EXPECT_TRUE(SamePicture(canvas, expected));
}

TEST_F(LocusPicture, ZoomOffsetsMoveEveryMark) {
  AddRoot(-5, 1);
  const std::array<Complex, 1> poles{Complex{-5, 1}};
  DrawLocusDots(canvas, window, zoom, store, true);
  // A count of 2 draws the single pole. It lies on the stored root, so one patch of pixels holds
  // both kinds of mark.
  DrawPoleMarkers(canvas, window, zoom, poles, 2, true);
  const Canvas unzoomed = canvas;

  canvas = Canvas(W, H);
  // The offsets are 30 columns and 20 rows; both are subtracted, so marks move left and up.
  const ZoomState moved{1.0, 30, 20};
  DrawLocusDots(canvas, window, moved, store, true);
  DrawPoleMarkers(canvas, window, moved, poles, 2, true);
  const PixelPoint before = PixelOf(window, zoom, {-5, 1});
  // Six pixels each way takes in the arms of the cross and the dot beneath it. The point at (308,
  // 165) moves to (278, 145), and the patch around it must be the same in both pictures.
  for (int dy = -6; dy <= 6; ++dy) {
    for (int dx = -6; dx <= 6; ++dx) {
      EXPECT_EQ(canvas.Pixel(before.x - 30 + dx, before.y - 20 + dy),
                unzoomed.Pixel(before.x + dx, before.y + dy));
    }
  }
}

TEST_F(LocusPicture, BlackSchemeDrawsEverythingBlack) {
  AddRoot(-3, 2);
  AddRoot(-3, -2);
  const std::array<Complex, 1> zeros{Complex{-1, 0}};
  const std::array<Complex, 2> poles{Complex{-9, 0}, Complex{0, 0}};
  DrawAxes(canvas, window, false);
  DrawImaginaryGrid(canvas, window, zoom, false);
  DrawRealGrid(canvas, window, zoom, false);
  DrawLocusDots(canvas, window, zoom, store, false);
  DrawZeroMarkers(canvas, window, zoom, zeros, 2, false);
  DrawPoleMarkers(canvas, window, zoom, poles, 3, false);
  const PixelRect all{0, 0, W, H};
  // Black and white together account for every pixel, so no other colour or shade is left
  // anywhere.
  EXPECT_EQ(CountColor(canvas, all, colors::Black) + CountColor(canvas, all, colors::White), W * H);
  const PixelPoint dot = PixelOf(window, zoom, {-3, 2});
  // The dot is centred on (384, 127). The nearest grid lines, at columns 371 and 435 and rows 76
  // and 140, miss its square, so exactly the 21 pixels of the disc are black.
  EXPECT_EQ(CountColor(canvas, {dot.x - 2, dot.y - 2, dot.x + 3, dot.y + 3}, colors::Black), 21);
}

}  // namespace
}  // namespace vireo
