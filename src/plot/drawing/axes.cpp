#include "plot/drawing/axes.h"

#include <cmath>
#include <string>

#include "format/number_format.h"

namespace vireo {

namespace {

void SetGridPenAndFont(Canvas& canvas, bool normalColors) {
  canvas.SetPen(Pen{SchemeColor(normalColors), 1, PenStyle::Dot, PenMode::Copy});
  canvas.SetFontPointSize(PlotFontPointSize());
  canvas.SetFontColor(SchemeColor(normalColors));
}

void HorizontalGridLine(Canvas& canvas, const PlotWindow& window, int y) {
  BeginPlotClip(canvas);
  canvas.MoveTo(window.left, y);
  canvas.LineTo(window.right, y);
  EndPlotClip(canvas);
}

void VerticalGridLine(Canvas& canvas, const PlotWindow& window, int x) {
  BeginPlotClip(canvas);
  canvas.MoveTo(x, window.top);
  canvas.LineTo(x, window.bottom);
  EndPlotClip(canvas);
}

// The columns a label's text cell covers, the right one excluded.
struct LabelCell {
  int left = 0;
  int right = 0;
};

// The real-axis labels are placed outward from the "0" of the imaginary axis. Where the grid
// lines stand closer than a label is wide (a narrow picture, or long exponents), each label
// would paint its white cell over its neighbour and the row would read as one run of digits;
// so a label is drawn only when its cell lies wholly on the picture and clear of the last
// label drawn on the same side, which then leaves out every other one. `previous` is that
// last cell, and becomes this one's when it is drawn.
void DrawSpacedLabel(Canvas& canvas, int left, int top, const std::string& text,
                     LabelCell& previous) {
  const LabelCell cell{left, left + canvas.TextWidth(text)};
  const bool onPicture = cell.left >= 0 && cell.right <= canvas.Width();
  const bool clear = cell.right <= previous.left || cell.left >= previous.right;
  if (!onPicture || !clear) return;
  canvas.TextOut(left, top, text);
  previous = cell;
}

}  // namespace

std::string UpperImaginaryLabel(double v) {
  return "+j" + FormatTickValue(v);
}

std::string LowerImaginaryLabel(double v) {
  return "-j" + FormatTickValue(std::fabs(v));
}

std::string RealLabel(double v) {
  std::string text = FormatTickValue(v);
  if (!std::signbit(v)) text.insert(text.begin(), '+');
  return text;
}

void DrawAxes(Canvas& canvas, const PlotWindow& window, bool normalColors) {
  canvas.SetPen(Pen{SchemeColor(normalColors), 1, PenStyle::Solid, PenMode::Copy});
  canvas.MoveTo(window.left, window.axisY);
  canvas.LineTo(window.right, window.axisY);
  canvas.MoveTo(window.axisX, window.top);
  canvas.LineTo(window.axisX, window.bottom);
}

void DrawImaginaryGrid(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                       bool normalColors) {
  SetGridPenAndFont(canvas, normalColors);
  const int labelX = LabelColumn(canvas.Width());
  const double limit = (window.axisY - 7) / window.scale;

  // Above the real axis. A label whose top would lie more than a pixel above the picture
  // (the last line near the top edge) is left out.
  double v = window.gridStep;
  do {
    const int y = TruncateToPixel(window.axisY - window.scale * v);
    HorizontalGridLine(canvas, window, y - zoom.offsetY);
    const std::string text = UpperImaginaryLabel(v);
    const int h = canvas.TextHeight(text) / 2;
    if (y - h - zoom.offsetY > -2) canvas.TextOut(labelX, y - h - zoom.offsetY, text);
    v += window.gridStep;
  } while (v < limit);

  const std::string zero = " 0";
  canvas.TextOut(labelX, window.axisY - canvas.TextHeight(zero) / 2 - zoom.offsetY, zero);

  // Below the real axis.
  v = -window.gridStep;
  do {
    const int y = TruncateToPixel(window.axisY - window.scale * v);
    HorizontalGridLine(canvas, window, y - zoom.offsetY);
    const std::string text = LowerImaginaryLabel(v);
    canvas.TextOut(labelX, y - canvas.TextHeight(text) / 2 - zoom.offsetY, text);
    v -= window.gridStep;
  } while (v > -limit);
}

void DrawRealGrid(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                  bool normalColors) {
  SetGridPenAndFont(canvas, normalColors);
  const int labelY = LabelRow(canvas.Height());
  const std::string zero = "0";
  const int zeroLeft = window.axisX - canvas.TextWidth(zero) / 2 - zoom.offsetX;
  const LabelCell zeroCell{zeroLeft, zeroLeft + canvas.TextWidth(zero)};

  // Right of the imaginary axis, up to the largest real part, or the zoom band's right edge.
  const double rightEnd = zoom.factor == 1.0 ? window.maxRe : window.ZoomMaxRe;
  LabelCell previous = zeroCell;
  for (double v = window.gridStep; v < rightEnd; v += window.gridStep) {
    const int x = TruncateToPixel(window.axisX + window.scale * v);
    VerticalGridLine(canvas, window, x - zoom.offsetX);
    const std::string text = RealLabel(v);
    DrawSpacedLabel(canvas, x - canvas.TextWidth(text) / 2 - zoom.offsetX, labelY, text, previous);
  }

  canvas.TextOut(zeroLeft, labelY, zero);

  // Left of it, as far as the left edge of the plot area.
  const double leftLimit = (7 - window.axisX) / window.scale;
  previous = zeroCell;
  for (double v = -window.gridStep; v > leftLimit; v -= window.gridStep) {
    const int x = TruncateToPixel(window.axisX + window.scale * v);
    VerticalGridLine(canvas, window, x - zoom.offsetX);
    const std::string text = RealLabel(v);
    DrawSpacedLabel(canvas, x - canvas.TextWidth(text) / 2 - zoom.offsetX, labelY, text, previous);
  }
}

}  // namespace vireo
