#include "design/drawing/requirement_shading.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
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

// Which pixels of a row of the plot area show a point outside the region. Between the
// columns where a boundary crosses the row (a ray of the sector, the line, the circle) every
// pixel is on one side of each boundary, so one point decides a whole stretch; the pixels
// within a few columns of a crossing are each decided by RegionContains itself, so that the
// tint follows the region's own test to the pixel. The predicate is asked of a few dozen
// pixels a row instead of hundreds.
class FailingRows {
 public:
  FailingRows(const PlotWindow& window, const ZoomState& zoom, const PlaneRegion& region,
              const PixelRect& area)
      : window_(window), zoom_(zoom), region_(region), area_(area) {}

  bool Fails(int x, int y) {
    if (y != row_) Decide(y);
    return fails_[static_cast<std::size_t>(x - area_.left)] != 0;
  }

 private:
  bool FailsAt(int x, int y) const {
    return !RegionContains(region_, PlaneAt(window_, zoom_, x + 0.5, y + 0.5));
  }

  // The columns (of pixel centres, as real numbers) where the boundaries cross row y.
  std::vector<double> Crossings(int y) const {
    const double im = PlaneAt(window_, zoom_, 0.0, y + 0.5).im;
    std::vector<double> res;
    if (region_.minZeta) {
      const double z = *region_.minZeta;
      res.push_back(z < 1.0 ? -z / std::sqrt(1.0 - z * z) * std::fabs(im) : 0.0);
    }
    if (region_.minDecay) res.push_back(-*region_.minDecay);
    if (region_.minRadius && std::fabs(im) <= *region_.minRadius) {
      const double half = std::sqrt(*region_.minRadius * *region_.minRadius - im * im);
      res.insert(res.end(), {-half, half});
    }
    std::vector<double> columns;
    for (double re : res) columns.push_back(ScreenOf(window_, zoom_, {re, im}).x - 0.5);
    return columns;
  }

  void Decide(int y) {
    row_ = y;
    const int width = area_.right - area_.left;
    fails_.assign(static_cast<std::size_t>(std::max(width, 0)), 0);
    std::vector<char> exact(fails_.size(), 0);
    for (double column : Crossings(y)) {
      const double from = std::max(column - Margin, static_cast<double>(area_.left));
      const double to = std::min(column + Margin, static_cast<double>(area_.right - 1));
      for (int x = static_cast<int>(std::ceil(from)); x <= to; ++x) {
        exact[static_cast<std::size_t>(x - area_.left)] = 1;
      }
    }
    // A stretch between crossings takes the side of its first pixel.
    std::optional<char> stretch;
    for (int i = 0; i < width; ++i) {
      const int x = area_.left + i;
      if (exact[static_cast<std::size_t>(i)]) {
        fails_[static_cast<std::size_t>(i)] = FailsAt(x, y) ? 1 : 0;
        stretch.reset();
        continue;
      }
      if (!stretch) stretch = FailsAt(x, y) ? 1 : 0;
      fails_[static_cast<std::size_t>(i)] = *stretch;
    }
  }

  static constexpr double Margin = 2.0;  // columns decided one by one beside a crossing

  const PlotWindow& window_;
  ZoomState zoom_;
  const PlaneRegion& region_;
  PixelRect area_;
  int row_ = -1;
  std::vector<char> fails_;
};

}  // namespace

void ShadeFailingRegion(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                        const PlaneRegion& region, bool normalColors) {
  const PixelRect area = PlotArea(canvas.Width(), canvas.Height());
  FailingRows rows(window, zoom, region, area);
  BeginPlotClip(canvas);
  canvas.RecolorWhere(colors::White, FailingTint(normalColors),
                      [&rows](int x, int y) { return rows.Fails(x, y); });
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
