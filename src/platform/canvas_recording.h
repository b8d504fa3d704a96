#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/pen.h"
#include "types/pixel_rect.h"

namespace vireo {

// What a canvas drew, in the order it drew it, as shapes rather than pixels, so that a
// picture can be replayed onto a vector page (platform/vector_picture.h). Every item holds
// only what was painted: the clip is applied already, or kept beside shapes that it cuts.

// A 1-pixel line: the pixels of steps `first` to `last` (both painted, the rest lay outside
// the clip) of the walk from (x0, y0) towards (x1, y1), whose step i lies at
// (x0, y0) + i · (x1 - x0, y1 - y0) / `major`. Styled steps that are off were painted white.
struct RecordedLine {
  Color color = 0;
  PenStyle style = PenStyle::Solid;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::int64_t major = 1;
  std::int64_t first = 0, last = 0;
};

// A wide pen's round-ended stroke from one end to the other, both included (a dot where
// they meet), whose centres are pixel centres for odd widths and pixel corners for even
// ones; `clip` is the rectangle it was cut to.
struct RecordedStroke {
  Color color = 0;
  int width = 2;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  PixelRect clip;
};

// A rectangle painted in one colour: a fill, or neighbouring pixels merged into runs.
struct RecordedRect {
  Color color = 0;
  PixelRect rect;
};

// Text of the plot font painted with its white cell behind it; the cell lies inside the clip.
struct RecordedText {
  std::string text;
  int pixels = 0;  // the font's size in pixels that it became on this screen
  Color color = 0;
  PixelRect cell;
  int baseline = 0;
};

// Pixels laid over the picture at (x, y): copied pictures, the pixels a recolouring changed
// (transparent elsewhere) and text that the clip cuts.
struct RecordedImage {
  QImage image;
  int x = 0, y = 0;
};

using RecordedItem =
    std::variant<RecordedLine, RecordedStroke, RecordedRect, RecordedText, RecordedImage>;

// A recording drawn over a copy of another one holds that one as its base, shared rather
// than copied: the items in order are the base's, then its own.
struct CanvasRecording {
  int width = 0;
  int height = 0;
  std::shared_ptr<const CanvasRecording> base;
  std::vector<RecordedItem> items;
};

// Every item of a recording in the order drawn, its bases' first.
std::vector<const RecordedItem*> RecordedItems(const CanvasRecording& recording);

}  // namespace vireo
