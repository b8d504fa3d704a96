/*
 * Draws the two marks that go over the locus picture, a square on a pole and the damping line,
 * each inside a clip rectangle that is cleared again before returning.
 */
#include "scan/drawing/marked_drawing.h"

#include "scan/damping.h"

namespace vireo {

void DrawMarkedSquare(Canvas& canvas, int x, int y, Color color, bool normalColors) {
  canvas.SetPen(Pen{normalColors ? color : colors::Black});
  canvas.SetClipRect(PlotArea(canvas.Width(), canvas.Height()));
  // Eleven horizontal strokes fill the square, one for each row.
  for (int row = y - 5; row <= y + 5; ++row) {
    canvas.MoveTo(x - 5, row);
    canvas.LineTo(x + 5, row);
  }
  canvas.ClearClipRect();
}

double DrawDampingLine(Canvas& canvas, const PlotWindow& plot, const ZoomState& zoom, int x, int y,
                       const Complex& pole) {
  canvas.SetPen(Pen{colors::Black});
  canvas.SetClipRect(PlotArea(canvas.Width(), canvas.Height()));
  // Both ends are given in plot pixels before scrolling, so the zoom offset is taken off here;
  // DrawMarkedSquare uses its x and y as they come.
  canvas.MoveTo(x - zoom.offsetX, y - zoom.offsetY);
  canvas.LineTo(plot.axisX - zoom.offsetX, plot.axisY - zoom.offsetY);
  canvas.ClearClipRect();
  return DampingFactor(pole);
}

}  // namespace vireo
