#include "response/drawing/step_plot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "format/response_format.h"
#include "response/drawing/response_frame.h"
#include "response/floating_point_fault.h"

namespace vireo {

namespace {

struct GridLine {
  int pixel = 0;
  double value = 0.0;
};

// Everything the picture needs, worked out before anything is drawn, so that a fault in the
// arithmetic stops the plot on a blank picture.
struct StepLayout {
  PlotRange range;
  double windowMax = 0.0;  // top and bottom of the plotted band
  double windowMin = 0.0;
  long long zeroRow = 0;
  std::vector<GridLine> timeLines;   // x and time
  std::vector<GridLine> valueLines;  // row and value, above the zero row first
  std::vector<int> curveColumns;
  std::vector<int> curveRows;
};

StepLayout LayOut(const ResponseFrame& f, double dt, std::span<const double> y) {
  StepLayout layout;
  const int count = static_cast<int>(y.size()) - 1;

  RejectNonFiniteSamples(y);
  const SampleExtremes extremes = ExtremesOf(y);
  const double maximum = extremes.maximum;
  const double minimum = extremes.minimum;
  layout.range = {maximum, minimum};
  layout.windowMax = maximum;
  layout.windowMin = minimum;
  // Every other response is fitted to its samples, however small its variation: a response
  // that settles by a millionth of its value is still drawn as it moves.
  if (maximum == minimum) {
    layout.windowMax = maximum + 1.0;
    layout.windowMin = minimum - 1.0;
  }
  const double band = layout.windowMax - layout.windowMin;
  const double pixelsPerUnit = (f.bottom - f.top - 1) / band;
  const double pixelsPerSample = static_cast<double>(f.right - f.left) / count;

  layout.zeroRow = TruncateToPixel<long long>(f.bottom - (f.bottom - f.top - 1) *
                                                             (0.0 - layout.windowMin) / band);

  // Six time divisions; the time is accumulated, so the last line, on the right edge, is
  // drawn only when the sum has not run past the span.
  const double span = count * dt;
  const double step = span / 6.0;
  double t = step;
  for (int k = 1; t <= span && k <= 6; ++k, t += step) {
    layout.timeLines.push_back({f.left + ((f.right - f.left) * k) / 6, t});
  }

  // Value grid lines at the spacing of the time divisions, from the zero row outwards;
  // only the rows inside the frame are kept.
  const long long g = (f.right - f.left) / 6;
  const long long z0 = layout.zeroRow;
  if (z0 - f.top >= g) {
    const long long first = std::max(1LL, (z0 - f.bottom + g - 1) / g);
    for (long long row = z0 - first * g; row >= f.top; row -= g) {
      if (row <= f.bottom)
        layout.valueLines.push_back({static_cast<int>(row), (z0 - row) / pixelsPerUnit});
    }
  }
  if (f.bottom - z0 >= g) {
    const long long first = std::max(1LL, (f.top - z0 + g - 1) / g);
    for (long long row = z0 + first * g; row <= f.bottom; row += g) {
      if (row >= f.top)
        layout.valueLines.push_back({static_cast<int>(row), (z0 - row) / pixelsPerUnit});
    }
  }

  const double unitsPerPixel = band / (f.bottom - f.top - 1);
  layout.curveColumns.resize(y.size());
  layout.curveRows.resize(y.size());
  for (int i = 0; i <= count; ++i) {
    layout.curveColumns[i] = i == 0 ? f.left : TruncateToPixel(i * pixelsPerSample + f.left);
    layout.curveRows[i] = ResponseRow(f, y[i], layout.windowMin, unitsPerPixel);
  }
  return layout;
}

}  // namespace

PlotRange PlotStepResponse(Canvas& canvas, double dt, std::span<const double> y,
                           bool normalColors) {
  if (y.size() < 2) return {};
  FloatingPointGuard guard;
  const ResponseFrame f = ResponseFrame::Of(canvas);
  const StepLayout layout = LayOut(f, dt, y);
  guard.Check();

  const Color ink = ResponseGridColor(normalColors);
  canvas.SetPen(Pen{ink, 1, PenStyle::Solid, PenMode::Copy});
  canvas.SetFontPointSize(PlotFontPointSize());
  canvas.SetFontColor(ink);

  canvas.MoveTo(f.left, f.top);
  canvas.LineTo(f.left, f.bottom);
  const std::string zero = "0";
  canvas.TextOut(f.left - canvas.TextWidth(zero) / 2, f.bottom + 3, zero);

  if (layout.zeroRow >= f.top && layout.zeroRow <= f.bottom) {
    const int z0 = static_cast<int>(layout.zeroRow);
    canvas.MoveTo(f.left, z0);
    canvas.LineTo(f.right, z0);
    canvas.TextOut(f.left - canvas.TextWidth(zero) - 5, z0 - canvas.TextHeight(zero) / 2, zero);
  }

  canvas.SetPen(Pen{ink, 1, PenStyle::Dot, PenMode::Copy});
  for (const GridLine& line : layout.timeLines) {
    canvas.MoveTo(line.pixel, f.top);
    canvas.LineTo(line.pixel, f.bottom);
    const std::string text = FormatStepTimeLabel(line.value);
    const int w = canvas.TextWidth(text);
    if (line.pixel < f.right - w / 2) canvas.TextOut(line.pixel - w / 2, f.bottom + 3, text);
  }
  for (const GridLine& line : layout.valueLines) {
    canvas.MoveTo(f.left, line.pixel);
    canvas.LineTo(f.right, line.pixel);
    const std::string text = FormatStepValueLabel(line.value);
    canvas.TextOut(f.left - canvas.TextWidth(text) - 5, line.pixel - canvas.TextHeight(text) / 2,
                   text);
  }

  canvas.SetPen(Pen{ResponseCurveColor(normalColors), 3, PenStyle::Solid, PenMode::Copy});
  canvas.MoveTo(layout.curveColumns[0], layout.curveRows[0]);
  for (std::size_t i = 1; i < layout.curveRows.size(); ++i) {
    canvas.LineTo(layout.curveColumns[i], layout.curveRows[i]);
  }
  return layout.range;
}

}  // namespace vireo
