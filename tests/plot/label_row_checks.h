#pragma once

// A row of tick labels read back from a picture's pixels: which of the expected labels show,
// and whether what shows could be read.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace vireo::testing_support {

// A label the row may hold: its text, centred on a grid line's column.
struct ExpectedLabel {
  int column = 0;
  std::string text;
};

struct LabelRowReading {
  std::vector<std::string> shown;  // labels found whole, left to right
  std::string fault;               // empty when the row reads cleanly
};

// Columns of the picture whose rows [top, bottom) hold at least `minimum` pixels of the
// colour: the grid lines and the axis, read from the pixels.
inline std::vector<int> ColumnsWithLines(const Canvas& picture, int top, int bottom, Color color,
                                         int minimum) {
  std::vector<int> columns;
  for (int x = 0; x < picture.Width(); ++x) {
    int count = 0;
    for (int y = top; y < bottom; ++y) count += picture.Pixel(x, y) == color ? 1 : 0;
    if (count >= minimum) columns.push_back(x);
  }
  return columns;
}

// Reads the label row whose text cells start at row `top`. A label shows when its cell,
// centred on its column, holds exactly what the plot font draws for it on white. The row
// reads cleanly when every pixel of the colour in the row lies in the cell of a label that
// shows, and no two of those cells share a column: then no label was cut or covered by
// another, and none runs into its neighbour.
inline LabelRowReading ReadLabelRow(const Canvas& picture, int top,
                                    const std::vector<ExpectedLabel>& labels, Color color) {
  Canvas font(1, 1);
  font.SetFontPointSize(PlotFontPointSize());
  const int height = font.TextHeight("0");
  struct Cell {
    int left;
    int right;
    std::string text;
  };
  std::vector<Cell> shown;
  for (const ExpectedLabel& label : labels) {
    const int width = font.TextWidth(label.text);
    const int left = label.column - width / 2;
    Canvas alone(width, height);
    alone.SetFontPointSize(PlotFontPointSize());
    alone.SetFontColor(color);
    alone.TextOut(0, 0, label.text);
    bool whole = left >= 0 && left + width <= picture.Width();
    for (int y = 0; whole && y < height; ++y) {
      for (int x = 0; whole && x < width; ++x) {
        whole = picture.Pixel(left + x, top + y) == alone.Pixel(x, y);
      }
    }
    if (whole) shown.push_back({left, left + width, label.text});
  }
  std::sort(shown.begin(), shown.end(),
            [](const Cell& a, const Cell& b) { return a.left < b.left; });

  LabelRowReading reading;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    reading.shown.push_back(shown[i].text);
    if (i > 0 && shown[i].left < shown[i - 1].right) {
      reading.fault = "\"" + shown[i - 1].text + "\" and \"" + shown[i].text + "\" overlap";
    }
  }
  for (int y = top; y < top + height && reading.fault.empty(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.Pixel(x, y) != color) continue;
      const bool explained = std::any_of(shown.begin(), shown.end(), [x](const Cell& cell) {
        return x >= cell.left && x < cell.right;
      });
      if (!explained) {
        reading.fault = "ink of no whole label at " + std::to_string(x) + "," + std::to_string(y);
        break;
      }
    }
  }
  return reading;
}

}  // namespace vireo::testing_support
