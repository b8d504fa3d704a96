/*
 * Builds two drawing callbacks, one run beneath the locus dots and one over the marks. The first
 * reserves the cells of the root marks, has the rules' labels and arrows decided, then paints the
 * shading, the grid and the boundaries; the second draws the rules from what was decided. Both
 * hold the same layout, so the first must run on the same picture before the second, or the rules
 * appear without labels and arrows. Dots hidden by a label are counted from the root store, since
 * the canvas does not show them yet.
 */
#include "design/drawing/locus_overlay_layers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "design/drawing/damping_grid.h"
#include "design/drawing/requirement_shading.h"
#include "design/drawing/rules_drawing.h"
#include "types/pixel_truncation.h"

namespace vireo {

namespace {

// The labels decided while the layer under the dots is drawn, for the layer over the marks.
struct RulesLayout {
  std::vector<PlacedLabel> labels;
  std::vector<BranchArrow> arrows;
};

// The cells of the zeros' and poles' marks, which no label may cover.
void ReserveRootMarks(LabelPlacer& labels, const PlotWindow& window, const ZoomState& zoom,
                      std::span<const Complex> roots) {
  for (const Complex& root : roots) {
    const PixelPoint p = PixelOf(window, zoom, root);
    // Right and bottom are exclusive, so the cell is 15 pixels wide and high with p in the middle.
    labels.Reserve({p.x - 7, p.y - 7, p.x + 8, p.y + 8});
  }
}

// Counts of the locus dots' pixels over rectangles of the picture, from a table of sums
// over every rectangle from the top left corner (each dot counted as the square it covers).
class DotCover {
 public:
  // The table has one more row and column than the canvas; row 0 and column 0 stay zero, so sums
  // at the top and left edges need no special case.
  DotCover(const Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
           const LocusStore& store)
      : width_(canvas.Width() + 1),
        height_(canvas.Height() + 1),
        sums_(static_cast<std::size_t>(width_) * height_, 0) {
    const int reach = LocusDotPenWidth / 2;
    for (int i = 0; i < store.rootCount; ++i) {
      const Complex& root = store.roots[static_cast<std::size_t>(i)];
      if (IsPoleAtInfinity(root)) continue;
      const PixelPoint p = PixelOf(window, zoom, root);
      // height_ - 2 is the last pixel row, as height_ is one more than the canvas height.
      for (int y = std::max(p.y - reach, 0); y <= std::min(p.y + reach, height_ - 2); ++y) {
        for (int x = std::max(p.x - reach, 0); x <= std::min(p.x + reach, width_ - 2); ++x) {
          // Set to 1, not added to, so a pixel under several dots counts once.
          At(x + 1, y + 1) = 1;
        }
      }
    }
    for (int y = 1; y < height_; ++y) {
      // Works in place because the left and upper neighbours already hold finished sums.
      for (int x = 1; x < width_; ++x) At(x, y) += At(x - 1, y) + At(x, y - 1) - At(x - 1, y - 1);
    }
  }

  int Over(const PixelRect& r) const {
    // Entry (x, y) counts the pixels left of x and above y, so the exclusive edges index the table
    // directly. The cell {2, 3, 5, 7} gives Sum(5, 7) - Sum(2, 7) - Sum(5, 3) + Sum(2, 3), which
    // is columns 2 to 4 and rows 3 to 6.
    const int l = std::clamp(r.left, 0, width_ - 1);
    const int t = std::clamp(r.top, 0, height_ - 1);
    const int rt = std::clamp(r.right, 0, width_ - 1);
    const int b = std::clamp(r.bottom, 0, height_ - 1);
    if (rt <= l || b <= t) return 0;
    return Sum(rt, b) - Sum(l, b) - Sum(rt, t) + Sum(l, t);
  }

 private:
  int& At(int x, int y) { return sums_[static_cast<std::size_t>(y) * width_ + x]; }
  int Sum(int x, int y) const { return sums_[static_cast<std::size_t>(y) * width_ + x]; }

  int width_;
  int height_;
  std::vector<int> sums_;
};

}  // namespace

LocusLayers LocusOverlayLayers(const LocusOverlays& overlays, const PlotWindow& window,
                               const ZoomState& zoom, const LocusStore& store,
                               std::span<const Complex> zeros, std::span<const Complex> poles,
                               bool normalColors) {
  if (!overlays.Any()) return {};
  auto layout = std::make_shared<RulesLayout>();
  LocusLayers layers;
  layers.underDots = [&overlays, &window, zoom, &store, zeros, poles, normalColors,
                      layout](Canvas& canvas) {
    // Shared, so that a copy of the std::function below copies a pointer and not the whole table.
    const auto cover = std::make_shared<DotCover>(canvas, window, zoom, store);
    LabelPlacer labels(PlotArea(canvas.Width(), canvas.Height()),
                       [cover](const PixelRect& cell) { return cover->Over(cell); });
    ReserveRootMarks(labels, window, zoom, zeros);
    ReserveRootMarks(labels, window, zoom, poles);
    if (overlays.rules) {
      layout->labels =
          PlaceRulesLabels(canvas, window, zoom, *overlays.rules, labels, normalColors);
      layout->arrows =
          ArrowsShown(canvas, window, zoom, *overlays.rules, overlays.arrows, zeros, poles);
    }
    if (overlays.region) ShadeFailingRegion(canvas, window, zoom, *overlays.region, normalColors);
    if (overlays.dampingGrid) DrawDampingGrid(canvas, window, zoom, labels);
    if (overlays.region) DrawRegionBoundaries(canvas, window, zoom, *overlays.region, normalColors);
  };
  if (overlays.rules) {
    layers.overMarks = [&overlays, &window, zoom, normalColors, layout](Canvas& canvas) {
      DrawRootLocusRules(canvas, window, zoom, *overlays.rules, layout->arrows, layout->labels,
                         normalColors);
    };
  }
  return layers;
}

}  // namespace vireo
