#pragma once

#include <string>

#include "platform/canvas.h"
#include "plot/drawing/plot_clip.h"
#include "plot/plot_window.h"

namespace vireo {

// The real and imaginary axes of the unzoomed picture: solid, in the scheme colour, unclipped.
void DrawAxes(Canvas& canvas, const PlotWindow& window, bool normalColors);

// Dotted horizontal grid lines every gridStep above and below the real axis, labelled at the
// right of the plot area; " 0" marks the real axis.
void DrawImaginaryGrid(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                       bool normalColors);

// Dotted vertical grid lines every gridStep right and left of the imaginary axis, labelled
// below the plot area; "0" marks the imaginary axis. A label that would overlap the one drawn
// before it on its side of the "0", or not lie wholly on the picture, is left out. After a
// zoom the lines to the right run up to window.ZoomMaxRe instead of the largest real part.
void DrawRealGrid(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                  bool normalColors);

// Tick label texts: "+j%4.1E", "-j%4.1E" of the magnitude, and "%+4.1E", always with a
// decimal point whatever the process locale.
std::string UpperImaginaryLabel(double v);
std::string LowerImaginaryLabel(double v);
std::string RealLabel(double v);

}  // namespace vireo
