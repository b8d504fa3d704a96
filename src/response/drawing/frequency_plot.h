#pragma once

#include <span>

#include "platform/canvas.h"
#include "response/drawing/step_plot.h"

namespace vireo {

// Draws the closed-loop magnitude decibels[0 .. count] over the logarithmic frequencies
// hertz[0 .. count] on the blank picture: decade lines (dash-dot-dot, labelled in Hz) and
// dotted lines at 2 … 9 times each decade, a dash-dot-dot 0 dB line, dotted lines at every
// 10 dB from -200 to +200 dB, the axes, and the response as a thick curve. The height fits
// the values; a range under 2 dB is widened to 2 dB around its middle. Returns the top and
// bottom of the plotted range. Throws FloatingPointFault, with nothing drawn, when the
// scaling arithmetic faults.
PlotRange PlotFrequencyResponse(Canvas& canvas, std::span<const double> hertz,
                                std::span<const double> decibels, bool normalColors);

}  // namespace vireo
