/*
 * Draws a grid of constant damping ratio, as rays from the origin, and of constant natural
 * frequency, as half circles around it, over the left half of the s-plane. DrawDampingGrid finds
 * the radii in view, which set the length of the rays and the choice of arcs, and draws both
 * between BeginPlotClip and EndPlotClip. Points go from the plane to the screen through ScreenOf.
 * Rays and arcs share one LabelPlacer, and the rays' labels are placed first.
 */
#include "design/drawing/damping_grid.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "design/drawing/overlay_strokes.h"
#include "format/number_format.h"
#include "plot/drawing/plot_clip.h"

namespace vireo {

namespace {

// The picture's plot area, grown by a few pixels: segments are clipped to it before they are
// drawn (the canvas's clip then cuts them exactly).
PixelRect StrokeArea(const Canvas& canvas) {
  const PixelRect area = PlotArea(canvas.Width(), canvas.Height());
  return {area.left - 4, area.top - 4, area.right + 4, area.bottom + 4};
}

// Candidate centres for a ray's label: on the ray, backing from where it leaves the picture
// towards the origin.
std::vector<ScreenPoint> RayLabelCentres(const ScreenSegment& visible, double inset) {
  const double dx = visible.from.x - visible.to.x;
  const double dy = visible.from.y - visible.to.y;
  const double length = std::hypot(dx, dy);
  std::vector<ScreenPoint> centres;
  // Written so that NaN is turned away along with zero, as the division below needs a positive
  // length.
  if (!(length > 0.0)) return centres;
  // Up to eight centres, 14 pixels apart: an inset of 20 on a ray 60 pixels long gives 20, 34 and
  // 48.
  for (double back = inset; back < length && centres.size() < 8; back += 14.0) {
    centres.push_back({visible.to.x + dx / length * back, visible.to.y + dy / length * back});
  }
  return centres;
}

void DrawDampingRays(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom, double reach,
                     LabelPlacer& labels) {
  const PixelRect area = PlotArea(canvas.Width(), canvas.Height());
  const ScreenPoint origin = ScreenOf(window, zoom, {0.0, 0.0});
  for (double zeta : GridDampingRatios) {
    // The ray's end is reach times (-zeta, ±across), a point at distance reach from the origin: a
    // ratio of 0.6 gives (-0.6, ±0.8) times reach. The ratio must not exceed 1, or the root is
    // NaN.
    const double across = std::sqrt(1.0 - zeta * zeta);
    const ScreenPoint upper = ScreenOf(window, zoom, {-zeta * reach, across * reach});
    const ScreenPoint lower = ScreenOf(window, zoom, {-zeta * reach, -across * reach});
    canvas.SetPen(Pen{DampingGridColor, 1, PenStyle::Solid, PenMode::Copy});
    StrokeSegment(canvas, origin, upper, StrokeArea(canvas));
    StrokeSegment(canvas, origin, lower, StrokeArea(canvas));

    const std::string text = "\u03B6=" + FormatPictureFigure(zeta);
    // Half the text's width and 3 pixels more, so that a label centred there stays clear of the
    // edge where the ray leaves the picture.
    const double inset = canvas.TextWidth(text) / 2.0 + 3.0;
    std::vector<ScreenPoint> centres;
    // Both rays of a ratio offer centres for a single label, those of the upper ray first. A ray
    // outside the plot area offers none.
    for (const ScreenPoint& end : {upper, lower}) {
      if (const std::optional<ScreenSegment> visible = ClipSegment(origin, end, area)) {
        const std::vector<ScreenPoint> more = RayLabelCentres(*visible, inset);
        centres.insert(centres.end(), more.begin(), more.end());
      }
    }
    if (const auto label = PlaceLabel(canvas, labels, text, DampingLabelColor, centres)) {
      DrawPlacedLabel(canvas, *label);
    }
  }
}

// Vertices of the half circle |s| = r in the left half-plane, from the top to the bottom:
// enough that no chord strays more than a quarter pixel from the arc, and never more than
// the plot can show.
std::vector<ScreenPoint> HalfCircle(const PlotWindow& window, const ZoomState& zoom, double r) {
  const double pixels = r * window.scale;
  // For a radius of 100 pixels, pi / acos(0.9975) is 44.4, so 45 chords. A tiny radius is held to
  // 8 chords by the clamp. For a huge one acos may reach 0 and the quotient infinity, so the clamp
  // must come before the cast to int.
  const int count = static_cast<int>(std::clamp(
      std::ceil(std::numbers::pi / std::acos(std::max(0.0, 1.0 - 0.25 / pixels))), 8.0, 4096.0));
  std::vector<ScreenPoint> points;
  points.reserve(static_cast<std::size_t>(count) + 1);
  for (int k = 0; k <= count; ++k) {
    const double angle = std::numbers::pi / 2 + std::numbers::pi * k / count;
    points.push_back(ScreenOf(window, zoom, {r * std::cos(angle), r * std::sin(angle)}));
  }
  return points;
}

void DrawNaturalFrequencyArcs(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                              const VisibleRadii& radii, LabelPlacer& labels) {
  for (double r : GridNaturalFrequencies(radii)) {
    canvas.SetPen(Pen{DampingGridColor, 1, PenStyle::Solid, PenMode::Copy});
    StrokePolyline(canvas, HalfCircle(window, zoom, r), StrokeArea(canvas));
    std::vector<ScreenPoint> centres;
    // Degrees from the negative real axis, offered in turn to both sides. At most 70 keeps the
    // centres between 110 and 250 degrees, on the half circle that is drawn.
    for (double away : {10.0, -10.0, 25.0, -25.0, 40.0, -40.0, 55.0, -55.0, 70.0, -70.0}) {
      const double angle = (180.0 + away) * std::numbers::pi / 180.0;
      centres.push_back(ScreenOf(window, zoom, {r * std::cos(angle), r * std::sin(angle)}));
    }
    const std::string text = "\u03C9n=" + FormatPictureFigure(r);
    if (const auto label = PlaceLabel(canvas, labels, text, DampingLabelColor, centres)) {
      DrawPlacedLabel(canvas, *label);
    }
  }
}

}  // namespace

// Picks the multiples of a round step that lie between the two radii. With radii 2.3 to 9 and a
// step of 2, k starts at 2 and gives 4, 6 and 8.
std::vector<double> GridNaturalFrequencies(const VisibleRadii& radii) {
  double step = RoundStepAtLeast((radii.farthest - radii.nearest) / MaxNaturalFrequencyArcs);
  std::vector<double> frequencies;
  for (int attempt = 0; attempt < 4; ++attempt) {
    frequencies.clear();
    for (double k = std::ceil(radii.nearest / step); k * step <= radii.farthest; ++k) {
      // The multiple 0 is left out, as a circle of radius 0 is just the origin.
      if (k > 0) frequencies.push_back(k * step);
      // One frequency over the limit is enough to show that the step is too small.
      if (frequencies.size() > static_cast<std::size_t>(MaxNaturalFrequencyArcs)) break;
    }
    if (frequencies.size() <= static_cast<std::size_t>(MaxNaturalFrequencyArcs)) break;
    // A range can hold one multiple more than its length divided by the step: 2 to 8 in steps of 2
    // is three steps but four arcs. The factor 1.5 asks for a coarser step before the next
    // attempt.
    step = RoundStepAtLeast(step * 1.5);
  }
  return frequencies;
}

void DrawDampingGrid(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                     LabelPlacer& labels) {
  const PixelRect area = PlotArea(canvas.Width(), canvas.Height());
  const VisibleRadii radii = VisibleRadiiOf(window, zoom, area);
  // Must come before the drawing, since the rays' label inset is measured with TextWidth in this
  // font.
  canvas.SetFontPointSize(PlotFontPointSize());
  BeginPlotClip(canvas);
  // The rays end 5 % beyond the farthest radius, so it is the clipping that cuts them and not
  // their own end.
  DrawDampingRays(canvas, window, zoom, 1.05 * radii.farthest, labels);
  DrawNaturalFrequencyArcs(canvas, window, zoom, radii, labels);
  EndPlotClip(canvas);
}

}  // namespace vireo
