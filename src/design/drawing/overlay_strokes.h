#pragma once

#include <span>

#include "design/drawing/overlay_geometry.h"
#include "platform/canvas.h"
#include "platform/colors.h"

namespace vireo {

// Colours and sizes of the overlays. The damping grid is gray in both schemes; the failing
// region is tinted pale (cream in the normal scheme, light gray in the black one), light
// enough that the blue or black dots, the marks and the red grid stay readable on it.
inline constexpr Color DampingGridColor = 0xB0B0B0;
inline constexpr Color DampingLabelColor = colors::Gray;
inline constexpr Color NormalFailingTint = 0xD8F0FF;
inline constexpr Color BlackFailingTint = 0xE4E4E4;
inline constexpr Color NormalBoundaryColor = 0x0080FF;  // orange
inline constexpr Color NormalRulesColor = 0x008000;     // dark green
inline constexpr int BoundaryPenWidth = 2;
inline constexpr int RulesPenWidth = 2;

inline Color FailingTint(bool normalColors) {
  return normalColors ? NormalFailingTint : BlackFailingTint;
}
inline Color BoundaryColor(bool normalColors) {
  return normalColors ? NormalBoundaryColor : colors::Black;
}
inline Color RulesColor(bool normalColors) {
  return normalColors ? NormalRulesColor : colors::Black;
}

// Strokes in the canvas's current pen between positions given as real numbers, clipped to
// the rectangle first, so that a line to a far point costs no more than its visible part.
void StrokeSegment(Canvas& canvas, ScreenPoint a, ScreenPoint b, const PixelRect& area);
// Dashes of `dash` pixels with gaps of `gap`, starting with a dash at a; the gaps keep what
// lies under them (unlike a styled pen, which paints them white).
void StrokeDashedSegment(Canvas& canvas, ScreenPoint a, ScreenPoint b, double dash, double gap,
                         const PixelRect& area);
void StrokePolyline(Canvas& canvas, std::span<const ScreenPoint> points, const PixelRect& area);

}  // namespace vireo
