/*
 * Decides and draws the root locus rules: asymptotes, diamonds at branch points and axis
 * crossings, direction rays, arrows on the branches and their labels. The work has two stages.
 * PlaceRulesLabels and ArrowsShown first choose what fits and draw nothing; DrawRootLocusRules
 * then paints those choices. Both stages need the same window and zoom, because the labels are
 * kept as pixel positions while the marks are worked out again from the plane.
 */
#include "design/drawing/rules_drawing.h"

#include <cmath>
#include <string>

#include "design/drawing/overlay_strokes.h"
#include "format/number_format.h"
#include "plot/drawing/plot_clip.h"
#include "types/pixel_truncation.h"

namespace vireo {

namespace {

// Strokes are cut 8 pixels outside the plot area, so that the cut ends of wide strokes fall where
// the plot clip hides them.
PixelRect RulesStrokeArea(const Canvas& canvas) {
  const PixelRect area = PlotArea(canvas.Width(), canvas.Height());
  return {area.left - 8, area.top - 8, area.right + 8, area.bottom + 8};
}

// The distance is in pixels only if the direction has length 1; a negative one goes backwards.
ScreenPoint Along(ScreenPoint from, ScreenPoint direction, double distance) {
  return {from.x + direction.x * distance, from.y + direction.y * distance};
}

std::string GainText(double gain) {
  return "K=" + FormatPictureFigure(gain);
}

std::string AngleText(double degrees) {
  return FormatPictureFigure(degrees) + "\u00B0";
}

// Where a crossing's points lie: ±jω, or the origin alone for ω = 0.
std::vector<Complex> CrossingPoints(const AxisCrossing& crossing) {
  // Without this case the origin would be listed twice, and its diamond drawn twice.
  if (crossing.frequency == 0.0) return {{0.0, 0.0}};
  return {{0.0, crossing.frequency}, {0.0, -crossing.frequency}};
}

// The centres around a mark at p where a label of the size may go: above, below, right,
// left, then the corners.
std::vector<ScreenPoint> AroundMark(ScreenPoint p, int width, int height, bool sideFirst) {
  const double gapX = width / 2.0 + BranchMarkRadius + 3;
  const double gapY = height / 2.0 + BranchMarkRadius + 2;
  const std::vector<ScreenPoint> vertical = {{p.x, p.y - gapY}, {p.x, p.y + gapY}};
  const std::vector<ScreenPoint> side = {{p.x + gapX, p.y}, {p.x - gapX, p.y}};
  // Crossings lie on the imaginary axis and ask for the sides first; branch points lie on the real
  // axis and ask for above and below first. Either way the first choices keep the label off the
  // axis its mark lies on. The order matters because the placer takes the earlier of equally good
  // candidates.
  std::vector<ScreenPoint> centres = sideFirst ? side : vertical;
  const std::vector<ScreenPoint>& then = sideFirst ? vertical : side;
  centres.insert(centres.end(), then.begin(), then.end());
  for (double sx : {1.0, -1.0}) {
    // A negative sy is up, so the upper corner is tried before the lower one on each side.
    for (double sy : {-1.0, 1.0}) centres.push_back({p.x + sx * gapX, p.y + sy * gapY});
  }
  return centres;
}

// Beyond the end of a direction ray: along it, then a little to either side.
std::vector<ScreenPoint> BeyondRay(ScreenPoint end, ScreenPoint direction, int width, int height) {
  // Half the label's diagonal is the farthest its edge can be from its centre, so the label clears
  // the ray's end at any angle. A label of 30 by 16 gives 17 + 2 = 19 pixels.
  const double reach = std::hypot(width / 2.0, height / 2.0) + 2.0;
  const ScreenPoint across{-direction.y, direction.x};
  std::vector<ScreenPoint> centres;
  // Straight on is tried first, then one label height to either side.
  for (double side : {0.0, 1.0, -1.0}) {
    centres.push_back(Along(Along(end, direction, reach), across, side * height));
  }
  return centres;
}

void ReserveMark(LabelPlacer& labels, ScreenPoint p, int radius) {
  const int x = TruncateToPixel(p.x);
  const int y = TruncateToPixel(p.y);
  // The extra 1 makes up for the exclusive right and bottom edges: the cell is 2 * radius + 1
  // pixels each way.
  labels.Reserve({x - radius, y - radius, x + radius + 1, y + radius + 1});
}

// The candidates depend on the size of the text, so centresFor is called with the measured width
// and height. A label that finds no room adds nothing to `placed`, so its entries cannot be
// matched by index to the rules' points.
void AddLabel(Canvas& canvas, LabelPlacer& labels, std::vector<PlacedLabel>& placed,
              const std::string& text, Color color,
              const std::function<std::vector<ScreenPoint>(int, int)>& centresFor) {
  canvas.SetFontPointSize(PlotFontPointSize());
  const std::vector<ScreenPoint> centres =
      centresFor(canvas.TextWidth(text), canvas.TextHeight(text));
  if (auto label = PlaceLabel(canvas, labels, text, color, centres)) {
    placed.push_back(std::move(*label));
  }
}

void DrawDiamond(Canvas& canvas, ScreenPoint p) {
  // The centre is truncated once and the corners are counted from it in whole pixels, which keeps
  // the diamond symmetrical. These lines are not cut to a stroke area; the caller's plot clip
  // bounds them.
  const int x = TruncateToPixel(p.x);
  const int y = TruncateToPixel(p.y);
  const int r = BranchMarkRadius;
  canvas.MoveTo(x, y - r);
  canvas.LineTo(x + r, y);
  canvas.LineTo(x, y + r);
  canvas.LineTo(x - r, y);
  canvas.LineTo(x, y - r);
}

// A head at `tip` pointing along `direction`: two strokes back from the tip.
void DrawArrowHead(Canvas& canvas, ScreenPoint tip, ScreenPoint direction, const PixelRect& area) {
  constexpr double wing = 8.0;
  constexpr double spread = 0.5;  // radians either side of the shaft
  for (double side : {spread, -spread}) {
    const double c = std::cos(side);
    const double s = std::sin(side);
    // The direction is turned by the spread and reversed; it must have length 1 for the strokes to
    // be `wing` pixels long. For a head pointing right, (1, 0), the two strokes end about 7 pixels
    // back and 3.8 pixels above and below the tip.
    const ScreenPoint back{-(direction.x * c - direction.y * s),
                           -(direction.x * s + direction.y * c)};
    StrokeSegment(canvas, tip, Along(tip, back, wing), area);
  }
}

void DrawAsymptotes(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                    const Asymptotes& asymptotes, const PixelRect& area) {
  const PixelRect plot = PlotArea(canvas.Width(), canvas.Height());
  // The rays start at the centroid, not the origin, so its distance is added to reach past each
  // visible point. With the farthest point at 10 and the centroid at -4, the reach is 14.5.
  const double reach =
      1.05 * VisibleRadiiOf(window, zoom, plot).farthest + std::fabs(asymptotes.centroid);
  const Complex centroid{asymptotes.centroid, 0.0};
  const ScreenPoint from = ScreenOf(window, zoom, centroid);
  for (double angle : asymptotes.anglesDegrees) {
    const double a = angle * std::acos(-1.0) / 180.0;
    const ScreenPoint to =
        ScreenOf(window, zoom, {centroid.re + reach * std::cos(a), reach * std::sin(a)});
    // The dashes are counted from the centroid, so the pattern stays fixed to it however the view
    // cuts the line.
    StrokeDashedSegment(canvas, from, to, AsymptoteDash, AsymptoteGap, area);
  }
}

void DrawDirectionRays(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                       const LocusProperties& rules, const PixelRect& area) {
  for (const BranchDirections& d : rules.departures) {
    const ScreenPoint p = ScreenOf(window, zoom, d.point);
    for (double angle : d.anglesDegrees) {
      const ScreenPoint u = ScreenDirection(angle);
      // The length is in pixels, so the rays look equally long at each zoom.
      const ScreenPoint end = Along(p, u, DirectionRayLength);
      StrokeSegment(canvas, p, end, area);
      DrawArrowHead(canvas, end, u, area);
    }
  }
  for (const BranchDirections& d : rules.arrivals) {
    const ScreenPoint p = ScreenOf(window, zoom, d.point);
    for (double angle : d.anglesDegrees) {
      const ScreenPoint u = ScreenDirection(angle);
      // The angle is the direction of travel into the point, so the ray lies on the opposite side:
      // for 180 degrees it comes in from the right. The tip stops 3 pixels short of the mark's
      // radius, so that the head is not lost in the mark.
      const ScreenPoint tip = Along(p, u, -BranchMarkRadius - 3.0);
      StrokeSegment(canvas, Along(p, u, -DirectionRayLength), tip, area);
      DrawArrowHead(canvas, tip, u, area);
    }
  }
}

}  // namespace

// Reserves the diamonds of all branch points and crossings before placing the first label, so that
// no early label covers a later mark. Labels are then placed for crossings, branch points,
// departures and arrivals in turn; when room is short, the later ones are left out.
std::vector<PlacedLabel> PlaceRulesLabels(Canvas& canvas, const PlotWindow& window,
                                          const ZoomState& zoom, const LocusProperties& rules,
                                          LabelPlacer& labels, bool normalColors) {
  const Color color = RulesColor(normalColors);
  std::vector<PlacedLabel> placed;
  for (const BranchPoint& b : rules.branchPoints)
    ReserveMark(labels, ScreenOf(window, zoom, {b.point, 0.0}), BranchMarkRadius);
  for (const AxisCrossing& c : rules.crossings) {
    for (const Complex& point : CrossingPoints(c)) {
      ReserveMark(labels, ScreenOf(window, zoom, point), BranchMarkRadius);
    }
  }
  for (const AxisCrossing& c : rules.crossings) {
    // A conjugate pair shares its gain and gets one label, at the point with the positive sign of
    // the frequency.
    const ScreenPoint p = ScreenOf(window, zoom, CrossingPoints(c).front());
    const std::string text = c.frequency == 0.0
                                 ? GainText(c.gain)
                                 : GainText(c.gain) + " \u03C9=" + FormatPictureFigure(c.frequency);
    AddLabel(canvas, labels, placed, text, color,
             [&](int w, int h) { return AroundMark(p, w, h, true); });
  }
  for (const BranchPoint& b : rules.branchPoints) {
    const ScreenPoint p = ScreenOf(window, zoom, {b.point, 0.0});
    AddLabel(canvas, labels, placed, GainText(b.gain), color,
             [&](int w, int h) { return AroundMark(p, w, h, false); });
  }
  for (const BranchDirections& d : rules.departures) {
    const ScreenPoint p = ScreenOf(window, zoom, d.point);
    for (double angle : d.anglesDegrees) {
      const ScreenPoint u = ScreenDirection(angle);
      AddLabel(canvas, labels, placed, AngleText(angle), color,
               [&](int w, int h) { return BeyondRay(Along(p, u, DirectionRayLength), u, w, h); });
    }
  }
  for (const BranchDirections& d : rules.arrivals) {
    const ScreenPoint p = ScreenOf(window, zoom, d.point);
    for (double angle : d.anglesDegrees) {
      // The label goes beyond the tail of the arriving ray, which points away from the point,
      // while the text still gives the arrival angle itself.
      const ScreenPoint back = ScreenDirection(angle + 180.0);
      AddLabel(canvas, labels, placed, AngleText(angle), color, [&](int w, int h) {
        return BeyondRay(Along(p, back, DirectionRayLength), back, w, h);
      });
    }
  }
  return placed;
}

// Thins the arrows greedily: each is kept if it lies well inside the plot and far enough from the
// marks and from the arrows kept before it. The order of `arrows` therefore decides which of two
// close ones survives.
std::vector<BranchArrow> ArrowsShown(const Canvas& canvas, const PlotWindow& window,
                                     const ZoomState& zoom, const LocusProperties& rules,
                                     std::span<const BranchArrow> arrows,
                                     std::span<const Complex> zeros,
                                     std::span<const Complex> poles) {
  const PixelRect plot = PlotArea(canvas.Width(), canvas.Height());
  std::vector<ScreenPoint> marks;
  for (const Complex& z : zeros) marks.push_back(ScreenOf(window, zoom, z));
  for (const Complex& p : poles) marks.push_back(ScreenOf(window, zoom, p));
  for (const BranchPoint& b : rules.branchPoints)
    marks.push_back(ScreenOf(window, zoom, {b.point, 0.0}));
  for (const AxisCrossing& c : rules.crossings) {
    for (const Complex& point : CrossingPoints(c)) marks.push_back(ScreenOf(window, zoom, point));
  }
  const auto farFromAll = [](ScreenPoint p, const std::vector<ScreenPoint>& others) {
    for (const ScreenPoint& o : others) {
      // Distances are measured on the screen, so zooming in can bring back arrows that were too
      // close. One at exactly ArrowSpacing is kept.
      if (std::hypot(p.x - o.x, p.y - o.y) < ArrowSpacing) return false;
    }
    return true;
  };
  std::vector<BranchArrow> shown;
  std::vector<ScreenPoint> taken;
  constexpr double inset = 10.0;
  for (const BranchArrow& arrow : arrows) {
    const ScreenPoint p = ScreenOf(window, zoom, arrow.point);
    // The inset leaves room for the head, whose tip is drawn 5 pixels ahead of the arrow's point.
    const bool inside = p.x >= plot.left + inset && p.x < plot.right - inset &&
                        p.y >= plot.top + inset && p.y < plot.bottom - inset;
    if (!inside || !farFromAll(p, marks) || !farFromAll(p, taken)) continue;
    shown.push_back(arrow);
    // Only kept arrows are added, so a rejected one does not crowd out its neighbours.
    taken.push_back(p);
  }
  return shown;
}

// Paints from back to front: the thin dashed asymptotes, the diamonds, the rays and arrows, and
// last the labels, so that no stroke crosses their text. The arrows and labels are drawn as given,
// with no second test for room.
void DrawRootLocusRules(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                        const LocusProperties& rules, std::span<const BranchArrow> arrows,
                        const std::vector<PlacedLabel>& labels, bool normalColors) {
  const PixelRect area = RulesStrokeArea(canvas);
  const Color color = RulesColor(normalColors);
  BeginPlotClip(canvas);
  if (rules.asymptotes) {
    canvas.SetPen(Pen{color, 1, PenStyle::Solid, PenMode::Copy});
    DrawAsymptotes(canvas, window, zoom, *rules.asymptotes, area);
  }
  // The asymptotes needed the thin pen; the strokes from here on share this wider one.
  canvas.SetPen(Pen{color, RulesPenWidth, PenStyle::Solid, PenMode::Copy});
  for (const BranchPoint& b : rules.branchPoints)
    DrawDiamond(canvas, ScreenOf(window, zoom, {b.point, 0.0}));
  for (const AxisCrossing& c : rules.crossings) {
    for (const Complex& point : CrossingPoints(c))
      DrawDiamond(canvas, ScreenOf(window, zoom, point));
  }
  DrawDirectionRays(canvas, window, zoom, rules, area);
  for (const BranchArrow& arrow : arrows) {
    const ScreenPoint p = ScreenOf(window, zoom, arrow.point);
    // The direction is given in the plane, so its imaginary part changes sign for the screen. It
    // is not normalised here, so it must have length 1 for the head to keep its size.
    const ScreenPoint u{arrow.direction.re, -arrow.direction.im};
    // Moving the tip 5 pixels ahead sets the head astride the point: it runs from 5 pixels in
    // front to about 2 behind.
    DrawArrowHead(canvas, Along(p, u, 5.0), u, area);
  }
  for (const PlacedLabel& label : labels) DrawPlacedLabel(canvas, label);
  EndPlotClip(canvas);
}

}  // namespace vireo
