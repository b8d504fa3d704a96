/*
 * Turns a click on the locus picture into a gain. The nearest stored step is looked up first,
 * because without a finite stored pole there is nothing to pick; then a point with an exact gain
 * inside the snap radius wins, and otherwise the branch is followed between the steps around the
 * nearest one. Distances are measured in plot pixels before scrolling, so the zoom offset is added
 * to the click.
 */
#include "scan/gain_pick.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "exact/real_roots.h"
#include "locus/missing_roots.h"
#include "locus/nearest_pole.h"
#include "scan/nearest_step.h"
#include "stability/stability.h"

namespace vireo {

namespace {

// A point with an exact gain of its own.
struct GainPoint {
  Complex point;
  double gain = 0.0;
};

// The stability analysis runs anew on each call, over the calculation's whole gain range. Either
// failure ends in an empty list, so it costs the snapping but not the pick.
std::vector<GainPoint> PointsWithExactGains(const LocusCalculation& calculation) {
  const TransferFunction& loop = calculation.WorkingFunction;
  StabilityReport report;
  try {
    report = AnalyseStability(loop.numerator, loop.denominator, calculation.Range);
  } catch (const CertificationFailure&) {
    return {};  // nothing to snap to: the branch gives the gain
  } catch (const MissingRoots&) {
    return {};
  }
  std::vector<GainPoint> points;
  for (const AxisCrossing& c : report.crossings) {
    points.push_back({{0.0, c.frequency}, c.gain});
    // The locus is symmetric about the real axis, so the mirrored point has the same gain. At
    // frequency 0 the two would be one point, which is added once.
    if (c.frequency != 0.0) points.push_back({{0.0, -c.frequency}, c.gain});
  }
  for (const BranchPoint& b : report.branchPoints) points.push_back({{b.point, 0.0}, b.gain});
  return points;
}

double PixelDistance(const PlotWindow& plot, const Complex& point, double column, double row) {
  return std::hypot(PlotX(plot, point.re) - column, PlotY(plot, point.im) - row);
}

std::optional<double> SnappedGain(const LocusCalculation& calculation, double column, double row) {
  std::optional<double> gain;
  // Starting at the radius makes one comparison do for both the limit and the nearest point:
  // distances of 5, 3 and 4 pixels bring it to 5, then 3, and the 4 is passed over. A later point
  // at an equal distance replaces the earlier one.
  double nearest = SnapRadiusPixels;
  for (const GainPoint& p : PointsWithExactGains(calculation)) {
    const double distance = PixelDistance(calculation.Plot, p.point, column, row);
    if (distance <= nearest) {
      nearest = distance;
      gain = p.gain;
    }
  }
  return gain;
}

// The gains from the step before `step` to the step after it.
GainRange GainsAround(const LocusCalculation& calculation, int step) {
  // The neighbours are held to the steps 0 to GainStepCount, so at step 0 the stretch runs from
  // step 0 to step 1. Sorting the two gains keeps min below max even if the gains fall as the
  // steps rise.
  const double before = calculation.GainOfStep(std::max(step - 1, 0));
  const double after = calculation.GainOfStep(std::min(step + 1, calculation.GainStepCount));
  return {std::min(before, after), std::max(before, after)};
}

}  // namespace

std::optional<double> PickGainAt(const LocusCalculation& calculation, const ZoomState& zoom,
                                 PixelPoint pixel) {
  const std::optional<int> step = NearestGainStep(calculation, zoom, pixel);
  if (!step) return std::nullopt;
  // The middle of the pixel stands for the point clicked, as for the nearest step.
  const double column = pixel.x + 0.5 + zoom.offsetX;
  const double row = pixel.y + 0.5 + zoom.offsetY;
  if (const std::optional<double> snapped = SnappedGain(calculation, column, row)) {
    return snapped;
  }
  // The click goes back to the s-plane, since the search along the branch works with s and not
  // with pixels.
  const Complex clicked = PointAtPlotPosition(calculation.Plot, column, row);
  const TransferFunction& loop = calculation.WorkingFunction;
  const NearestPoleResult near = NearestClosedLoopPole(
      loop.numerator, loop.denominator, {clicked.re, clicked.im}, GainsAround(calculation, *step));
  if (!near.nearest) return calculation.GainOfStep(*step);
  return near.nearest->gain;
}

}  // namespace vireo
