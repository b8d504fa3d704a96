// Pixel rules of the canvas, checked on small pictures drawn as text: '#' is the ink
// colour under test, '.' white, 'o' the background colour of the fixture, '?' anything else.

#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace vireo {
namespace {

constexpr Color Ink = colors::Blue;
constexpr Color Background = 0x336699;

std::vector<std::string> Art(const Canvas& c, int left, int top, int right, int bottom) {
  std::vector<std::string> rows;
  for (int y = top; y < bottom; ++y) {
    std::string row;
    for (int x = left; x < right; ++x) {
      const Color p = c.Pixel(x, y);
      row += p == Ink ? '#' : p == colors::White ? '.' : p == Background ? 'o' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

Canvas WithPen(int w, int h, Pen pen) {
  Canvas c(w, h);
  c.SetPen(pen);
  return c;
}

// A picture full of different colours, so that restoring is not just "back to white".
Canvas Patterned(int w, int h) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      c.SetPixel(x, y, static_cast<Color>((x * 7919 + y * 104729) & 0xFFFFFF));
  }
  return c;
}

TEST(CanvasColor, BbggrrValuesMeetTheBufferAsRgb) {
  Canvas c(3, 1);
  c.SetPixel(0, 0, colors::Red);
  c.SetPixel(1, 0, colors::Blue);
  c.SetPixel(2, 0, 0x123456);
  EXPECT_EQ(c.Image().format(), QImage::Format_RGB32);
  EXPECT_EQ(c.Image().pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(c.Image().pixel(1, 0), qRgb(0, 0, 255));
  EXPECT_EQ(c.Image().pixel(2, 0), qRgb(0x56, 0x34, 0x12));
  EXPECT_EQ(c.Pixel(2, 0), 0x123456u);
  EXPECT_EQ(c.Pixel(3, 0), Canvas::InvalidColor);
  EXPECT_EQ(c.Pixel(-1, 0), Canvas::InvalidColor);
}

// --- 1-pixel lines ---------------------------------------------------------------------

struct LineCase {
  const char* name;
  int x0, y0, x1, y1;
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class ThinLine : public ::testing::TestWithParam<LineCase> {};

// Every direction: one pixel per step of the major axis, the start painted, the end point
// left out, each pixel within half a pixel of the ideal line, and the pen moved to the end.
TEST_P(ThinLine, PaintsUpToButNotIncludingTheEndPoint) {
  const LineCase& l = GetParam();
  Canvas c = WithPen(24, 24, Pen{Ink});
  c.MoveTo(l.x0, l.y0);
  c.LineTo(l.x1, l.y1);
  EXPECT_EQ(c.PenX(), l.x1);
  EXPECT_EQ(c.PenY(), l.y1);
  EXPECT_EQ(c.Pixel(l.x0, l.y0), Ink);
  EXPECT_EQ(c.Pixel(l.x1, l.y1), colors::White);

  const int dx = l.x1 - l.x0, dy = l.y1 - l.y0;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  int count = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      if (c.Pixel(x, y) != Ink) continue;
      ++count;
      // Distance along the minor axis from the ideal line through the pixel's step.
      if (std::abs(dx) >= std::abs(dy)) {
        const double ideal = l.y0 + static_cast<double>(dy) * (x - l.x0) / dx;
        EXPECT_LE(std::abs(y - ideal), 0.5) << "pixel " << x << "," << y;
      } else {
        const double ideal = l.x0 + static_cast<double>(dx) * (y - l.y0) / dy;
        EXPECT_LE(std::abs(x - ideal), 0.5) << "pixel " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(count, steps);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ThinLine,
    ::testing::Values(LineCase{"Right", 2, 5, 12, 5}, LineCase{"Left", 12, 5, 2, 5},
                      LineCase{"Down", 4, 1, 4, 20}, LineCase{"Up", 4, 20, 4, 1},
                      LineCase{"Diagonal", 1, 1, 15, 15}, LineCase{"AntiDiagonal", 15, 1, 1, 15},
                      LineCase{"ShallowRight", 1, 3, 21, 10},
                      LineCase{"SteepLeftUp", 20, 22, 13, 2}, LineCase{"OneStep", 7, 7, 8, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThinLineRules, ShallowSlopeFollowsBresenham) {
  Canvas c = WithPen(9, 4, Pen{Ink});
  c.MoveTo(0, 0);
  c.LineTo(8, 3);
  EXPECT_EQ(Art(c, 0, 0, 9, 4),
            (std::vector<std::string>{"##.......",  //
                                      "..##.....",  //
                                      "....###..",  //
                                      ".......#."}));
}

TEST(ThinLineRules, ZeroLengthLinePaintsNothing) {
  Canvas c = WithPen(5, 5, Pen{Ink});
  int changes = 0;
  c.SetChangedCallback([&] { ++changes; });
  c.MoveTo(2, 2);
  c.LineTo(2, 2);
  EXPECT_EQ(Art(c, 0, 0, 5, 5), std::vector<std::string>(5, "....."));
  EXPECT_EQ(changes, 0);
}

// A line far longer than any picture (as after a zoom) paints only its visible part, and
// coordinates near the int limits neither overflow nor take time.
TEST(ThinLineRules, HugeCoordinatesPaintTheVisiblePart) {
  Canvas c = WithPen(10, 10, Pen{Ink});
  c.MoveTo(-2000000000, 4);
  c.LineTo(2000000000, 4);
  EXPECT_EQ(Art(c, 0, 4, 10, 5), std::vector<std::string>{"##########"});
  c.MoveTo(2000000009, -2000000000);
  c.LineTo(-2000000000, 2000000009);  // x + y = 9: the picture's anti-diagonal
  for (int i = 0; i < 10; ++i) EXPECT_EQ(c.Pixel(i, 9 - i), Ink) << i;
}

// --- styles ----------------------------------------------------------------------------

struct StyleCase {
  const char* name;
  PenStyle style;
  std::string run;  // the row the line paints on an 'o' background, end point included
  friend void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }
};

class StyledLine : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyledLine, RepeatsAlongTheLineWithWhiteGaps) {
  const StyleCase& s = GetParam();
  const int length = static_cast<int>(s.run.size());
  Canvas c(length, 3);
  c.Fill(Background);
  c.SetPen(Pen{Ink, 1, s.style});
  c.MoveTo(0, 1);
  c.LineTo(length - 1, 1);
  EXPECT_EQ(Art(c, 0, 1, length, 2), std::vector<std::string>{s.run});
  EXPECT_EQ(Art(c, 0, 0, length, 1), std::vector<std::string>{std::string(length, 'o')});

  // The pattern starts at the line's start point, whichever way the line runs.
  Canvas v(3, length);
  v.Fill(Background);
  v.SetPen(Pen{Ink, 1, s.style});
  v.MoveTo(1, length - 1);
  v.LineTo(1, 0);
  std::string column;
  for (int y = length - 1; y >= 0; --y) column += Art(v, 1, y, 2, y + 1)[0];
  EXPECT_EQ(column, s.run);
}

INSTANTIATE_TEST_SUITE_P(Styles, StyledLine,
                         ::testing::Values(StyleCase{"Solid", PenStyle::Solid, "##########o"},
                                           StyleCase{"Dot", PenStyle::Dot, "###...###...###...##o"},
                                           StyleCase{"DashDotDot", PenStyle::DashDotDot,
                                                     "#########...###...###...#########...###..o"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- wide pens -------------------------------------------------------------------------

struct WideCase {
  const char* name;
  int width;
  PenStyle style;
  int x0, y0, x1, y1;
  std::vector<std::string> art;  // of the 9 x 9 picture
  friend void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }
};

class WidePen : public ::testing::TestWithParam<WideCase> {};

TEST_P(WidePen, IsARoundEndedSolidStroke) {
  const WideCase& w = GetParam();
  Canvas c = WithPen(9, 9, Pen{Ink, w.width, w.style});
  c.MoveTo(w.x0, w.y0);
  c.LineTo(w.x1, w.y1);
  EXPECT_EQ(Art(c, 0, 0, 9, 9), w.art);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WidePen,
    ::testing::Values(
        // The locus dot: a zero-length dotted line with a 5-pixel pen is a filled disc.
        WideCase{"DotOfWidth5",
                 5,
                 PenStyle::Dot,
                 4,
                 4,
                 4,
                 4,
                 {".........", ".........", "...###...", "..#####..", "..#####..", "..#####..",
                  "...###...", ".........", "........."}},
        WideCase{"DotOfWidth3",
                 3,
                 PenStyle::Solid,
                 4,
                 4,
                 4,
                 4,
                 {".........", ".........", ".........", "...###...", "...###...", "...###...",
                  ".........", ".........", "........."}},
        // Both ends included: the band reaches past the start and over the end point.
        WideCase{"Width2Horizontal",
                 2,
                 PenStyle::Solid,
                 2,
                 4,
                 6,
                 4,
                 {".........", ".........", ".........", ".######..", ".######..", ".........",
                  ".........", ".........", "........."}},
        WideCase{"Width3VerticalDashed",
                 3,
                 PenStyle::DashDotDot,
                 4,
                 2,
                 4,
                 6,
                 {".........", "...###...", "...###...", "...###...", "...###...", "...###...",
                  "...###...", "...###...", "........."}},
        WideCase{"Width2Diagonal",
                 2,
                 PenStyle::Solid,
                 2,
                 2,
                 6,
                 6,
                 {".........", ".##......", ".###.....", "..###....", "...###...", "....###..",
                  ".....##..", ".........", "........."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WidePenRules, HugeCoordinatesPaintTheVisiblePart) {
  Canvas c = WithPen(10, 10, Pen{Ink, 3});
  c.MoveTo(-2000000000, 5);
  c.LineTo(2000000000, 5);
  EXPECT_EQ(Art(c, 0, 3, 10, 8), (std::vector<std::string>{"..........", "##########", "##########",
                                                           "##########", ".........."}));
}

// --- not-xor ---------------------------------------------------------------------------

struct NotXorCase {
  const char* name;
  Pen pen;
  int x0, y0, x1, y1;
  friend void PrintTo(const NotXorCase& c, std::ostream* os) { *os << c.name; }
};

class NotXor : public ::testing::TestWithParam<NotXorCase> {};

TEST_P(NotXor, SecondDrawRestoresEveryPixel) {
  const NotXorCase& n = GetParam();
  const Canvas original = Patterned(20, 20);
  Canvas c = original;
  c.SetPen(n.pen);
  c.MoveTo(n.x0, n.y0);
  c.LineTo(n.x1, n.y1);
  EXPECT_NE(c.Image(), original.Image());
  // Each painted pixel became ~(pen ^ pixel).
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const Color before = original.Pixel(x, y), after = c.Pixel(x, y);
      if (after != before) {
        EXPECT_EQ(after, ~(n.pen.color ^ before) & 0xFFFFFF) << x << "," << y;
      }
    }
  }
  c.MoveTo(n.x0, n.y0);
  c.LineTo(n.x1, n.y1);
  EXPECT_EQ(c.Image(), original.Image());
}

INSTANTIATE_TEST_SUITE_P(
    Pens, NotXor,
    ::testing::Values(
        NotXorCase{"Thin", Pen{colors::Gray, 1, PenStyle::Solid, PenMode::NotXor}, 3, 1, 17, 18},
        NotXorCase{"Dotted", Pen{0x123456, 1, PenStyle::Dot, PenMode::NotXor}, 0, 9, 19, 9},
        NotXorCase{"Wide", Pen{colors::Lime, 3, PenStyle::Solid, PenMode::NotXor}, 2, 2, 15, 9},
        NotXorCase{"Dot", Pen{colors::Fuchsia, 5, PenStyle::Dot, PenMode::NotXor}, 9, 9, 9, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NotXorRules, GrayOnWhiteShowsGray) {
  Canvas c = WithPen(5, 10, Pen{colors::Gray, 1, PenStyle::Solid, PenMode::NotXor});
  c.MoveTo(2, 1);
  c.LineTo(2, 8);
  for (int y = 1; y < 8; ++y) EXPECT_EQ(c.Pixel(2, y), colors::Gray) << y;
  EXPECT_EQ(c.Pixel(2, 8), colors::White);
}

// --- focus rectangle -------------------------------------------------------------------

TEST(FocusRect, DottedInvertedOutlineThatASecondDrawRemoves) {
  Canvas c(9, 7);
  c.DrawFocusRect(PixelRect{1, 1, 8, 6});
  // White inverted is black ('?'): every other pixel of the outline, nothing inside.
  EXPECT_EQ(Art(c, 0, 0, 9, 7), (std::vector<std::string>{".........",  //
                                                          ".?.?.?.?.",  //
                                                          ".........",  //
                                                          ".?.....?.",  //
                                                          ".........",  //
                                                          ".?.?.?.?.",  //
                                                          "........."}));
  EXPECT_EQ(c.Pixel(1, 1), colors::Black);

  const Canvas original = Patterned(30, 30);
  Canvas p = original;
  p.DrawFocusRect(PixelRect{3, 4, 25, 21});
  EXPECT_NE(p.Image(), original.Image());
  p.DrawFocusRect(PixelRect{3, 4, 25, 21});
  EXPECT_EQ(p.Image(), original.Image());
}

// --- clip ------------------------------------------------------------------------------

TEST(Clip, NothingIsPaintedOutsideTheClipRectangle) {
  Canvas c(12, 12);
  c.SetClipRect(PixelRect{3, 3, 9, 9});
  c.SetPen(Pen{Ink});
  c.MoveTo(0, 5);
  c.LineTo(12, 5);
  c.SetPen(Pen{Ink, 5, PenStyle::Dot});
  c.MoveTo(3, 3);
  c.LineTo(3, 3);
  c.SetPixel(1, 1, Ink);
  c.DrawFocusRect(PixelRect{0, 0, 12, 12});
  c.SetPen(Pen{Ink, 1, PenStyle::Dot});
  c.MoveTo(8, 0);
  c.LineTo(8, 12);
  EXPECT_EQ(Art(c, 0, 0, 12, 12), (std::vector<std::string>{"............",  //
                                                            "............",  //
                                                            "............",  //
                                                            "...###......",  //
                                                            "...###......",  //
                                                            "...#####....",  //
                                                            "........#...",  //
                                                            "........#...",  //
                                                            "........#...",  //
                                                            "............",  //
                                                            "............",  //
                                                            "............"}));
  c.ClearClipRect();
  c.SetPixel(1, 1, Ink);
  EXPECT_EQ(c.Pixel(1, 1), Ink);
}

// --- text ------------------------------------------------------------------------------

TEST(Text, PlotFontIsAboutThirteenPixelsAt96Ppi) {
  ASSERT_EQ(ScreenPixelsPerInch(), 96);  // the offscreen platform's resolution
  EXPECT_EQ(PlotFontPointSize(), 10);
  Canvas c(10, 10);
  c.SetFontPointSize(PlotFontPointSize());
  EXPECT_GE(c.TextHeight("0"), 13);
  EXPECT_LE(c.TextHeight("0"), 17);
  EXPECT_EQ(c.TextWidth(""), 0);
  EXPECT_GT(c.TextWidth("+1.0E+01"), c.TextWidth("+1.0E+0"));
  EXPECT_EQ(c.TextWidth("00"), 2 * c.TextWidth("0"));
  c.SetFontPointSize(20);
  EXPECT_GT(c.TextHeight("0"), 24);
}

TEST(Text, TextOutPaintsAWhiteCellWithUnsmoothedTextAtItsTopLeft) {
  Canvas c(120, 40);
  c.Fill(Background);
  c.SetFontPointSize(10);
  c.SetFontColor(Ink);
  const std::string text = "-j8.8E+00";
  c.TextOut(10, 5, text);
  const int w = c.TextWidth(text), h = c.TextHeight(text);
  int ink = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const Color p = c.Pixel(x, y);
      const bool inCell = x >= 10 && x < 10 + w && y >= 5 && y < 5 + h;
      if (inCell) {
        EXPECT_TRUE(p == colors::White || p == Ink) << x << "," << y;
        ink += p == Ink;
      } else {
        EXPECT_EQ(p, Background) << x << "," << y;
      }
    }
  }
  EXPECT_GT(ink, 20);
  // The cell's corner is the background box, and the top row holds no glyph pixels.
  EXPECT_EQ(c.Pixel(10, 5), colors::White);
}

TEST(Text, TextIsClipped) {
  Canvas c(120, 40);
  c.Fill(Background);
  c.SetFontColor(Ink);
  c.SetClipRect(PixelRect{20, 0, 120, 40});
  c.TextOut(0, 0, "8888888888");
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(c.Pixel(x, y), Background) << x << "," << y;
  }
  EXPECT_EQ(c.Pixel(20, 1), colors::White);
}

// The tick labels must read at a glance. Each character is drawn alone, black on white,
// at its place in the label, so that each pixel of ink is known to belong to it.
struct Glyph {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;  // ink box, inclusive
  std::vector<std::string> rows;                               // '#' ink, '.' paper
};

Glyph InkOf(int points, const std::string& text, int x) {
  Canvas c(x + 60, 40);
  c.SetFontPointSize(points);
  c.SetFontColor(colors::Black);
  c.TextOut(x, 2, text);
  Glyph g;
  for (int y = 0; y < c.Height(); ++y) {
    std::string row;
    for (int col = 0; col < c.Width(); ++col) {
      const bool ink = c.Pixel(col, y) == colors::Black;
      row += ink ? '#' : '.';
      if (!ink) continue;
      g.left = std::min(g.left, col);
      g.right = std::max(g.right, col);
      g.top = std::min(g.top, y);
      g.bottom = std::max(g.bottom, y);
    }
    g.rows.push_back(row);
  }
  return g;
}

// The leftmost ink column of a row, or -1 for a row without ink.
int LeftInk(const Glyph& g, int y) {
  const std::size_t x = g.rows[y].find('#');
  return x == std::string::npos ? -1 : static_cast<int>(x);
}

// An 8 is two bowls on top of each other: somewhere between its top and bottom its left edge
// steps in and out again. A B has a straight stem down its left side instead, and an 8
// drawn with one reads as a B.
bool HasWaist(const Glyph& g) {
  for (int y = g.top + 1; y < g.bottom; ++y) {
    const int left = LeftInk(g, y);
    bool above = false, below = false;
    for (int k = g.top; k < y; ++k) above |= LeftInk(g, k) >= 0 && LeftInk(g, k) < left;
    for (int k = y + 1; k <= g.bottom; ++k) below |= LeftInk(g, k) >= 0 && LeftInk(g, k) < left;
    if (above && below) return true;
  }
  return false;
}

std::string Picture(const Glyph& g) {
  std::string text;
  for (int y = g.top; y <= g.bottom; ++y) text += g.rows[y].substr(g.left) + "\n";
  return text;
}

// 10 points are the plot font at 96 and 120 pixels per inch, 9 points give its size at 144.
class PlotLabelGlyphs : public ::testing::TestWithParam<int> {};

TEST_P(PlotLabelGlyphs, EightDoesNotReadAsB) {
  const Glyph eight = InkOf(GetParam(), "8", 2);
  const Glyph b = InkOf(GetParam(), "B", 2);
  ASSERT_FALSE(HasWaist(b)) << "the check must tell a B:\n" << Picture(b);
  EXPECT_TRUE(HasWaist(eight)) << Picture(eight);
}

// In a label ("+j8.3E-01", "-2.4E+01") the j, the E, the signs and the point keep a blank
// column between their ink and the digits beside them.
TEST_P(PlotLabelGlyphs, MarksDoNotTouchTheDigitsBesideThem) {
  const int points = GetParam();
  std::vector<std::string> pairs = {"+j", "-j", "E+", "E-"};
  for (char d : std::string("0123456789")) {
    for (const char* pattern : {"jd", "d.", ".d", "dE", "+d", "-d"}) {
      std::string pair = pattern;
      pair[pair.find('d')] = d;
      pairs.push_back(pair);
    }
  }
  Canvas measure(1, 1);
  measure.SetFontPointSize(points);
  for (const std::string& pair : pairs) {
    const Glyph first = InkOf(points, pair.substr(0, 1), 2);
    const Glyph second = InkOf(points, pair.substr(1, 1), 2 + measure.TextWidth(pair.substr(0, 1)));
    EXPECT_LT(first.right + 1, second.left) << pair;
  }
}

INSTANTIATE_TEST_SUITE_P(Text, PlotLabelGlyphs, ::testing::Values(9, 10));

TEST(Text, WidestTickLabelFitsBesideThePlotArea) {
  // The labels of the imaginary axis start 62 pixels left of the picture's right edge.
  Canvas c(1, 1);
  c.SetFontPointSize(PlotFontPointSize());
  for (const char* label : {"+j8.8E+88", "-j8.8E-88", "+j4.4E+44", "-j0.0E+00"}) {
    EXPECT_LE(c.TextWidth(label), 62) << label;
  }
}

// --- whole pictures and the changed callback -----------------------------------------

TEST(Picture, CopyFromTakesTheWholePictureAndItsSize) {
  Canvas source = Patterned(7, 5);
  Canvas target(3, 3);
  target.CopyFrom(source);
  EXPECT_EQ(target.Width(), 7);
  EXPECT_EQ(target.Height(), 5);
  EXPECT_EQ(target.Image(), source.Image());
  // Drawing on the copy leaves the source alone.
  target.SetPixel(0, 0, Ink);
  EXPECT_NE(source.Pixel(0, 0), Ink);
}

TEST(Picture, ChangedCallbackFollowsPaintingAndStaysWithItsCanvas) {
  Canvas c(10, 10);
  int changes = 0;
  c.SetChangedCallback([&] { ++changes; });
  c.SetPen(Pen{Ink});
  c.MoveTo(0, 0);
  c.LineTo(5, 5);
  EXPECT_EQ(changes, 1);
  c.MoveTo(20, 20);  // entirely outside: nothing painted, nothing to repaint
  c.LineTo(30, 30);
  EXPECT_EQ(changes, 1);
  c = Canvas(4, 4);  // a view's picture replaced whole still reports to the view
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(c.Width(), 4);
  c.SetPixel(1, 1, Ink);
  EXPECT_EQ(changes, 3);
  Canvas copy = c;
  copy.SetPixel(2, 2, Ink);
  EXPECT_EQ(changes, 3);
}

TEST(Picture, ManyDotsDrawQuickly) {
  Canvas c(574, 422);
  int changes = 0;
  c.SetChangedCallback([&] { ++changes; });
  c.SetPen(Pen{Ink, 5, PenStyle::Dot});
  std::mt19937 random(7);
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < 50000; ++i) {
    const int x = static_cast<int>(random() % 600) - 13, y = static_cast<int>(random() % 450) - 14;
    c.MoveTo(x, y);
    c.LineTo(x, y);
  }
  // Generous, so that a sanitizer build passes too; an unoptimised disc is far slower.
  EXPECT_LT(timer.elapsed(), 500);
  EXPECT_GT(changes, 40000);
}

}  // namespace
}  // namespace vireo
