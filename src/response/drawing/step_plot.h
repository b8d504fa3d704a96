#pragma once

#include <span>

#include "platform/canvas.h"

namespace vireo {

// The largest and smallest value a response plot reports in its readout.
struct PlotRange {
  double maximum = 0.0;
  double minimum = 0.0;
};

// Draws the step response samples y[0 .. count] (interval dt) on the blank picture: left
// axis, zero line, six dotted time divisions labelled in seconds, value grid lines at the
// same pixel spacing, and the response as a thick curve fitted to the plot's height, however
// small its variation. A response without any (all samples equal) is drawn in a window from
// its value - 1 to + 1. Returns the largest and smallest sample. Throws FloatingPointFault,
// with nothing drawn, when the scaling arithmetic faults.
PlotRange PlotStepResponse(Canvas& canvas, double dt, std::span<const double> y, bool normalColors);

}  // namespace vireo
