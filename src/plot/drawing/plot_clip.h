#pragma once

#include "platform/canvas.h"
#include "platform/colors.h"

namespace vireo {

// Axes, grid and labels: red in the normal scheme, black in the black one.
inline Color SchemeColor(bool normalColors) {
  return normalColors ? colors::Red : colors::Black;
}

// Restricts drawing to the plot area of the canvas's picture; EndPlotClip lifts it.
void BeginPlotClip(Canvas& canvas);
void EndPlotClip(Canvas& canvas);

}  // namespace vireo
