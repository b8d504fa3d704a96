#pragma once

#include "design/drawing/overlay_labels.h"
#include "platform/canvas.h"
#include "plot/plot_window.h"

namespace vireo {

// The damping ratios of the grid's rays.
inline constexpr double GridDampingRatios[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
// At most this many arcs of constant natural frequency cross the picture.
inline constexpr int MaxNaturalFrequencyArcs = 6;

// The natural frequencies of the grid's arcs: multiples of one round step (1, 2 or 5 times a
// power of ten) between the nearest and the farthest point of the picture from the origin,
// at most MaxNaturalFrequencyArcs of them and never 0.
std::vector<double> GridNaturalFrequencies(const VisibleRadii& radii);

// In gray, clipped to the plot area: the rays of constant damping ratio ζ from the origin
// into the left half-plane, above and below the real axis (s = r(-ζ ± j√(1 - ζ²)), r ≥ 0),
// and the half circles of constant natural frequency |s| = ωn in the left half-plane.
// Each ray is labelled "ζ=0.5" near where it leaves the picture (the upper one, or else the
// lower), each arc "ωn=2" where it fits nearest the negative real axis; a label that fits
// nowhere is left out.
void DrawDampingGrid(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                     LabelPlacer& labels);

}  // namespace vireo
