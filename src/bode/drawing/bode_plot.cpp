#include "bode/drawing/bode_plot.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "bode/bode_layout.h"
#include "format/bode_format.h"
#include "format/response_format.h"
#include "types/pixel_truncation.h"

namespace vireo {

namespace {

// Everything one plot is drawn with.
struct Plot {
  Canvas& canvas;
  const BodeLayout& layout;
  Color ink;       // grid, frames and labels
  int textHeight;  // of the plot font, the same for every label
};

void SetGridPen(const Plot& p, PenStyle style) {
  p.canvas.SetPen(Pen{p.ink, 1, style, PenMode::Copy});
}

// A vertical line through both plots (not through the gap between them).
void VerticalPair(const Plot& p, int x) {
  p.canvas.MoveTo(x, p.layout.magnitudeTop);
  p.canvas.LineTo(x, p.layout.magnitudeBottom);
  p.canvas.MoveTo(x, p.layout.phaseTop);
  p.canvas.LineTo(x, p.layout.phaseBottom);
}

void HorizontalLine(const Plot& p, int y) {
  p.canvas.MoveTo(p.layout.left, y);
  p.canvas.LineTo(p.layout.right, y);
}

// A label left of the plots, its middle on row y; returns its top row.
int LeftLabel(const Plot& p, int y, const std::string& text) {
  const int top = y - p.textHeight / 2;
  p.canvas.TextOut(p.layout.left - p.canvas.TextWidth(text) - 5, top, text);
  return top;
}

// The fractional part of log10 x with the sign of the logarithm, as modf gives it.
double SignedFraction(double logarithm) {
  double whole = 0.0;
  return std::modf(logarithm, &whole);
}

// Decade lines (dash-dot-dot, labelled below the phase plot) where the frequency passes a
// power of ten, and unlabelled dotted lines where it passes 2..9 times one. The columns
// run over one pixel fewer than the curves do.
void DrawFrequencyGrid(const Plot& p, const std::vector<double>& frequency) {
  static const auto marks = [] {
    // log10 d finds d·10^m above 1 Hz, log10(d/10) (negative) below 1 Hz.
    std::array<double, 16> m{};
    for (int d = 2; d <= 9; ++d) {
      m[static_cast<std::size_t>(2 * (d - 2))] = std::log10(static_cast<double>(d));
      m[static_cast<std::size_t>(2 * (d - 2) + 1)] = std::log10(d / 10.0);
    }
    return m;
  }();
  const BodeLayout& l = p.layout;
  const int lastIndex = static_cast<int>(frequency.size()) - 1;
  double previousLog = std::log10(frequency[0]);
  for (int i = 1; i <= lastIndex; ++i) {
    const double currentLog = std::log10(frequency[static_cast<std::size_t>(i)]);
    const int x =
        TruncateToPixel(static_cast<double>(i) / lastIndex * (l.right - l.left - 1)) + l.left;

    if (std::floor(previousLog) < std::floor(currentLog)) {
      SetGridPen(p, PenStyle::DashDotDot);
      VerticalPair(p, x);
      const std::string label = FormatDecadeLabel(std::pow(10.0, std::floor(currentLog)));
      const int half = p.canvas.TextWidth(label) / 2;
      // Near the right end the label would run past the plots: only the line is drawn.
      if (x < l.right - half) p.canvas.TextOut(x - half - 2, l.phaseBottom + 3, label);
    }

    const double current = SignedFraction(currentLog);
    const double previous = SignedFraction(previousLog);
    for (std::size_t d = 0; d < marks.size(); d += 2) {
      const bool above = current >= marks[d] && previous < marks[d];
      const bool below = current >= marks[d + 1] && previous < marks[d + 1];
      if (above || below) {
        SetGridPen(p, PenStyle::Dot);
        VerticalPair(p, x);
      }
    }
    previousLog = currentLog;
  }
}

// The 0 dB line and the dB grid every 10 dB from -200 to +200. Labels go outward from the
// 0 dB label and are left out where they would overlap the last one drawn (the grid line
// is still drawn), so "0 dB" always shows when its line does.
void DrawMagnitudeGrid(const Plot& p) {
  const BodeLayout& l = p.layout;
  const int h = p.textHeight / 2;
  const int zeroRow = l.ZeroDecibelRow();
  int lastTop = zeroRow - 8;
  int lastBottom = zeroRow + 8;
  int zeroBottom = zeroRow + 8;
  auto visible = [&](int y) { return y >= l.magnitudeTop && y <= l.magnitudeBottom; };

  if (visible(zeroRow)) {
    SetGridPen(p, PenStyle::DashDotDot);
    HorizontalLine(p, zeroRow);
    LeftLabel(p, zeroRow, "0 dB");
    lastTop = zeroRow - h;
    lastBottom = zeroRow + h;
    zeroBottom = zeroRow + h;
  }

  for (int v = 10; v <= 200; v += 10) {
    const int y = l.MagnitudeRow(v);
    if (!visible(y)) continue;
    SetGridPen(p, PenStyle::Dot);
    HorizontalLine(p, y);
    if (y + h < lastTop) {
      lastTop = LeftLabel(p, y, FormatDecibelLabel(v));
      lastBottom = y + h;
    }
  }
  for (int v = -10; v >= -200; v -= 10) {
    const int y = l.MagnitudeRow(v);
    if (!visible(y)) continue;
    SetGridPen(p, PenStyle::Dot);
    HorizontalLine(p, y);
    if (y - h > lastBottom && y - h > zeroBottom + 1) {
      lastTop = LeftLabel(p, y, FormatDecibelLabel(v));
      lastBottom = y + h;
    }
  }
}

// The 0° line and the phase grid every 45° from -360 to +360, every label drawn.
void DrawPhaseGrid(const Plot& p) {
  const BodeLayout& l = p.layout;
  auto visible = [&](int y) { return y >= l.phaseTop && y <= l.phaseBottom; };
  const int zeroRow = l.ZeroDegreeRow();
  if (visible(zeroRow)) {
    SetGridPen(p, PenStyle::DashDotDot);
    HorizontalLine(p, zeroRow);
    LeftLabel(p, zeroRow, "0 deg");
  }
  auto gridLine = [&](int v) {
    const int y = l.PhaseRow(v);
    if (!visible(y)) return;
    SetGridPen(p, PenStyle::Dot);
    HorizontalLine(p, y);
    LeftLabel(p, y, FormatBodeDegreeLabel(v));
  };
  for (int v = 45; v <= 360; v += 45) gridLine(v);
  for (int v = -45; v >= -360; v -= 45) gridLine(v);
}

// Left, bottom and top edges of each plot; neither has a right edge.
void DrawFrames(const Plot& p) {
  const BodeLayout& l = p.layout;
  SetGridPen(p, PenStyle::Solid);
  for (const auto [top, bottom] :
       {std::array{l.magnitudeTop, l.magnitudeBottom}, std::array{l.phaseTop, l.phaseBottom}}) {
    p.canvas.MoveTo(l.left, top);
    p.canvas.LineTo(l.left, bottom);
    p.canvas.MoveTo(l.left, bottom);
    p.canvas.LineTo(l.right, bottom);
    p.canvas.MoveTo(l.left, top);
    p.canvas.LineTo(l.right, top);
  }
}

void Record(BodeColumns& columns, int column, double frequency, double magnitude) {
  if (column < 0 || column >= BodeColumnCapacity) return;
  columns.frequency[static_cast<std::size_t>(column)] = frequency;
  columns.magnitude[static_cast<std::size_t>(column)] = magnitude;
}

void RecordPhase(BodeColumns& columns, int column, double phase) {
  if (column < 0 || column >= BodeColumnCapacity) return;
  columns.phase[static_cast<std::size_t>(column)] = phase;
}

// Both curves with a 3-pixel pen, a quarter pixel per sample in the standard picture; each
// column remembers the last sample that falls in it.
void DrawCurves(Canvas& canvas, const BodeLayout& l, const BodeResponse& r, Color color,
                BodeColumns& columns) {
  canvas.SetPen(Pen{color, 3, PenStyle::Solid, PenMode::Copy});
  const int lastIndex = static_cast<int>(r.frequency.size()) - 1;
  const double columnsPerSample = static_cast<double>(l.right - l.left) / lastIndex;

  canvas.MoveTo(l.left, l.MagnitudeRow(r.magnitude[0]));
  Record(columns, 0, r.frequency[0], r.magnitude[0]);
  for (int i = 1; i <= lastIndex; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int x = TruncateToPixel(i * columnsPerSample + l.left);
    const int y = l.MagnitudeRow(r.magnitude[k]);
    canvas.LineTo(x, y);
    Record(columns, x - l.left, r.frequency[k], r.magnitude[k]);
  }

  canvas.MoveTo(l.left, l.PhaseRow(r.phase[0]));
  RecordPhase(columns, 0, r.phase[0]);
  for (int i = 1; i <= lastIndex; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int x = TruncateToPixel(i * columnsPerSample + l.left);
    canvas.LineTo(x, l.PhaseRow(r.phase[k]));
    RecordPhase(columns, x - l.left, r.phase[k]);
  }
}

}  // namespace

void PlotBode(Canvas& canvas, const BodeResponse& response, bool normalColors,
              BodeColumns& columns) {
  const std::size_t n = response.frequency.size();
  if (n < 2 || response.magnitude.size() != n || response.phase.size() != n) return;

  const BodeLayout layout = MakeBodeLayout(canvas.Width(), canvas.Height(), response);
  columns.left = layout.left;
  columns.right = layout.right;

  // The labels lie outside the plots; no clip of an earlier picture may hide them.
  canvas.ClearClipRect();
  const Color ink = normalColors ? colors::Red : colors::Black;
  canvas.SetFontPointSize(PlotFontPointSize());
  canvas.SetFontColor(ink);
  const Plot plot{canvas, layout, ink, canvas.TextHeight("0 dB")};

  DrawFrequencyGrid(plot, response.frequency);
  DrawMagnitudeGrid(plot);
  DrawPhaseGrid(plot);
  DrawFrames(plot);
  DrawCurves(canvas, layout, response, normalColors ? colors::Blue : colors::Black, columns);
}

}  // namespace vireo
