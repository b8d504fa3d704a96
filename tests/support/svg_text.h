#pragma once

// The text elements of an SVG page as Qt's SVG generator writes them, with the box each
// covers, read back by a pattern of their own: <text fill="#rrggbb" ... x="X" y="Y" ...
// font-family="F" font-size="S" ...>TEXT</text>.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <regex>
#include <string>
#include <vector>

namespace vireo::test_support {

struct SvgText {
  std::string text;
  QRgb color = 0;
  QRect cell;  // the cell of its font about the glyphs, painted white under them
  QRect box;   // the cell, 2 pixels wider on every side
};

inline std::vector<SvgText> SvgTexts(const std::string& page) {
  static const std::regex element(
      "<text fill=\"(#[0-9a-f]{6})\"[^>]*? x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" "
      "font-family=\"([^\"]*)\" font-size=\"([0-9.]+)\"[^>]*>([^<]*)</text>");
  std::vector<SvgText> texts;
  for (auto m = std::sregex_iterator(page.begin(), page.end(), element);
       m != std::sregex_iterator(); ++m) {
    QFont font(QString::fromStdString((*m)[4]));
    font.setPixelSize(static_cast<int>(std::stod((*m)[5])));
    const QFontMetrics metrics(font);
    const QString text = QString::fromStdString((*m)[6]);
    const int x = static_cast<int>(std::stod((*m)[2]));
    const int baseline = static_cast<int>(std::stod((*m)[3]));
    const QRect cell(x, baseline - metrics.ascent(), metrics.horizontalAdvance(text),
                     metrics.height());
    texts.push_back({(*m)[6], QColor(QString::fromStdString((*m)[1])).rgb(), cell,
                     cell.adjusted(-2, -2, 2, 2)});
  }
  return texts;
}

}  // namespace vireo::test_support
