#pragma once

#include <functional>
#include <string>
#include <vector>

#include "design/drawing/overlay_geometry.h"
#include "platform/canvas.h"
#include "types/pixel_rect.h"

namespace vireo {

// The text cells of the overlays' labels on one picture: a label goes where its cell lies
// wholly inside the bounds and clear of every cell taken before it (other labels, the marks
// of the zeros and poles); a label that finds no such place is left out.
//
// Of the free candidates, the one whose cell would hide the fewest locus dots is taken (the
// first of those equally good), so that a label moves off a branch where it can.
class LabelPlacer {
 public:
  // `hidden(cell)`: how much of the locus a cell would hide; none counts nothing.
  explicit LabelPlacer(const PixelRect& bounds,
                       std::function<int(const PixelRect&)> hidden = nullptr)
      : bounds_(bounds), hidden_(std::move(hidden)) {}

  // Labels keep this many pixels from each other.
  static constexpr int Spacing = 2;

  void Reserve(const PixelRect& cell) { taken_.push_back(cell); }
  bool IsFree(const PixelRect& cell) const;
  // The best of the candidate centres where a cell of the size is free, reserved; none
  // when none is.
  std::optional<PixelRect> Place(int width, int height, const std::vector<ScreenPoint>& centres);

 private:
  PixelRect bounds_;
  std::function<int(const PixelRect&)> hidden_;
  std::vector<PixelRect> taken_;
};

// A label placed on the picture: its text, the top left corner of its cell and its colour.
struct PlacedLabel {
  std::string text;
  int x = 0;
  int y = 0;
  Color color = 0;
};

// Places `text` in the plot font at the first free candidate centre; none when none is free.
std::optional<PlacedLabel> PlaceLabel(Canvas& canvas, LabelPlacer& placer, const std::string& text,
                                      Color color, const std::vector<ScreenPoint>& centres);

void DrawPlacedLabel(Canvas& canvas, const PlacedLabel& label);

}  // namespace vireo
