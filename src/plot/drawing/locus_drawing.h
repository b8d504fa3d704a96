#pragma once

#include <functional>
#include <span>

#include "locus/branch_curves.h"
#include "locus/locus_store.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "plot/drawing/plot_clip.h"
#include "plot/plot_window.h"
#include "types/complex.h"

namespace vireo {

// Colours of the marks in the normal scheme; every mark is black in the black scheme.
inline constexpr Color LocusDotColor = colors::Blue;
inline constexpr Color ZeroPoleMarkColor = colors::Lime;
inline constexpr int LocusDotPenWidth = 5;
inline constexpr int ZeroPoleMarkPenWidth = 2;
// The compensator's own marks, told apart from the plant's by their shape in either scheme
// and by their colour in the normal one: orange, which no other drawing of the picture uses
// (the axes and grids are red, the dots blue, the plant's marks lime, the selection fuchsia).
inline constexpr Color CompensatorMarkColor = 0x0080FF;

// What other drawings add to the locus picture: `underDots` after the axes and the grids,
// before the locus dots; `overMarks` after the zeros and poles. Either may be empty.
struct LocusLayers {
  std::function<void(Canvas&)> underDots;
  std::function<void(Canvas&)> overMarks;
};

// The whole locus picture on a blank canvas: axes, both grids with their labels, the locus
// dots, then the zeros and the open-loop poles on top (with the layers between and over).
void DrawLocusPicture(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                      const LocusStore& store, std::span<const Complex> zeros,
                      std::span<const Complex> poles, bool normalColors,
                      const LocusLayers& layers = {});

// The magnified locus picture after a zoom: the axes moved by the zoom offsets and clipped
// to the plot area, then the grids, the dots and the marks as in DrawLocusPicture.
void DrawZoomedLocusPicture(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                            const LocusStore& store, std::span<const Complex> zeros,
                            std::span<const Complex> poles, bool normalColors,
                            const LocusLayers& layers = {});

// A dot for every stored closed-loop root, in store order, clipped to the plot area.
void DrawLocusDots(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                   const LocusStore& store, bool normalColors);

// Each branch as a line through its points in the locus colour, one pixel wide, clipped to
// the plot area.
void DrawBranchCurves(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                      std::span<const BranchPolyline> branches, bool normalColors);

// A circle for each of the first numeratorCount - 1 zeros (none for a constant numerator).
void DrawZeroMarkers(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                     std::span<const Complex> zeros, int numeratorCount, bool normalColors);

// A cross for each of the first denominatorCount - 1 open-loop poles.
void DrawPoleMarkers(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                     std::span<const Complex> poles, int denominatorCount, bool normalColors);

// A square for each of the compensator's zeros and a diamond for each of its poles, a
// pair's members both.
void DrawCompensatorMarkers(Canvas& canvas, const PlotWindow& window, const ZoomState& zoom,
                            std::span<const Complex> zeros, std::span<const Complex> poles,
                            bool normalColors);

// One mark centred on pixel (x, y); `color` is replaced by black in the black scheme.
// Dot: a zero-length line, which a wide pen paints as a filled disc `width` pixels across.
void DrawDotMarker(Canvas& canvas, int x, int y, Color color, int width, bool normalColors);
// Cross: the diagonals from (x - 6, y - 6) to (x + 6, y + 6) and (x + 6, y - 6) to (x - 6, y + 6).
void DrawCrossMarker(Canvas& canvas, int x, int y, Color color, int width, bool normalColors);
// Circle: a 20-sided polygon of radius 6 from the top point, clockwise on the screen.
void DrawCircleMarker(Canvas& canvas, int x, int y, Color color, int width, bool normalColors);
// Square: the outline from (x - 6, y - 6) to (x + 6, y + 6), larger than a selected pole's.
void DrawSquareMarker(Canvas& canvas, int x, int y, Color color, int width, bool normalColors);
// Diamond: the outline through (x, y - 8), (x + 8, y), (x, y + 8) and (x - 8, y).
void DrawDiamondMarker(Canvas& canvas, int x, int y, Color color, int width, bool normalColors);

}  // namespace vireo
