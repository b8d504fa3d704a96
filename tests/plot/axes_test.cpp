#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "plot/drawing/axes.h"
#include "plot/label_row_checks.h"
#include "plot/picture_checks.h"

namespace vireo {
namespace {

using testing_support::CountColor;
using testing_support::LineColumns;
using testing_support::LineRows;
using testing_support::ShowsText;

constexpr int W = 574;
constexpr int H = 422;

// A picture with the axes and the grid of the given extents, as the locus drawing makes it.
class FramePicture : public testing::Test {
 protected:
  void Draw(LocusExtents extents, const ZoomState& zoom = {}, bool normalColors = true) {
    window = FitPlotWindow(extents, W, H);
    DrawAxes(canvas, window, normalColors);
    DrawImaginaryGrid(canvas, window, zoom, normalColors);
    DrawRealGrid(canvas, window, zoom, normalColors);
  }

  int HalfHeight(const std::string& text) const { return canvas.TextHeight(text) / 2; }
  int HalfWidth(const std::string& text) const { return canvas.TextWidth(text) / 2; }

  Canvas canvas{W, H};
  PlotWindow window;
};

TEST(TickLabels, FollowThePrintfFormats) {
  EXPECT_EQ(UpperImaginaryLabel(10.0 / 6.0), "+j1.7E+00");
  EXPECT_EQ(LowerImaginaryLabel(-10.0 / 6.0), "-j1.7E+00");
  EXPECT_EQ(RealLabel(-35.0 / 3.0), "-1.2E+01");
  EXPECT_EQ(RealLabel(0.25), "+2.5E-01");
  EXPECT_EQ(RealLabel(0.95), "+9.5E-01");  // 0.95 is just below the tie in binary
  EXPECT_EQ(RealLabel(9.96), "+1.0E+01");  // rounding carries into the exponent
  EXPECT_EQ(UpperImaginaryLabel(1.5e-120), "+j1.5E-120");
}

TEST_F(FramePicture, WorkedExampleGridLines) {
  Draw({-10.0, 0.0, -5.0, 5.0});
  // v = 1.67, 3.33, 5.00 above (limit 5.154) and below; the real axis at 204.
  EXPECT_EQ(LineRows(canvas, colors::Red, 150), (std::set<int>{12, 76, 140, 204, 267, 331, 395}));
  // Seven lines left of the imaginary axis (499) down to v = -11.67 at 53; none right of it.
  EXPECT_EQ(LineColumns(canvas, colors::Red, 120),
            (std::set<int>{53, 116, 180, 244, 307, 371, 435, 499}));
}

TEST_F(FramePicture, WorkedExampleAxesAreSolidToOnePixelShortOfTheirEnds) {
  Draw({-10.0, 0.0, -5.0, 5.0});
  // Columns between grid lines show the axis unbroken.
  EXPECT_EQ(CountColor(canvas, {440, 204, 499, 205}, colors::Red), 499 - 440);
  EXPECT_EQ(canvas.Pixel(7, 204), colors::Red);
  EXPECT_EQ(canvas.Pixel(506, 204), colors::Red);
  EXPECT_EQ(canvas.Pixel(507, 204), colors::White);
  EXPECT_EQ(CountColor(canvas, {499, 7, 500, 12}, colors::Red), 5);
  EXPECT_EQ(canvas.Pixel(499, 401), colors::Red);
  EXPECT_EQ(canvas.Pixel(499, 402), colors::White);
  EXPECT_EQ(canvas.Pixel(499, 6), colors::White);
}

TEST_F(FramePicture, WorkedExampleGridLinesAreDottedFromTheirStart) {
  Draw({-10.0, 0.0, -5.0, 5.0});
  // Three on, three off from the left end at 7; the gaps are painted white.
  for (int x = 7; x < 40; ++x) {
    EXPECT_EQ(canvas.Pixel(x, 140), (x - 7) % 6 < 3 ? colors::Red : colors::White) << x;
  }
  for (int y = 7; y < 40; ++y) {
    EXPECT_EQ(canvas.Pixel(53, y), (y - 7) % 6 < 3 ? colors::Red : colors::White) << y;
  }
  // A grid line drawn after the real axis paints its gap over the axis: 204 - 7 = 197 lies
  // in a gap of the vertical line at 53.
  EXPECT_EQ(canvas.Pixel(53, 204), colors::White);
}

TEST_F(FramePicture, WorkedExampleLabels) {
  Draw({-10.0, 0.0, -5.0, 5.0});
  const int labelX = W - 62;
  for (const auto& [row, text] :
       {std::pair{140, "+j1.7E+00"}, std::pair{76, "+j3.3E+00"}, std::pair{12, "+j5.0E+00"},
        std::pair{204, " 0"}, std::pair{267, "-j1.7E+00"}, std::pair{331, "-j3.3E+00"},
        std::pair{395, "-j5.0E+00"}}) {
    EXPECT_TRUE(ShowsText(canvas, labelX, row - HalfHeight(text), text, colors::Red));
  }
  const int labelY = H - 18;
  EXPECT_TRUE(ShowsText(canvas, 499 - HalfWidth("0"), labelY, "0", colors::Red));
  // The leftmost label is drawn last, so none of its neighbours covers it.
  EXPECT_TRUE(ShowsText(canvas, 53 - HalfWidth("-1.2E+01"), labelY, "-1.2E+01", colors::Red));
  // Nothing right of the imaginary axis's label.
  EXPECT_EQ(CountColor(canvas, {499 + HalfWidth("0") + 1, labelY, W, H}, colors::Red), 0);
}

TEST_F(FramePicture, LocusOnTheRealAxisGetsAGridOfTheWidenedSpan) {
  Draw({-4.0, -1.0, 0.0, 0.0});
  // Imaginary span -1..1 (sy = 195), real -4..0 (sx = 123.75): scale 121.275 and a grid step
  // of 4/6; two lines above and two below the axis (limit 197/121.275 = 1.62).
  EXPECT_EQ(LineRows(canvas, colors::Red, 150), (std::set<int>{42, 123, 204, 284, 365}));
  EXPECT_EQ(LineColumns(canvas, colors::Red, 120).size(), 7u);  // -0.67 .. -4.0 and the axis
}

TEST_F(FramePicture, RightHalfPlaneGridFillsTheSpaceLeftOfTheAxis) {
  Draw({1.0, 4.0, -5.0, 5.0});
  // minRe becomes 0: the imaginary axis (347) is the left end of the locus. Two lines, at
  // v = 1.67 and 3.33, lie right of it; five fill the 340 pixels of shift left of it.
  const std::set<int> columns = LineColumns(canvas, colors::Red, 120);
  ASSERT_EQ(columns.size(), 8u);
  EXPECT_EQ(*std::next(columns.begin(), 5), 347);
  EXPECT_EQ(*columns.rbegin(), 474);  // trunc(347 + 127.4)
  EXPECT_GE(*columns.begin(), 7);
  int previous = *columns.begin();
  for (auto it = std::next(columns.begin()); it != columns.end(); ++it) {
    EXPECT_NEAR(*it - previous, 63.7, 1.0);
    previous = *it;
  }
  // Labels are wider than the spacing; the one drawn last, rightmost, shows whole.
  EXPECT_TRUE(ShowsText(canvas, 474 - HalfWidth("+3.3E+00"), H - 18, "+3.3E+00", colors::Red));
}

TEST_F(FramePicture, LabelsThatWouldRunIntoTheirNeighbourAreLeftOut) {
  // By hand: spans 3e125 (real) and 4e125 (imaginary); the imaginary one sets the scale,
  // 0.98 * 390 / 4e125, and the grid step 4e125 / 6, so the lines stand 63.7 pixels apart,
  // four right of the axis (at 213) and three left of it. Three-digit exponents make the
  // labels right of the axis 64 pixels wide: the fourth would cover the end of the third.
  // The leftmost label, at column 21, would start left of the picture.
  Draw({0.0, 3e125, -2e125, 2e125});
  const int labelTop = H - 18;
  const std::vector<int> columns =
      testing_support::ColumnsWithLines(canvas, 0, labelTop, colors::Red, 150);
  const std::vector<std::string> texts = {"-2.0E+125", "-1.3E+125", "-6.7E+124", "0",
                                          "+6.7E+124", "+1.3E+125", "+2.0E+125", "+2.7E+125"};
  ASSERT_EQ(columns.size(), texts.size());
  std::vector<testing_support::ExpectedLabel> labels;
  for (std::size_t i = 0; i < texts.size(); ++i) labels.push_back({columns[i], texts[i]});
  const auto reading = testing_support::ReadLabelRow(canvas, labelTop, labels, colors::Red);
  EXPECT_EQ(reading.fault, "");
  EXPECT_EQ(reading.shown, (std::vector<std::string>{"-1.3E+125", "-6.7E+124", "0", "+6.7E+124",
                                                     "+1.3E+125", "+2.0E+125"}));
}

TEST_F(FramePicture, ZoomOffsetsMoveLinesAndDropLabelsBeyondTheEdges) {
  // A zoomed picture with the worked example's window: lines move up by 20 and left by 40.
  // The top label would start at 12 - h - 20 < -2 and the leftmost real label left of
  // column 0: both are left out, the others stay.
  ZoomState zoom{2.0, 40, 20};
  Draw({-10.0, 0.0, -5.0, 5.0}, zoom);
  const std::set<int> rows = LineRows(canvas, colors::Red, 150);
  EXPECT_TRUE(rows.count(140 - 20));
  EXPECT_TRUE(rows.count(395 - 20));
  EXPECT_FALSE(rows.count(140));
  const std::set<int> columns = LineColumns(canvas, colors::Red, 120);
  EXPECT_TRUE(columns.count(53 - 40));
  EXPECT_TRUE(columns.count(116 - 40));
  // ZoomMaxRe (0 here) and not maxRe bounds the lines to the right: none.
  EXPECT_EQ(*columns.rbegin(), 499);  // the unzoomed axis of DrawAxes; grid left of it

  const int labelX = W - 62;
  EXPECT_EQ(CountColor(canvas, {labelX, 0, W, 8}, colors::Red), 0);
  EXPECT_TRUE(ShowsText(canvas, labelX, 120 - HalfHeight("+j1.7E+00"), "+j1.7E+00", colors::Red));
  EXPECT_EQ(CountColor(canvas, {0, H - 18, 40, H}, colors::Red), 0);
  EXPECT_TRUE(ShowsText(canvas, 116 - 40 - HalfWidth("-1.0E+01"), H - 18, "-1.0E+01", colors::Red));
}

TEST_F(FramePicture, ZoomedRealGridRunsToTheZoomBandEdge) {
  // Right half-plane window: axis at 347, maxRe 4, lines right of the axis at 410 and 474.
  LocusExtents extents{1.0, 4.0, -5.0, 5.0};
  window = FitPlotWindow(extents, W, H);
  window.ZoomMaxRe = 1.0;
  DrawRealGrid(canvas, window, ZoomState{1.0, 0, 0}, true);  // unzoomed: up to maxRe
  EXPECT_EQ(*LineColumns(canvas, colors::Red, 120).rbegin(), 474);

  Canvas zoomed(W, H);
  DrawRealGrid(zoomed, window, ZoomState{2.0, 0, 0}, true);  // zoomed: up to ZoomMaxRe
  const std::set<int> columns = LineColumns(zoomed, colors::Red, 120);
  ASSERT_FALSE(columns.empty());
  EXPECT_LT(*columns.rbegin(), 347);
}

TEST_F(FramePicture, BlackSchemeIsTheNormalPictureInBlack) {
  Draw({-10.0, 0.0, -5.0, 5.0});
  const Canvas normal = canvas;
  canvas = Canvas(W, H);
  Draw({-10.0, 0.0, -5.0, 5.0}, {}, false);
  int ink = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const Color expected = normal.Pixel(x, y) == colors::White ? colors::White : colors::Black;
      ASSERT_EQ(canvas.Pixel(x, y), expected) << x << "," << y;
      ink += expected == colors::Black ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 2000);
}

TEST(PlotClip, LimitsDrawingToThePlotArea) {
  constexpr int W = 574;
  constexpr int H = 422;
  Canvas canvas(W, H);
  BeginPlotClip(canvas);
  canvas.SetPen(Pen{colors::Black});
  canvas.MoveTo(0, 100);
  canvas.LineTo(W, 100);
  EndPlotClip(canvas);
  canvas.MoveTo(100, 0);
  canvas.LineTo(100, 3);  // after EndPlotClip the whole picture can be drawn on again
  EXPECT_EQ(canvas.Pixel(6, 100), colors::White);
  EXPECT_EQ(canvas.Pixel(7, 100), colors::Black);
  EXPECT_EQ(canvas.Pixel(506, 100), colors::Black);
  EXPECT_EQ(canvas.Pixel(507, 100), colors::White);
  EXPECT_EQ(canvas.Pixel(100, 0), colors::Black);
}

}  // namespace
}  // namespace vireo
