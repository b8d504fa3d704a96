/*
 * Chooses where text cells go and later draws the text there. Place tries the candidates in the
 * caller's order and reserves the winner, so labels placed earlier have the first choice of room.
 * Placing only measures the text; the drawing sets the same font again, so that the text fits the
 * cell measured for it.
 */
#include "design/drawing/overlay_labels.h"

#include "types/pixel_truncation.h"

namespace vireo {

namespace {

bool Overlap(const PixelRect& a, const PixelRect& b) {
  // Edges that merely touch do not overlap, since right and bottom are exclusive.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

bool LabelPlacer::IsFree(const PixelRect& cell) const {
  if (cell.left < bounds_.left || cell.top < bounds_.top || cell.right > bounds_.right ||
      cell.bottom > bounds_.bottom) {
    return false;
  }
  // Only the candidate is widened, so the gap to a taken cell is Spacing and not twice that. The
  // bounds above are tested with the bare cell.
  const PixelRect spaced{cell.left - Spacing, cell.top - Spacing, cell.right + Spacing,
                         cell.bottom + Spacing};
  for (const PixelRect& taken : taken_) {
    if (Overlap(spaced, taken)) return false;
  }
  return true;
}

std::optional<PixelRect> LabelPlacer::Place(int width, int height,
                                            const std::vector<ScreenPoint>& centres) {
  std::optional<PixelRect> best;
  int bestHidden = 0;
  for (const ScreenPoint& c : centres) {
    const int left = TruncateToPixel(c.x - width / 2.0);
    const int top = TruncateToPixel(c.y - height / 2.0);
    const PixelRect cell{left, top, left + width, top + height};
    if (!IsFree(cell)) continue;
    // Without a counting function each free cell scores 0, and the first one wins.
    const int hidden = hidden_ ? hidden_(cell) : 0;
    if (!best || hidden < bestHidden) {
      best = cell;
      bestHidden = hidden;
    }
    // No later candidate can hide less than nothing.
    if (hidden == 0) break;
  }
  if (best) Reserve(*best);
  return best;
}

std::optional<PlacedLabel> PlaceLabel(Canvas& canvas, LabelPlacer& placer, const std::string& text,
                                      Color color, const std::vector<ScreenPoint>& centres) {
  // The font must be set before the text is measured in the call below.
  canvas.SetFontPointSize(PlotFontPointSize());
  const std::optional<PixelRect> cell =
      placer.Place(canvas.TextWidth(text), canvas.TextHeight(text), centres);
  if (!cell) return std::nullopt;
  return PlacedLabel{text, cell->left, cell->top, color};
}

void DrawPlacedLabel(Canvas& canvas, const PlacedLabel& label) {
  canvas.SetFontPointSize(PlotFontPointSize());
  canvas.SetFontColor(label.color);
  canvas.TextOut(label.x, label.y, label.text);
}

}  // namespace vireo
