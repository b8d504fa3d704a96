/*
 * Checks the vertical stroke that marks a column of the Bode picture: the rows it covers, and that
 * a second stroke on the same column undoes it. The tests keep no pixels to put back, so moving
 * the cursor relies on stroking the old column again before the new one.
 */
#include <gtest/gtest.h>

#include "bode/bode_layout.h"
#include "bode/drawing/bode_cursor.h"
#include "bode/drawing/bode_plot.h"

namespace vireo {
namespace {

constexpr int W = 574;
constexpr int H = 422;

// A plotted Bode picture of 10/((s + 1)(s + 5)) to stroke across.
Canvas PlottedPicture() {
  const std::vector<Complex> poles{{-1.0, 0.0}, {-5.0, 0.0}};
  BodeInput in;
  in.numerator.count = 1;
  in.numerator.c[0] = 1.0;
  // Coefficients run from the highest power down: (s + 1)(s + 5) = s² + 6s + 5.
  in.denominator.count = 3;
  in.denominator.c[0] = 1.0;
  in.denominator.c[1] = 6.0;
  in.denominator.c[2] = 5.0;
  in.openLoopPoles = poles;
  in.closedLoopPoles = poles;
  in.gain = 10.0;
  Canvas canvas(W, H);
  BodeColumns columns;
  PlotBode(canvas, ComputeBodeResponse(in).response, true, columns);
  return canvas;
}

TEST(BodeCursor, GrayOnWhiteFromRow7ToTheRowAboveHMinus20) {
  Canvas canvas(W, H);
  DrawBodeCursorStroke(canvas, 300);
  for (int y = 0; y < H; ++y) {
    const Color expected = y >= 7 && y <= H - 21 ? colors::Gray : colors::White;
    ASSERT_EQ(canvas.Pixel(300, y), expected) << y;
    ASSERT_EQ(canvas.Pixel(299, y), colors::White) << y;
    ASSERT_EQ(canvas.Pixel(301, y), colors::White) << y;
  }
}

TEST(BodeCursor, ChangesOnlyItsColumnAndASecondStrokeRestoresThePicture) {
  for (int x : {67, 300, 566, 20, 570}) {  // inside the plots and in both margins
    Canvas canvas = PlottedPicture();
    // A deep copy, so that strokes drawn on the canvas later cannot reach the reference picture.
    const QImage before = canvas.Image().copy();
    DrawBodeCursorStroke(canvas, x);
    int changedPixels = 0;
    for (int y = 0; y < H; ++y) {
      for (int px = 0; px < W; ++px) {
        const QRgb was = before.pixel(px, y);
        const QRgb now = canvas.Image().pixel(px, y);
        if (was == now) continue;
        ++changedPixels;
        ASSERT_EQ(px, x);
        ASSERT_TRUE(y >= 7 && y <= H - 21) << y;
      }
    }
    // Rows 7 to 401 inclusive, which is 395 pixels.
    EXPECT_EQ(changedPixels, H - 20 - 7) << x;  // not-xor with gray changes every pixel
    DrawBodeCursorStroke(canvas, x);
    EXPECT_EQ(canvas.Image(), before) << x;
  }
}

TEST(BodeCursor, MovingBackAndForthLeavesNoTrace) {
  Canvas canvas = PlottedPicture();
  const QImage before = canvas.Image().copy();
  // -1 means no stroke is showing, so the first move has nothing to erase.
  int shownAt = -1;
  // Covers adjacent columns, a return to 101 and column 66 in the left margin; each visit ends up
  // stroked exactly twice.
  for (int x : {100, 101, 250, 101, 480, 66}) {
    if (shownAt >= 0) DrawBodeCursorStroke(canvas, shownAt);
    DrawBodeCursorStroke(canvas, x);
    shownAt = x;
  }
  DrawBodeCursorStroke(canvas, shownAt);  // the mouse leaves
  EXPECT_EQ(canvas.Image(), before);
}

}  // namespace
}  // namespace vireo
