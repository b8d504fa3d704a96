#pragma once

#include "platform/canvas.h"
#include "plot/drawing/plot_clip.h"
#include "plot/plot_window.h"
#include "types/complex.h"

namespace vireo {

// A filled square over the pixel columns x - 5 .. x + 4 and rows y - 5 .. y + 5, clipped to
// the plot area; black in the black scheme.
void DrawMarkedSquare(Canvas& canvas, int x, int y, Color color, bool normalColors);

// The line from the dominant pole's pixel to the origin's, black in both schemes, clipped
// to the plot area. Returns the pole's damping factor.
double DrawDampingLine(Canvas& canvas, const PlotWindow& plot, const ZoomState& zoom, int x, int y,
                       const Complex& pole);

}  // namespace vireo
