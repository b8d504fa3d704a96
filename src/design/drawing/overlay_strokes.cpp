#include "design/drawing/overlay_strokes.h"

#include <algorithm>
#include <cmath>

#include "types/pixel_truncation.h"

namespace vireo {

void StrokeSegment(Canvas& canvas, ScreenPoint a, ScreenPoint b, const PixelRect& area) {
  const std::optional<ScreenSegment> visible = ClipSegment(a, b, area);
  if (!visible) return;
  // A wide pen paints the whole box around each segment it is given, so a long one is drawn
  // in short pieces (a wide stroke's round ends join them without a gap).
  const ScreenPoint from = visible->from;
  const ScreenPoint to = visible->to;
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  const int pieces =
      canvas.pen().width > 1 ? std::max(1, static_cast<int>(std::ceil(length / 16.0))) : 1;
  canvas.MoveTo(TruncateToPixel(from.x), TruncateToPixel(from.y));
  for (int i = 1; i <= pieces; ++i) {
    const double t = static_cast<double>(i) / pieces;
    canvas.LineTo(TruncateToPixel(from.x + t * (to.x - from.x)),
                  TruncateToPixel(from.y + t * (to.y - from.y)));
  }
}

void StrokeDashedSegment(Canvas& canvas, ScreenPoint a, ScreenPoint b, double dash, double gap,
                         const PixelRect& area) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (!(length > 0.0)) return;
  const std::optional<ScreenSegment> visible = ClipSegment(a, b, area);
  if (!visible) return;
  // The pattern is counted from a, so that it does not move with the clip.
  const double ux = (b.x - a.x) / length;
  const double uy = (b.y - a.y) / length;
  const double start = std::hypot(visible->from.x - a.x, visible->from.y - a.y);
  const double end = std::hypot(visible->to.x - a.x, visible->to.y - a.y);
  const double period = dash + gap;
  for (double t = std::floor(start / period) * period; t < end; t += period) {
    const double from = std::max(t, start);
    const double to = std::min(t + dash, end);
    if (to <= from) continue;
    StrokeSegment(canvas, {a.x + ux * from, a.y + uy * from}, {a.x + ux * to, a.y + uy * to}, area);
  }
}

void StrokePolyline(Canvas& canvas, std::span<const ScreenPoint> points, const PixelRect& area) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    StrokeSegment(canvas, points[i - 1], points[i], area);
  }
}

}  // namespace vireo
