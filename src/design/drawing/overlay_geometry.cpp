/*
 * Converts between the complex plane and the zoomed picture, and does the arithmetic on rays,
 * rectangles and round steps that the overlays build on. Results stay real numbers, so cutting
 * them to pixels is left to whoever draws.
 */
#include "design/drawing/overlay_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vireo {

ScreenPoint ScreenOf(const PlotWindow& window, const ZoomState& zoom, const Complex& point) {
  return {PlotX(window, point.re) - zoom.offsetX, PlotY(window, point.im) - zoom.offsetY};
}

Complex PlaneAt(const PlotWindow& window, const ZoomState& zoom, double x, double y) {
  return PointAtPlotPosition(window, x + zoom.offsetX, y + zoom.offsetY);
}

ScreenPoint ScreenDirection(double angleDegrees) {
  const double a = angleDegrees * std::numbers::pi / 180.0;
  // The sine is negated because rows grow downwards: 90 degrees gives (0, -1), up the screen.
  return {std::cos(a), -std::sin(a)};
}

VisibleRadii VisibleRadiiOf(const PlotWindow& window, const ZoomState& zoom,
                            const PixelRect& area) {
  const Complex topLeft = PlaneAt(window, zoom, area.left, area.top);
  const Complex bottomRight = PlaneAt(window, zoom, area.right, area.bottom);
  const double x0 = std::min(topLeft.re, bottomRight.re);
  const double x1 = std::max(topLeft.re, bottomRight.re);
  const double y0 = std::min(topLeft.im, bottomRight.im);
  const double y1 = std::max(topLeft.im, bottomRight.im);
  // Clamping 0 into the range gives the coordinate nearest the origin, which is 0 itself when the
  // axis is in view. For x from -3 to 1 and y from 2 to 4 the nearest point is (0, 2) and the
  // farthest (-3, 4), so the radii are 2 and 5.
  const double nearX = std::clamp(0.0, x0, x1);
  const double nearY = std::clamp(0.0, y0, y1);
  const double farX = std::max(std::fabs(x0), std::fabs(x1));
  const double farY = std::max(std::fabs(y0), std::fabs(y1));
  return {std::hypot(nearX, nearY), std::hypot(farX, farY)};
}

// Liang and Barsky's clipping of the parameter t of a + t (b - a), 0 <= t <= 1.
std::optional<ScreenSegment> ClipSegment(ScreenPoint a, ScreenPoint b, const PixelRect& area) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  double t0 = 0.0;
  double t1 = 1.0;
  // Keeps the t with p * t <= q: a negative p raises the entry t0, a positive one lowers the exit
  // t1, and p = 0 is a line parallel to the edge. From a.x = -10 to b.x = 30 with the left edge at
  // 0, p = -40 and q = -10, so t0 becomes 0.25.
  const auto narrow = [&](double p, double q) {
    if (p == 0.0) return q >= 0.0;
    const double t = q / p;
    if (p < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!narrow(-dx, a.x - area.left) || !narrow(dx, area.right - a.x) ||
      !narrow(-dy, a.y - area.top) || !narrow(dy, area.bottom - a.y)) {
    return std::nullopt;
  }
  return ScreenSegment{{a.x + t0 * dx, a.y + t0 * dy}, {a.x + t1 * dx, a.y + t1 * dy}};
}

double RoundStepAtLeast(double span) {
  // Written with a negation so that NaN also ends here.
  if (!(span > 0.0) || !std::isfinite(span)) return 1.0;
  const double power = std::pow(10.0, std::floor(std::log10(span)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    // The small tolerance keeps a span that is round but for rounding error from jumping to the
    // next step. A span of 30 has power 10; 10 and 20 are too small, so 50 is returned.
    if (m * power >= span * (1.0 - 1e-12)) return m * power;
  }
  return 10.0 * power;
}

}  // namespace vireo
