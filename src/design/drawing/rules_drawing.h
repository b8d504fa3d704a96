#pragma once

#include <span>
#include <vector>

#include "analysis/locus_overlays.h"
#include "analysis/locus_properties.h"
#include "design/drawing/overlay_labels.h"
#include "platform/canvas.h"
#include "plot/plot_window.h"

namespace vireo {

// Sizes of the rules' figures, in pixels.
inline constexpr int BranchMarkRadius = 5;  // the diamond of a branch point or a crossing
inline constexpr double DirectionRayLength = 30.0;
inline constexpr double AsymptoteDash = 8.0;
inline constexpr double AsymptoteGap = 5.0;
inline constexpr double ArrowSpacing = 36.0;  // between two arrows, and from a mark

// The labels of the rules, placed before anything else is labelled, so that the grid's
// labels make room for them: "K=0.385" above (or below) each branch point, "K=6 ω=1.41"
// beside each crossing above the real axis ("K=..." alone at the origin), and each angle of
// departure or arrival ("-45°") beyond the end of its ray.
std::vector<PlacedLabel> PlaceRulesLabels(Canvas& canvas, const PlotWindow& window,
                                          const ZoomState& zoom, const LocusProperties& rules,
                                          LabelPlacer& labels, bool normalColors);

// The arrows that are drawn: those inside the plot area, each ArrowSpacing from the arrows
// before it and from the marks of the zeros, poles, branch points and crossings.
std::vector<BranchArrow> ArrowsShown(const Canvas& canvas, const PlotWindow& window,
                                     const ZoomState& zoom, const LocusProperties& rules,
                                     std::span<const BranchArrow> arrows,
                                     std::span<const Complex> zeros,
                                     std::span<const Complex> poles);

// Over the dots, clipped to the plot area: the asymptotes from their centroid, dashed; a
// diamond at each branch point and at each crossing of the imaginary axis (both ±jω); a
// short ray at each complex pole along each angle of departure, and one reaching each
// complex zero along each angle of arrival; the arrows of the branches; then the labels.
void DrawRootLocusRules(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                        const LocusProperties& rules, std::span<const BranchArrow> arrows,
                        const std::vector<PlacedLabel>& labels, bool normalColors);

}  // namespace vireo
