#include "design/drawing/requirement_shading.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "design/drawing/overlay_geometry.h"
#include "design/drawing/overlay_strokes.h"
#include "plot/drawing/plot_clip.h"

namespace vireo {

namespace {

PixelRect BoundaryStrokeArea(const Canvas& canvas) {
  const PixelRect area = PlotArea(canvas.Width(), canvas.Height());
  return {area.left - 4, area.top - 4, area.right + 4, area.bottom + 4};
}

std::vector<ScreenPoint> Circle(const PlotWindow& window, const ZoomState& zoom, double r) {
  const double pixels = r * window.scale;
  const int count = static_cast<int>(
      std::clamp(std::ceil(std::numbers::pi / std::acos(std::max(0.0, 1.0 - 0.25 / pixels))) * 2,
                 16.0, 8192.0));
  std::vector<ScreenPoint> points;
  points.reserve(static_cast<std::size_t>(count) + 1);
  for (int k = 0; k <= count; ++k) {
    const double angle = 2 * std::numbers::pi * k / count;
    points.push_back(ScreenOf(window, zoom, {r * std::cos(angle), r * std::sin(angle)}));
  }
  return points;
}

}  // namespace

void ShadeFailingRegion(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                        const PlaneRegion& region, bool normalColors) {
  BeginPlotClip(canvas);
  canvas.RecolorWhere(colors::White, FailingTint(normalColors), [&](int x, int y) {
    return !RegionContains(region, PlaneAt(window, zoom, x + 0.5, y + 0.5));
  });
  EndPlotClip(canvas);
}

void DrawRegionBoundaries(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                          const PlaneRegion& region, bool normalColors) {
  const PixelRect plot = PlotArea(canvas.Width(), canvas.Height());
  const PixelRect area = BoundaryStrokeArea(canvas);
  const double reach = 1.05 * VisibleRadiiOf(window, zoom, plot).farthest;
  canvas.SetPen(Pen{BoundaryColor(normalColors), BoundaryPenWidth, PenStyle::Solid, PenMode::Copy});
  BeginPlotClip(canvas);
  if (region.minZeta) {
    const double zeta = *region.minZeta;
    const double across = std::sqrt(1.0 - zeta * zeta);
    const ScreenPoint origin = ScreenOf(window, zoom, {0.0, 0.0});
    StrokeSegment(canvas, origin, ScreenOf(window, zoom, {-zeta * reach, across * reach}), area);
    StrokeSegment(canvas, origin, ScreenOf(window, zoom, {-zeta * reach, -across * reach}), area);
  }
  if (region.minDecay) {
    const double x = ScreenOf(window, zoom, {-*region.minDecay, 0.0}).x;
    StrokeSegment(canvas, {x, static_cast<double>(plot.top)}, {x, static_cast<double>(plot.bottom)},
                  area);
  }
  if (region.minRadius) StrokePolyline(canvas, Circle(window, zoom, *region.minRadius), area);
  EndPlotClip(canvas);
}

}  // namespace vireo
