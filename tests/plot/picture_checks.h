#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/canvas.h"
#include "plot/plot_window.h"

namespace vireo::testing_support {

// Pixels of one colour inside a rectangle (right and bottom excluded).
inline int CountColor(const Canvas& canvas, const PixelRect& r, Color color) {
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) count += canvas.Pixel(x, y) == color ? 1 : 0;
  return count;
}

// Rows (or columns) of the plot area that hold a line of the colour: at least `minimum`
// pixels of it. Dotted lines show half their pixels, crossing lines only a few.
inline std::set<int> LineRows(const Canvas& canvas, Color color, int minimum) {
  const PixelRect area = PlotArea(canvas.Width(), canvas.Height());
  std::set<int> rows;
  for (int y = area.top; y < area.bottom; ++y)
    if (CountColor(canvas, {area.left, y, area.right, y + 1}, color) >= minimum) rows.insert(y);
  return rows;
}

inline std::set<int> LineColumns(const Canvas& canvas, Color color, int minimum) {
  const PixelRect area = PlotArea(canvas.Width(), canvas.Height());
  std::set<int> columns;
  for (int x = area.left; x < area.right; ++x)
    if (CountColor(canvas, {x, area.top, x + 1, area.bottom}, color) >= minimum) columns.insert(x);
  return columns;
}

// Whether the text cell at (x, y) of the picture shows `text` in `color` exactly as the
// canvas draws it on its own, in the plot font.
inline ::testing::AssertionResult ShowsText(const Canvas& picture, int x, int y,
                                            const std::string& text, Color color) {
  Canvas reference(picture.Width(), picture.Height());
  reference.SetFontPointSize(PlotFontPointSize());
  reference.SetFontColor(color);
  reference.TextOut(x, y, text);
  const PixelRect cell{x, y, x + reference.TextWidth(text), y + reference.TextHeight(text)};
  if (CountColor(reference, cell, color) == 0) {
    return ::testing::AssertionFailure() << "\"" << text << "\" leaves no ink at " << x << "," << y;
  }
  for (int py = cell.top; py < cell.bottom; ++py) {
    for (int px = cell.left; px < cell.right; ++px) {
      if (picture.Pixel(px, py) != reference.Pixel(px, py)) {
        return ::testing::AssertionFailure() << "\"" << text << "\" at " << x << "," << y
                                             << " differs at pixel " << px << "," << py;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace vireo::testing_support
