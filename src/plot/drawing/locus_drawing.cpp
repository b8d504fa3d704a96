/*
 * Plots the locus and its marks on a canvas and builds whole pictures from axes, grids, dots and
 * marks. The plain and the zoomed picture differ in how they draw the axes, then share one routine
 * for the dots and marks, which keeps the paint order the same. Points reach pixels through
 * PixelOf, and the marker functions draw at fixed pixel offsets from there, so marks keep their
 * size at any zoom. Marker functions set their own pen but leave clipping to their caller.
 */
#include "plot/drawing/locus_drawing.h"

#include "plot/drawing/axes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "types/pixel_truncation.h"

namespace vireo {

namespace {

Color MarkColor(Color color, bool normalColors) {
  return normalColors ? color : colors::Black;
}

// The dots and the marks over the grids, with the layers under and over them.
void DrawLocusLayers(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                     const LocusStore& store, std::span<const Complex> zeros,
                     std::span<const Complex> poles, bool normalColors, const LocusLayers& layers);

// The first `count` entries of a table, never more than it holds.
std::span<const Complex> FirstEntries(std::span<const Complex> table, int count) {
  // The clamp is done on a signed type before the cast, since a negative count would turn into a
  // huge size_t and first() is undefined past the end. With 5 entries, -1 gives none and 9 gives
  // five.
  return table.first(static_cast<std::size_t>(std::clamp<long long>(count, 0, table.size())));
}

}  // namespace

void DrawLocusDots(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                   const LocusStore& store, bool normalColors) {
  BeginPlotClip(canvas);
  for (const Complex& root : FirstEntries(store.roots, store.rootCount)) {
    if (IsPoleAtInfinity(root)) continue;
    const PixelPoint p = PixelOf(window, zoom, root);
    DrawDotMarker(canvas, p.x, p.y, LocusDotColor, LocusDotPenWidth, normalColors);
  }
  EndPlotClip(canvas);
}

void DrawBranchCurves(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                      std::span<const BranchPolyline> branches, bool normalColors) {
  BeginPlotClip(canvas);
  canvas.SetPen(Pen{MarkColor(LocusDotColor, normalColors), 1, PenStyle::Solid, PenMode::Copy});
  for (const BranchPolyline& branch : branches) {
    // One point makes no line, and front() on an empty branch would be undefined.
    if (branch.size() < 2) continue;
    const PixelPoint start = PixelOf(window, zoom, branch.front());
    // Moving without drawing keeps the end of one branch from being joined to the start of the
    // next.
    canvas.MoveTo(start.x, start.y);
    for (std::size_t i = 1; i < branch.size(); ++i) {
      const PixelPoint p = PixelOf(window, zoom, branch[i]);
      canvas.LineTo(p.x, p.y);
    }
  }
  EndPlotClip(canvas);
}

void DrawZeroMarkers(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                     std::span<const Complex> zeros, int numeratorCount, bool normalColors) {
  // The count is one more than the number of zeros, as with a polynomial's coefficients: 3 draws
  // two circles, 1 draws none.
  if (numeratorCount < 2) return;
  BeginPlotClip(canvas);
  for (const Complex& zero : FirstEntries(zeros, numeratorCount - 1)) {
    const PixelPoint p = PixelOf(window, zoom, zero);
    DrawCircleMarker(canvas, p.x, p.y, ZeroPoleMarkColor, ZeroPoleMarkPenWidth, normalColors);
  }
  EndPlotClip(canvas);
}

void DrawPoleMarkers(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                     std::span<const Complex> poles, int denominatorCount, bool normalColors) {
  BeginPlotClip(canvas);
  // A count of 0 passes -1 here, which FirstEntries turns into an empty span.
  for (const Complex& pole : FirstEntries(poles, denominatorCount - 1)) {
    const PixelPoint p = PixelOf(window, zoom, pole);
    DrawCrossMarker(canvas, p.x, p.y, ZeroPoleMarkColor, ZeroPoleMarkPenWidth, normalColors);
  }
  EndPlotClip(canvas);
}

void DrawDotMarker(Canvas& canvas, int x, int y, Color color, int width, bool normalColors) {
  canvas.SetPen(Pen{MarkColor(color, normalColors), width, PenStyle::Dot, PenMode::Copy});
  canvas.MoveTo(x, y);
  canvas.LineTo(x, y);
}

void DrawCrossMarker(Canvas& canvas, int x, int y, Color color, int width, bool normalColors) {
  canvas.SetPen(Pen{MarkColor(color, normalColors), width, PenStyle::Solid, PenMode::Copy});
  canvas.MoveTo(x - 6, y - 6);
  canvas.LineTo(x + 6, y + 6);
  canvas.MoveTo(x + 6, y - 6);
  canvas.LineTo(x - 6, y + 6);
}

void DrawCircleMarker(Canvas& canvas, int x, int y, Color color, int width, bool normalColors) {
  canvas.SetPen(Pen{MarkColor(color, normalColors), width, PenStyle::Solid, PenMode::Copy});
  const double step = 2 * std::numbers::pi / 20;
  // From the top point to the rightmost one, then clockwise round; the last vertex (k = 19)
  // is not joined back to the top, which leaves the outline open by one short segment.
  canvas.MoveTo(x, y - 6);
  for (int k = 0; k < 20; ++k) {
    // The offset is truncated before the centre is added, so the shape is the same everywhere: k =
    // 1 is 18 degrees, where 5.7 and 1.85 become (x + 5, y + 1). Rows grow downward, so rising
    // angles run clockwise.
    canvas.LineTo(x + TruncateToPixel(6 * std::cos(k * step)),
                  y + TruncateToPixel(6 * std::sin(k * step)));
  }
}

void DrawSquareMarker(Canvas& canvas, int x, int y, Color color, int width, bool normalColors) {
  canvas.SetPen(Pen{MarkColor(color, normalColors), width, PenStyle::Solid, PenMode::Copy});
  canvas.MoveTo(x - 6, y - 6);
  canvas.LineTo(x + 6, y - 6);
  canvas.LineTo(x + 6, y + 6);
  canvas.LineTo(x - 6, y + 6);
  canvas.LineTo(x - 6, y - 6);
}

void DrawDiamondMarker(Canvas& canvas, int x, int y, Color color, int width, bool normalColors) {
  canvas.SetPen(Pen{MarkColor(color, normalColors), width, PenStyle::Solid, PenMode::Copy});
  canvas.MoveTo(x, y - 8);
  canvas.LineTo(x + 8, y);
  canvas.LineTo(x, y + 8);
  canvas.LineTo(x - 8, y);
  canvas.LineTo(x, y - 8);
}

void DrawCompensatorMarkers(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                            std::span<const Complex> zeros, std::span<const Complex> poles,
                            bool normalColors) {
  BeginPlotClip(canvas);
  for (const Complex& zero : zeros) {
    const PixelPoint p = PixelOf(window, zoom, zero);
    DrawSquareMarker(canvas, p.x, p.y, CompensatorMarkColor, ZeroPoleMarkPenWidth, normalColors);
  }
  // Poles come second, so a diamond centred on the same pixel as a square is painted over it.
  for (const Complex& pole : poles) {
    const PixelPoint p = PixelOf(window, zoom, pole);
    DrawDiamondMarker(canvas, p.x, p.y, CompensatorMarkColor, ZeroPoleMarkPenWidth, normalColors);
  }
  EndPlotClip(canvas);
}

void DrawLocusPicture(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                      const LocusStore& store, std::span<const Complex> zeros,
                      std::span<const Complex> poles, bool normalColors,
                      const LocusLayers& layers) {
  // These axes ignore the zoom offsets that the grids and dots subtract, so everything lines up
  // only while the offsets are 0, 0.
  DrawAxes(canvas, window, normalColors);
  DrawImaginaryGrid(canvas, window, zoom, normalColors);
  DrawRealGrid(canvas, window, zoom, normalColors);
  DrawLocusLayers(canvas, window, zoom, store, zeros, poles, normalColors, layers);
}

// PixelOf subtracts the offsets but does not read zoom.factor, so window.scale must already hold
// the magnification. window.ZoomMaxRe must be set too: left at 0 with a factor other than 1, the
// real grid gets no lines right of the imaginary axis.
void DrawZoomedLocusPicture(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                            const LocusStore& store, std::span<const Complex> zeros,
                            std::span<const Complex> poles, bool normalColors,
                            const LocusLayers& layers) {
  canvas.SetPen(Pen{SchemeColor(normalColors), 1, PenStyle::Solid, PenMode::Copy});
  // A moved axis can leave the plot area: axisY 240 with offsetY 300 gives row -60, which the clip
  // hides.
  BeginPlotClip(canvas);
  canvas.MoveTo(window.left, window.axisY - zoom.offsetY);
  canvas.LineTo(window.right, window.axisY - zoom.offsetY);
  canvas.MoveTo(window.axisX - zoom.offsetX, window.top);
  canvas.LineTo(window.axisX - zoom.offsetX, window.bottom);
  EndPlotClip(canvas);
  DrawImaginaryGrid(canvas, window, zoom, normalColors);
  DrawRealGrid(canvas, window, zoom, normalColors);
  DrawLocusLayers(canvas, window, zoom, store, zeros, poles, normalColors, layers);
}

namespace {

void DrawLocusLayers(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                     const LocusStore& store, std::span<const Complex> zeros,
                     std::span<const Complex> poles, bool normalColors, const LocusLayers& layers) {
  // Calling an empty std::function throws, hence the test. No clip is in force here or at
  // overMarks, so a layer that must stay inside the plot area sets its own.
  if (layers.underDots) layers.underDots(canvas);
  DrawLocusDots(canvas, window, zoom, store, normalColors);
  // The marker functions take one off their count, so the size is raised by one first: 2 zeros
  // pass 3 and get two circles.
  DrawZeroMarkers(canvas, window, zoom, zeros, static_cast<int>(zeros.size()) + 1, normalColors);
  DrawPoleMarkers(canvas, window, zoom, poles, static_cast<int>(poles.size()) + 1, normalColors);
  if (layers.overMarks) layers.overMarks(canvas);
}

}  // namespace

}  // namespace vireo
