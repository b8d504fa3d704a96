/*
 * Combines a gray stroke with one picture column by not-xor, so that repeating it undoes it.
 */
#include "bode/drawing/bode_cursor.h"

#include "bode/bode_layout.h"

namespace vireo {

void DrawBodeCursorStroke(Canvas& canvas, int x) {
  canvas.SetPen(Pen{colors::Gray, 1, PenStyle::Solid, PenMode::NotXor});
  canvas.MoveTo(x, BodeCursorTop);
  canvas.LineTo(x, BodeCursorEnd(canvas.Height()));
}

}  // namespace vireo
