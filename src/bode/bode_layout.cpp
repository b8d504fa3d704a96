/*
 * Divides a picture between the two Bode plots and converts decibels and degrees to pixel rows.
 * MakeBodeLayout fixes the frames first, then the value ranges, and last the scales that depend on
 * both. The row methods read those scales, so they are meaningful only on a layout it has
 * returned.
 */
#include "bode/bode_layout.h"

#include <algorithm>

#include "types/pixel_truncation.h"

namespace vireo {

namespace {

// Narrow ranges are widened to this many units, centred on their middle.
constexpr double MinimumRange = 2.0;

// A constant phase of -90 becomes -89 to -91, which keeps the scale from being 0. The new minimum
// is taken from the new maximum, so the order matters.
void WidenNarrowRange(double& max, double& min) {
  if (max - min < MinimumRange) {
    max = (max + min) / 2.0 + MinimumRange / 2.0;
    min = max - MinimumRange;
  }
}

}  // namespace

// Rows grow downwards, so the scaled value is subtracted from the sum of both edges.
int BodeLayout::MagnitudeRow(double v) const {
  return magnitudeTop + magnitudeBottom -
         TruncateToPixel(v / decibelsPerRow + magnitudeTop - decibelMin / decibelsPerRow + 0.5);
}

int BodeLayout::PhaseRow(double v) const {
  return phaseTop + phaseBottom -
         TruncateToPixel(v / degreesPerRow + phaseTop - degreeMin / degreesPerRow + 0.5);
}

// A minimum above 0 dB gives a row below the frame, so callers must check the range.
int BodeLayout::ZeroDecibelRow() const {
  return magnitudeTop +
         TruncateToPixel((magnitudeBottom - magnitudeTop) + decibelMin / decibelsPerRow + 0.5);
}

int BodeLayout::ZeroDegreeRow() const {
  return phaseTop + TruncateToPixel((phaseBottom - phaseTop) + degreeMin / degreesPerRow + 0.5);
}

BodeLayout MakeBodeLayout(int width, int height, const BodeResponse& response) {
  BodeLayout layout;
  layout.right = width - 7;
  layout.magnitudeBottom = (height - 13) / 2 - 3;
  layout.phaseTop = (height - 13) / 2 + 3;
  layout.phaseBottom = height - 20;

  // Starting values that any ordinary sample replaces. With no samples, widening turns them into
  // the range -1 to 1.
  layout.decibelMax = -1e300;
  layout.decibelMin = 1e300;
  for (double v : response.magnitude) {
    layout.decibelMax = std::max(layout.decibelMax, v);
    layout.decibelMin = std::min(layout.decibelMin, v);
  }
  layout.degreeMax = -1e300;
  layout.degreeMin = 1e300;
  for (double v : response.phase) {
    layout.degreeMax = std::max(layout.degreeMax, v);
    layout.degreeMin = std::min(layout.degreeMin, v);
  }
  WidenNarrowRange(layout.decibelMax, layout.decibelMin);
  WidenNarrowRange(layout.degreeMax, layout.degreeMin);

  // The 1 taken off keeps the maximum one row clear of the top frame line.
  layout.decibelsPerRow =
      (layout.decibelMax - layout.decibelMin) / (layout.magnitudeBottom - layout.magnitudeTop - 1);
  layout.degreesPerRow =
      (layout.degreeMax - layout.degreeMin) / (layout.phaseBottom - layout.phaseTop - 1);
  return layout;
}

}  // namespace vireo
