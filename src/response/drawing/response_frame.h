#pragma once

#include <cmath>

#include <span>

#include "platform/canvas.h"
#include "platform/colors.h"
#include "response/floating_point_fault.h"
#include "types/pixel_truncation.h"

namespace vireo {

// The plot area of the step and frequency pictures; the room left of it and below it
// takes the labels.
struct ResponseFrame {
  int left = 67;
  int top = 7;
  int right = 0;   // picture width - 7
  int bottom = 0;  // picture height - 20

  static ResponseFrame Of(const Canvas& canvas) {
    return {67, 7, canvas.Width() - 7, canvas.Height() - 20};
  }
};

// Axes, grid and text are red in the normal scheme, the curve blue; the black scheme draws
// everything black.
inline Color ResponseGridColor(bool normalColors) {
  return normalColors ? colors::Red : colors::Black;
}
inline Color ResponseCurveColor(bool normalColors) {
  return normalColors ? colors::Blue : colors::Black;
}

// Samples are the results of checked arithmetic, so an infinity or a NaN among them is the
// trace of a fault upstream; it is reported as one rather than scaled.
inline void RejectNonFiniteSamples(std::span<const double> samples) {
  for (const double v : samples) {
    if (std::isnan(v)) throw FloatingPointFault("Invalid floating point operation");
    if (std::isinf(v)) throw FloatingPointFault("Floating point overflow");
  }
}

// The largest and smallest of the samples (from -1e300 and 1e300, each replaced only by a
// strictly larger, respectively smaller, sample).
struct SampleExtremes {
  double maximum = -1e300;
  double minimum = 1e300;
};
inline SampleExtremes ExtremesOf(std::span<const double> samples) {
  SampleExtremes extremes;
  for (const double v : samples) {
    if (v > extremes.maximum) extremes.maximum = v;
    if (v < extremes.minimum) extremes.minimum = v;
  }
  return extremes;
}

// The scaled values of the plots always come out of the same form: a sample v of a band
// [low, low + (B - T - 1)·unitsPerPixel] lands on row T + B - trunc((v - low)/upp + T + 0.5),
// the top of the band on T + 1 and its bottom on B.
inline int ResponseRow(const ResponseFrame& frame, double value, double low, double unitsPerPixel) {
  return frame.top + frame.bottom -
         TruncateToPixel((value - low) / unitsPerPixel + frame.top + 0.5);
}

}  // namespace vireo
