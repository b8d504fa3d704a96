#pragma once

#include "platform/canvas.h"

namespace vireo {

// The Bode cursor: a gray not-xor stroke down column x from row 7 to the row above
// H - 20, across both plots but not the frequency labels. A second stroke at the same
// column restores the pixels, so moving the cursor is "stroke the old column if a cursor
// is shown, then stroke the new one". The canvas keeps the cursor pen afterwards.
void DrawBodeCursorStroke(Canvas& canvas, int x);

}  // namespace vireo
