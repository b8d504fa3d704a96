#pragma once

#include <optional>

#include "plot/plot_window.h"
#include "types/complex.h"
#include "types/pixel_rect.h"

namespace vireo {

// Positions on the (possibly zoomed) locus picture as real numbers, before truncation to a
// pixel: the overlays are drawn through the same mapping and zoom offsets as the dots.
struct ScreenPoint {
  double x = 0.0;
  double y = 0.0;
};

ScreenPoint ScreenOf(const PlotWindow& window, const ZoomState& zoom, const Complex& point);
// The point of the plane at a screen position (the inverse of ScreenOf).
Complex PlaneAt(const PlotWindow& window, const ZoomState& zoom, double x, double y);
// The screen direction of a direction of the plane (one scale serves both axes; rows grow
// downwards).
ScreenPoint ScreenDirection(double angleDegrees);

// The distances from the origin of the plane to the nearest and the farthest point of the
// plot area as shown.
struct VisibleRadii {
  double nearest = 0.0;
  double farthest = 0.0;
};
VisibleRadii VisibleRadiiOf(const PlotWindow& window, const ZoomState& zoom, const PixelRect& area);

// The part of the segment a - b inside the rectangle (as real numbers, right and bottom
// edges included); none when it misses it.
struct ScreenSegment {
  ScreenPoint from;
  ScreenPoint to;
};
std::optional<ScreenSegment> ClipSegment(ScreenPoint a, ScreenPoint b, const PixelRect& area);

// The smallest of 1, 2 and 5 times a power of ten that is at least `span`.
double RoundStepAtLeast(double span);

}  // namespace vireo
