#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "format/response_format.h"
#include "platform/canvas.h"
#include "response/drawing/frequency_plot.h"
#include "response/drawing/step_plot.h"
#include "response/floating_point_fault.h"
#include "response/frequency_response.h"

#include "plot/picture_checks.h"

namespace vireo {
namespace {

using testing_support::ShowsText;

// The frame of a 574 × 422 picture.
constexpr int L = 67;
constexpr int T = 7;
constexpr int R = 567;
constexpr int B = 402;

int InkInColumn(const Canvas& c, int x, Color color) {
  int n = 0;
  for (int y = T; y <= B; ++y) n += c.Pixel(x, y) == color ? 1 : 0;
  return n;
}

int InkInRow(const Canvas& c, int y, Color color) {
  int n = 0;
  for (int x = L; x <= R; ++x) n += c.Pixel(x, y) == color ? 1 : 0;
  return n;
}

int LongestRunInColumn(const Canvas& c, int x, Color color) {
  int best = 0;
  for (int y = T, run = 0; y <= B; ++y) {
    run = c.Pixel(x, y) == color ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

int LongestRunInRow(const Canvas& c, int y, Color color) {
  int best = 0;
  for (int x = L, run = 0; x <= R; ++x) {
    run = c.Pixel(x, y) == color ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

// Columns (rows) of the frame holding a dotted or dash-dot-dot line: at least 150 of the
// 396 pixels in the colour.
std::set<int> GridColumns(const Canvas& c, Color color) {
  std::set<int> columns;
  for (int x = L + 1; x <= R; ++x)
    if (InkInColumn(c, x, color) >= 150) columns.insert(x);
  return columns;
}

std::set<int> GridRows(const Canvas& c, Color color) {
  std::set<int> rows;
  for (int y = T; y <= B; ++y)
    if (InkInRow(c, y, color) >= 200) rows.insert(y);
  return rows;
}

bool AnyInk(const Canvas& c, const PixelRect& r, Color color) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (c.Pixel(x, y) == color) return true;
  return false;
}

int LabelWidth(const std::string& text) {
  Canvas c(10, 10);
  c.SetFontPointSize(PlotFontPointSize());
  return c.TextWidth(text);
}
int LabelHeight() {
  Canvas c(10, 10);
  c.SetFontPointSize(PlotFontPointSize());
  return c.TextHeight("0");
}

std::vector<double> Samples(double (*f)(int)) {
  std::vector<double> y(2001);
  for (int k = 0; k < 2001; ++k) y[k] = f(k);
  return y;
}

// ---- Step response ----

TEST(StepPlot, RisingResponseHasSixTimeLinesTheZeroRowAtTheBottomAndGridAbove) {
  constexpr double dt = 0.0015;  // 3 s: six divisions of 0.5 s
  const std::vector<double> y =
      Samples([](int k) { return 0.75 * (1.0 - std::exp(-4.0 * k * 0.0015)); });
  Canvas c(574, 422);
  const PlotRange range = PlotStepResponse(c, dt, y, true);
  EXPECT_EQ(range.maximum, y[2000]);
  EXPECT_EQ(range.minimum, 0.0);

  EXPECT_EQ(GridColumns(c, colors::Red), (std::set<int>{150, 233, 317, 400, 483, 567}));
  const int h = LabelHeight();
  int lastLabelEnd = 0;
  for (int k = 1; k <= 5; ++k) {
    const int x = L + (500 * k) / 6;
    const std::string text = FormatStepTimeLabel(0.5 * k);
    EXPECT_TRUE(ShowsText(c, x - LabelWidth(text) / 2, B + 3, text, colors::Red)) << text;
    lastLabelEnd = x - LabelWidth(text) / 2 + LabelWidth(text);
  }
  // The line on the right edge has no label.
  EXPECT_FALSE(AnyInk(c, {lastLabelEnd + 1, B + 3, 574, 422}, colors::Red));
  EXPECT_TRUE(ShowsText(c, L - LabelWidth("0") / 2, B + 3, "0", colors::Red));

  // The smallest sample is 0: the zero line is the bottom row, nothing lies below it, and
  // the value grid runs upwards every 83 rows.
  EXPECT_GE(InkInRow(c, B, colors::Red), 450);
  EXPECT_TRUE(ShowsText(c, L - LabelWidth("0") - 5, B - h / 2, "0", colors::Red));
  EXPECT_EQ(GridRows(c, colors::Red), (std::set<int>{70, 153, 236, 319, 402}));
  for (int row : {70, 153, 236, 319}) {
    const std::string text = FormatStepValueLabel((B - row) * range.maximum / 394.0);
    EXPECT_TRUE(ShowsText(c, L - LabelWidth(text) - 5, row - h / 2, text, colors::Red)) << text;
  }

  // The curve from the bottom left corner to one row below the top at the right edge.
  EXPECT_EQ(c.Pixel(L, B), colors::Blue);
  EXPECT_EQ(c.Pixel(R, T + 1), colors::Blue);
  for (int x = 0; x < 574; ++x) EXPECT_NE(c.Pixel(x, T - 1), colors::Blue);
}

TEST(StepPlot, ResponseThroughZeroHasGridLinesOnBothSidesOfTheZeroRow) {
  const std::vector<double> y = Samples([](int k) { return -1.0 + 3.0 * k / 2000; });
  Canvas c(574, 422);
  PlotStepResponse(c, 0.01, y, true);
  // Zero row trunc(402 - 394/3) = 270; grid at 83-row steps both ways, inside the frame.
  EXPECT_GE(InkInRow(c, 270, colors::Red), 450);
  EXPECT_EQ(GridRows(c, colors::Red), (std::set<int>{21, 104, 187, 270, 353}));
  const int h = LabelHeight();
  const std::string up = FormatStepValueLabel(83 * 3.0 / 394);
  const std::string down = FormatStepValueLabel(-83 * 3.0 / 394);
  EXPECT_TRUE(ShowsText(c, L - LabelWidth(up) - 5, 187 - h / 2, up, colors::Red));
  EXPECT_TRUE(ShowsText(c, L - LabelWidth(down) - 5, 353 - h / 2, down, colors::Red));
}

TEST(StepPlot, ResponseAboveZeroHasNoZeroLineAndItsGridStartsInsideTheFrame) {
  const std::vector<double> y = Samples([](int k) { return 1.0 + k / 2000.0; });
  Canvas c(574, 422);
  PlotStepResponse(c, 0.01, y, true);
  // The zero row would be 796: grid rows 796 - 83·k from k = 5 on.
  EXPECT_EQ(GridRows(c, colors::Red), (std::set<int>{49, 132, 215, 298, 381}));
  for (int row = T; row <= B; ++row) EXPECT_LT(LongestRunInRow(c, row, colors::Red), 10) << row;
  const std::string text = FormatStepValueLabel(5 * 83 / 394.0);
  EXPECT_TRUE(ShowsText(c, L - LabelWidth(text) - 5, 381 - LabelHeight() / 2, text, colors::Red));
}

// Samples from 1 to 1 + 1e-7 put the zero row some 3.94e9 rows below the picture, beyond
// the int range: the value grid still lies at whole steps of 83 rows from it.
TEST(StepPlot, GridCountsFromAZeroRowFarBeyondThePicture) {
  const std::vector<double> y = Samples([](int k) { return 1.0 + k * 5e-11; });
  Canvas c(574, 422);
  PlotStepResponse(c, 0.01, y, true);
  const double band = y[2000] - y[0];
  const auto zeroRow = static_cast<long long>(B - (B - T - 1) * (0.0 - y[0]) / band);
  ASSERT_GT(zeroRow, 3'000'000'000LL);
  std::set<int> expected;
  for (int row = T; row <= B; ++row)
    if ((zeroRow - row) % 83 == 0) expected.insert(row);
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(GridRows(c, colors::Red), expected);
}

TEST(StepPlot, FlatResponseIsDrawnInAWindowOfItsValuePlusMinusOne) {
  const std::vector<double> y(2001, 0.5);
  Canvas c(574, 422);
  PlotRange range;
  ASSERT_NO_THROW(range = PlotStepResponse(c, 0.01, y, true));
  EXPECT_EQ(range.minimum, 0.5);
  EXPECT_EQ(range.maximum, 0.5);
  // 0.5 sits in the middle of [-0.5, 1.5]: row 409 - trunc(197 + 7.5) = 205; zero at 303.
  for (int x = L + 2; x < R - 2; x += 50) EXPECT_EQ(c.Pixel(x, 205), colors::Blue) << x;
  EXPECT_EQ(c.Pixel(300, 203), colors::White);
  EXPECT_GE(InkInRow(c, 303, colors::Red), 450);
}

// Samples one unit in the last place apart are a variation like any other: the curve runs
// between the top and the bottom of the band. The zero row then lies 394 · 0.5 / 2^-53, some
// 1.8e18 rows, below the frame, and the value labels counted from it read the samples' value.
TEST(StepPlot, SamplesOneUnitInTheLastPlaceApartFillTheBand) {
  std::vector<double> y(2001, 0.5);
  const double above = std::nextafter(0.5, 1.0);
  for (int k = 1000; k < 2001; ++k) y[k] = above;
  Canvas c(574, 422);
  const PlotRange range = PlotStepResponse(c, 0.01, y, true);
  EXPECT_EQ(range.minimum, 0.5);
  EXPECT_EQ(range.maximum, above);
  EXPECT_EQ(c.Pixel(L + 100, B), colors::Blue);
  EXPECT_EQ(c.Pixel(L + 100, T + 1), colors::White);
  EXPECT_EQ(c.Pixel(R - 100, T + 1), colors::Blue);
  EXPECT_EQ(c.Pixel(R - 100, B), colors::White);
  const std::set<int> rows = GridRows(c, colors::Red);
  ASSERT_EQ(rows.size(), 5u);  // every 83 rows
  for (const int row : rows) {
    EXPECT_TRUE(ShowsText(c, L - LabelWidth("5.00E-01") - 5, row - LabelHeight() / 2, "5.00E-01",
                          colors::Red))
        << row;
  }
}

TEST(StepPlot, BlackSchemeDrawsEverythingBlack) {
  const std::vector<double> y = Samples([](int k) { return std::sin(k / 100.0); });
  Canvas c(574, 422);
  PlotStepResponse(c, 0.01, y, false);
  EXPECT_FALSE(AnyInk(c, {0, 0, 574, 422}, colors::Red));
  EXPECT_FALSE(AnyInk(c, {0, 0, 574, 422}, colors::Blue));
  EXPECT_EQ(GridColumns(c, colors::Black).count(150), 1u);
}

TEST(StepPlot, NotANumberStopsThePlotBeforeAnythingIsDrawn) {
  std::vector<double> y(2001, 1.0);
  y[700] = std::numeric_limits<double>::quiet_NaN();
  Canvas c(574, 422);
  EXPECT_THROW(PlotStepResponse(c, 0.01, y, true), FloatingPointFault);
  EXPECT_FALSE(AnyInk(c, {0, 0, 574, 422}, colors::Red));
  EXPECT_FALSE(AnyInk(c, {0, 0, 574, 422}, colors::Blue));
}

// ---- Frequency response ----

FrequencyResponse Loop(std::vector<Complex> poles, double gain) {
  // K around 1/(Π(s - p) - K): the closed loop K/Π(s - p).
  Polynomial n;
  n.count = 1;
  n.c[0] = 1.0;
  Polynomial d;
  d.count = 1;
  d.c[0] = 1.0;
  for (const Complex& p : poles) {  // real poles only
    for (int i = d.count; i > 0; --i) d.c[i] -= p.re * d.c[i - 1];
    ++d.count;
  }
  d.c[d.count - 1] -= gain;
  const FrequencyResponseResult result = ComputeFrequencyResponse(n, d, gain, poles);
  EXPECT_FALSE(result.error.has_value());
  return result.response;
}

TEST(FrequencyPlot, DecadeLinesAreLabelledInHertzAndEightMinorLinesFillEachDecade) {
  const FrequencyResponse r = Loop({{-1, 0}, {-10, 0}}, 10.0);
  Canvas c(574, 422);
  PlotFrequencyResponse(c, r.hertz, r.decibels, true);

  std::set<int> decades;
  for (int x : GridColumns(c, colors::Red))
    if (LongestRunInColumn(c, x, colors::Red) >= 9) decades.insert(x);
  ASSERT_EQ(decades.size(), 3u);
  // 0.0159 Hz to 15.9 Hz: 8 minor lines in each of the three decades that begin on screen.
  EXPECT_EQ(GridColumns(c, colors::Red).size(), 27u);

  auto decade = decades.begin();
  for (double hz : {0.1, 1.0, 10.0}) {
    int i = 0;
    while (r.hertz[i] < hz) ++i;
    const int x = L + static_cast<int>(static_cast<double>(i) / 2000 * 499);
    EXPECT_EQ(*decade++, x) << hz;
    const std::string text = FormatDecadeLabel(hz);
    EXPECT_TRUE(ShowsText(c, x - LabelWidth(text) / 2 - 2, B + 3, text, colors::Red)) << text;
  }
}

TEST(FrequencyPlot, ADecadeLineNearTheRightEdgeHasNoLabel) {
  const FrequencyResponse r = Loop({{-1, 0}, {-2 * std::numbers::pi * 1.001, 0}}, 1.0);
  ASSERT_LT(r.hertz[1999], 10.0);
  ASSERT_GE(r.hertz[2000], 10.0);
  Canvas c(574, 422);
  PlotFrequencyResponse(c, r.hertz, r.decibels, true);
  EXPECT_GE(LongestRunInColumn(c, 566, colors::Red), 9);
  EXPECT_FALSE(AnyInk(c, {500, B + 3, 574, 422}, colors::Red));
  const std::string one = FormatDecadeLabel(1.0);
  int i = 0;
  while (r.hertz[i] < 1.0) ++i;
  const int x = L + static_cast<int>(static_cast<double>(i) / 2000 * 499);
  EXPECT_TRUE(ShowsText(c, x - LabelWidth(one) / 2 - 2, B + 3, one, colors::Red));
}

TEST(FrequencyPlot, DecibelLinesEveryTenDecibelsAndTheZeroDecibelLine) {
  const FrequencyResponse r = Loop({{-1, 0}, {-10, 0}}, 10.0);
  Canvas c(574, 422);
  const PlotRange range = PlotFrequencyResponse(c, r.hertz, r.decibels, true);
  double top = -1e300;
  double bottom = 1e300;
  for (double m : r.decibels) top = std::max(top, m), bottom = std::min(bottom, m);
  EXPECT_EQ(range.maximum, top);
  EXPECT_EQ(range.minimum, bottom);
  ASSERT_LT(bottom, -60.0);
  ASSERT_GT(bottom, -70.0);

  const double upp = (top - bottom) / 394;
  const int h = LabelHeight();
  std::set<int> expected;
  for (int v = -10; v >= -60; v -= 10) {
    const int row = T + B - static_cast<int>((v - bottom) / upp + T + 0.5);
    expected.insert(row);
    const std::string text = FormatDecibelLabel(v);
    EXPECT_TRUE(ShowsText(c, L - LabelWidth(text) - 5, row - h / 2, text, colors::Red)) << text;
  }
  const int row0 = T + static_cast<int>((B - T) + bottom / upp + 0.5);
  ASSERT_GE(row0, T);
  EXPECT_GE(LongestRunInRow(c, row0, colors::Red), 9);
  EXPECT_TRUE(ShowsText(c, L - LabelWidth("0 dB") - 5, row0 - h / 2, "0 dB", colors::Red));
  expected.insert(row0);
  expected.insert(B);  // the frequency axis
  EXPECT_EQ(GridRows(c, colors::Red), expected);
}

TEST(FrequencyPlot, FlatResponseIsWidenedToTwoDecibelsAroundItsMiddle) {
  std::vector<double> f(2001);
  for (int k = 0; k < 2001; ++k) f[k] = std::pow(10.0, 3.0 * k / 2000) * 0.01;
  std::vector<double> m(2001, -6.0);
  m[1000] = -6.5;
  Canvas c(574, 422);
  const PlotRange range = PlotFrequencyResponse(c, f, m, true);
  EXPECT_DOUBLE_EQ(range.maximum, -5.25);
  EXPECT_DOUBLE_EQ(range.minimum, -7.25);
  // -6 dB lies 1.25 dB above the bottom: row 409 - trunc(246.25 + 7.5) = 156.
  EXPECT_EQ(c.Pixel(300, 156), colors::Blue);
  // Neither 0 dB nor any multiple of 10 dB is in range: only the axis is a full row.
  EXPECT_EQ(GridRows(c, colors::Red), (std::set<int>{B}));
}

TEST(FrequencyPlot, BlackSchemeDrawsEverythingBlack) {
  const FrequencyResponse r = Loop({{-1, 0}, {-10, 0}}, 10.0);
  Canvas c(574, 422);
  PlotFrequencyResponse(c, r.hertz, r.decibels, false);
  EXPECT_FALSE(AnyInk(c, {0, 0, 574, 422}, colors::Red));
  EXPECT_FALSE(AnyInk(c, {0, 0, 574, 422}, colors::Blue));
  EXPECT_EQ(GridColumns(c, colors::Black).size(), 27u);
}

}  // namespace
}  // namespace vireo
