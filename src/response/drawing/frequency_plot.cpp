/*
 * Draws a magnitude response in two phases: LayOut turns the samples into pixel positions without
 * touching the canvas, then PlotFrequencyResponse checks the floating-point guard and draws from
 * that layout. The curve and the decibel lines go through ResponseRow with the same band, which
 * keeps them aligned. Columns follow the sample index, not the frequency, so the axis is
 * logarithmic only if the frequencies are evenly spaced in logarithm.
 */
#include "response/drawing/frequency_plot.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "format/response_format.h"
#include "response/drawing/response_frame.h"
#include "response/floating_point_fault.h"

namespace vireo {

namespace {

struct FrequencyLine {
  int x = 0;
  bool decade = false;  // a decade line carries a label; a minor line does not
  double hertz = 0.0;   // the decade, for the label
};

struct DecibelLine {
  int row = 0;
  double decibels = 0.0;
};

// Everything the picture needs, worked out before anything is drawn.
struct FrequencyLayout {
  PlotRange range;
  std::vector<FrequencyLine> frequencyLines;
  int zeroRow = 0;
  std::vector<DecibelLine> decibelLines;
  std::vector<int> curveColumns;
  std::vector<int> curveRows;
};

// Needs at least two samples, since count is a divisor, and as many positive, ascending
// frequencies: grid lines are found by comparing each logarithm with the one before.
FrequencyLayout LayOut(const ResponseFrame& f, std::span<const double> hertz,
                       std::span<const double> m) {
  FrequencyLayout layout;
  const int count = static_cast<int>(m.size()) - 1;

  RejectNonFiniteSamples(m);
  const SampleExtremes extremes = ExtremesOf(m);
  double maximum = extremes.maximum;
  double minimum = extremes.minimum;
  const double pixelsPerSample = static_cast<double>(f.right - f.left) / count;

  // The lines at 2 … 9 times a decade: above 1 Hz the fractional part of log10 f crosses
  // log10 d, below 1 Hz (where it is negative) it crosses log10(d/10).
  std::array<double, 8> upper{};
  std::array<double, 8> lower{};
  for (int d = 2; d <= 9; ++d) {
    upper[d - 2] = std::log10(static_cast<double>(d));
    lower[d - 2] = std::log10(d / 10.0);
  }
  double previousLog = std::log10(hertz[0]);
  double previousWhole = 0.0;
  double previousFraction = std::modf(previousLog, &previousWhole);
  for (int i = 1; i <= count; ++i) {
    const int x = f.left + TruncateToPixel(static_cast<double>(i) / count * (f.right - f.left - 1));
    const double log = std::log10(hertz[i]);
    double whole = 0.0;
    const double fraction = std::modf(log, &whole);
    // The floor is compared, not modf's whole part, which is 0 on both sides of 1 Hz and would
    // miss that decade. A step from 9.8 to 10.3 Hz raises the floor from 0 to 1 and marks 10 Hz; a
    // sweep starting exactly on a decade gets no line there.
    if (std::floor(previousLog) < std::floor(log)) {
      layout.frequencyLines.push_back({x, true, std::pow(10.0, std::floor(log))});
    }
    for (int d = 0; d < 8; ++d) {
      // At 0.05 Hz the logarithm is about -1.301 and its fraction -0.301, which is lower[3], the
      // line for d = 5; at 50 Hz the fraction 0.699 matches upper[3].
      if ((fraction >= upper[d] && previousFraction < upper[d]) ||
          (fraction >= lower[d] && previousFraction < lower[d])) {
        layout.frequencyLines.push_back({x, false, 0.0});
      }
    }
    previousLog = log;
    previousFraction = fraction;
  }

  // The maximum is replaced first, while the old minimum still gives the middle: 3 to 4 dB becomes
  // 2.5 to 4.5. A flat response thus cannot make unitsPerPixel zero.
  if (maximum - minimum < 2.0) {
    maximum = (maximum + minimum) / 2.0 + 1.0;
    minimum = maximum - 2.0;
  }
  layout.range = {maximum, minimum};
  const double unitsPerPixel = (maximum - minimum) / (f.bottom - f.top - 1);

  // With -10 to 10 dB on a frame 101 pixels high, a pixel is 0.2 dB and the row lies 51 below the
  // top. A band without 0 dB can put it outside the frame, so it is tested before drawing.
  layout.zeroRow = f.top + TruncateToPixel((f.bottom - f.top) + minimum / unitsPerPixel + 0.5);

  for (int sign : {1, -1}) {
    for (int v = 10; v <= 200; v += 10) {
      const double decibels = sign * v;
      const int row = ResponseRow(f, decibels, minimum, unitsPerPixel);
      if (row >= f.top && row <= f.bottom) layout.decibelLines.push_back({row, decibels});
    }
  }

  layout.curveColumns.resize(m.size());
  layout.curveRows.resize(m.size());
  for (int i = 0; i <= count; ++i) {
    layout.curveColumns[i] = i == 0 ? f.left : TruncateToPixel(i * pixelsPerSample + f.left);
    layout.curveRows[i] = ResponseRow(f, m[i], minimum, unitsPerPixel);
  }
  return layout;
}

}  // namespace

PlotRange PlotFrequencyResponse(Canvas& canvas, std::span<const double> hertz,
                                std::span<const double> decibels, bool normalColors) {
  // A single sample would make count zero and the sample spacing a division by zero; surplus
  // frequencies are ignored.
  if (decibels.size() < 2 || hertz.size() < decibels.size()) return {};
  FloatingPointGuard guard;
  const ResponseFrame f = ResponseFrame::Of(canvas);
  const FrequencyLayout layout = LayOut(f, hertz, decibels);
  guard.Check();

  const Color ink = ResponseGridColor(normalColors);
  canvas.SetFontPointSize(PlotFontPointSize());
  canvas.SetFontColor(ink);
  const Pen dotted{ink, 1, PenStyle::Dot, PenMode::Copy};
  const Pen dashDotDot{ink, 1, PenStyle::DashDotDot, PenMode::Copy};

  for (const FrequencyLine& line : layout.frequencyLines) {
    canvas.SetPen(line.decade ? dashDotDot : dotted);
    canvas.MoveTo(line.x, f.top);
    canvas.LineTo(line.x, f.bottom);
    if (line.decade) {
      const std::string text = FormatDecadeLabel(line.hertz);
      const int w = canvas.TextWidth(text);
      // A label that would reach past the right edge is dropped, though its line stays: with a
      // text 40 wide, the line must be more than 20 pixels from the edge.
      if (line.x < f.right - w / 2) canvas.TextOut(line.x - w / 2 - 2, f.bottom + 3, text);
    }
  }

  if (layout.zeroRow >= f.top && layout.zeroRow <= f.bottom) {
    const int row0 = layout.zeroRow;
    canvas.SetPen(dashDotDot);
    canvas.MoveTo(f.left, row0);
    canvas.LineTo(f.right, row0);
    const std::string text = "0 dB";
    canvas.TextOut(f.left - canvas.TextWidth(text) - 5, row0 - canvas.TextHeight(text) / 2, text);
  }

  canvas.SetPen(dotted);
  for (const DecibelLine& line : layout.decibelLines) {
    canvas.MoveTo(f.left, line.row);
    canvas.LineTo(f.right, line.row);
    const std::string text = FormatDecibelLabel(line.decibels);
    canvas.TextOut(f.left - canvas.TextWidth(text) - 5, line.row - canvas.TextHeight(text) / 2,
                   text);
  }

  canvas.SetPen(Pen{ink, 1, PenStyle::Solid, PenMode::Copy});
  canvas.MoveTo(f.left, f.top);
  canvas.LineTo(f.left, f.bottom);
  canvas.MoveTo(f.left, f.bottom);
  canvas.LineTo(f.right, f.bottom);

  canvas.SetPen(Pen{ResponseCurveColor(normalColors), 3, PenStyle::Solid, PenMode::Copy});
  canvas.MoveTo(layout.curveColumns[0], layout.curveRows[0]);
  for (std::size_t i = 1; i < layout.curveRows.size(); ++i) {
    canvas.LineTo(layout.curveColumns[i], layout.curveRows[i]);
  }
  return layout.range;
}

}  // namespace vireo
