#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bode/bode_layout.h"
#include "bode/bode_readout.h"
#include "bode/drawing/bode_plot.h"
#include "format/bode_format.h"
#include "format/response_format.h"
#include "plot/picture_checks.h"

namespace vireo {
namespace {

using testing_support::CountColor;
using testing_support::ShowsText;

constexpr int W = 574;
constexpr int H = 422;
constexpr int Left = 67;
constexpr int Right = W - 7;
constexpr int MagnitudeBottom = (H - 13) / 2 - 3;
constexpr int PhaseTop = (H - 13) / 2 + 3;
constexpr int PhaseBottom = H - 20;
constexpr int LabelRow = PhaseBottom + 3;

// A loop K / D(s) with real poles; the closed-loop poles, which set the span, are given.
BodeResponse AllPoleResponse(double gain, const std::vector<double>& poles,
                             const std::vector<Complex>& closedLoopPoles) {
  BodeInput in;
  in.numerator.count = 1;
  in.numerator.c[0] = 1.0;
  std::vector<Complex> roots;
  in.denominator.count = 1;
  in.denominator.c[0] = 1.0;
  for (double p : poles) {  // multiply by (s - p)
    for (int i = in.denominator.count; i > 0; --i)
      in.denominator.c[static_cast<std::size_t>(i)] -=
          p * in.denominator.c[static_cast<std::size_t>(i - 1)];
    ++in.denominator.count;
    roots.push_back({p, 0.0});
  }
  in.openLoopPoles = roots;
  in.closedLoopPoles = closedLoopPoles;
  in.gain = gain;
  const BodeResult result = ComputeBodeResponse(in);
  EXPECT_FALSE(result.refusal);
  return result.response;
}

// A made-up response: frequencies over `decades` from `lowest`, magnitude and phase
// running linearly between the given ends.
BodeResponse Ramp(double lowest, int decades, double magnitudeFrom, double magnitudeTo,
                  double phaseFrom, double phaseTo) {
  BodeResponse r;
  for (int k = 0; k <= BodeLastIndex; ++k) {
    const double t = static_cast<double>(k) / BodeLastIndex;
    r.frequency.push_back(lowest * std::pow(10.0, decades * t));
    r.magnitude.push_back(magnitudeFrom + (magnitudeTo - magnitudeFrom) * t);
    r.phase.push_back(phaseFrom + (phaseTo - phaseFrom) * t);
  }
  return r;
}

int LongestRun(const Canvas& canvas, int x, int top, int bottom, Color color) {
  int longest = 0;
  int run = 0;
  for (int y = top; y < bottom; ++y) {
    run = canvas.Pixel(x, y) == color ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// Vertical grid lines of the magnitude plot: dash-dot-dot ones have runs of 9 pixels,
// dotted ones runs of 3.
std::vector<int> DecadeColumns(const Canvas& canvas) {
  std::vector<int> columns;
  for (int x = Left + 1; x < Right; ++x)
    if (LongestRun(canvas, x, 7, MagnitudeBottom, colors::Red) >= 8) columns.push_back(x);
  return columns;
}

std::vector<int> MinorColumns(const Canvas& canvas) {
  std::vector<int> columns;
  for (int x = Left + 1; x < Right; ++x) {
    const int red = CountColor(canvas, {x, 7, x + 1, MagnitudeBottom}, colors::Red);
    if (red >= 60 && LongestRun(canvas, x, 7, MagnitudeBottom, colors::Red) < 8) {
      columns.push_back(x);
    }
  }
  return columns;
}

// Where frequency f lies on the axis of the frequency grid (one column narrower than the
// curves), before truncation.
double IdealColumn(const BodeResponse& r, double f) {
  const double decades = std::log10(r.frequency.back() / r.frequency.front());
  return Left + (Right - Left - 1) * std::log10(f / r.frequency.front()) / decades;
}

class BodePicture : public testing::Test {
 protected:
  void Plot(const BodeResponse& r, bool normalColors = true) {
    response = r;
    PlotBode(canvas, response, normalColors, columns);
  }

  // Whether a label left of the plots, centred on row y, shows `text`.
  testing::AssertionResult ShowsLeftLabel(int y, const std::string& text) const {
    return ShowsText(canvas, Left - canvas.TextWidth(text) - 5, y - canvas.TextHeight(text) / 2,
                     text, colors::Red);
  }

  testing::AssertionResult ShowsDecadeLabel(int x, const std::string& text) const {
    return ShowsText(canvas, x - canvas.TextWidth(text) / 2 - 2, LabelRow, text, colors::Red);
  }

  Canvas canvas{W, H};
  BodeColumns columns;
  BodeResponse response;
};

TEST_F(BodePicture, FourDecadesWithLinesAndLabelsAtEachPowerOfTen) {
  // Closed-loop pole magnitudes 2 and 50: 0.0080 Hz to 79.6 Hz.
  Plot(AllPoleResponse(100.0, {-2.0, -50.0}, {{-2.0, 0.0}, {-30.0, 40.0}}));
  const std::vector<int> decades = DecadeColumns(canvas);
  const std::vector<double> powers{0.01, 0.1, 1.0, 10.0};
  const std::vector<std::string> labels{"   0.01 Hz", "    0.1 Hz", "      1 Hz", "     10 Hz"};
  ASSERT_EQ(decades.size(), powers.size());
  for (std::size_t m = 0; m < powers.size(); ++m) {
    EXPECT_NEAR(decades[m], IdealColumn(response, powers[m]), 1.0) << powers[m];
    EXPECT_TRUE(ShowsDecadeLabel(decades[m], labels[m]));
    // The line runs through both plots but not the gap between them.
    EXPECT_GE(LongestRun(canvas, decades[m], PhaseTop, PhaseBottom, colors::Red), 8);
    EXPECT_EQ(CountColor(canvas, {decades[m], MagnitudeBottom + 1, decades[m] + 1, PhaseTop},
                         colors::Red),
              0);
  }

  // Dotted lines at 2..9 times each power of ten inside the span: 0.009 Hz, three whole
  // decades, then 20 to 70 Hz. The line of 0.008 Hz, just above the lowest frequency, lies
  // under the left frame.
  std::vector<double> expected;
  for (double decade : {0.001, 0.01, 0.1, 1.0, 10.0})
    for (int d = 2; d <= 9; ++d)
      if (d * decade > response.frequency.front() && d * decade < response.frequency.back())
        expected.push_back(d * decade);
  ASSERT_LT(IdealColumn(response, expected.front()), Left + 1);
  expected.erase(expected.begin());
  const std::vector<int> minor = MinorColumns(canvas);
  ASSERT_EQ(minor.size(), expected.size());
  ASSERT_EQ(minor.size(), 1u + 24u + 6u);
  for (std::size_t i = 0; i < minor.size(); ++i)
    EXPECT_NEAR(minor[i], IdealColumn(response, expected[i]), 1.0) << expected[i];
}

TEST_F(BodePicture, ADecadeLabelTooCloseToTheRightEndIsLeftOutButItsLineDrawn) {
  // One closed-loop pole of magnitude 6.409: the span ends at 10.2 Hz, just past 10 Hz.
  Plot(AllPoleResponse(6.409, {-6.409}, {{-6.409, 0.0}}));
  ASSERT_NEAR(response.frequency.back(), 10.2, 0.01);
  const std::vector<int> decades = DecadeColumns(canvas);
  ASSERT_EQ(decades.size(), 3u);
  const int x = decades.back();
  EXPECT_GE(x, Right - canvas.TextWidth("     10 Hz") / 2);
  EXPECT_FALSE(ShowsDecadeLabel(x, "     10 Hz"));
  const int h = canvas.TextHeight("10");
  EXPECT_EQ(CountColor(canvas, {x - 40, LabelRow, W, LabelRow + h}, colors::Red), 0);
  EXPECT_TRUE(ShowsDecadeLabel(decades[1], "      1 Hz"));
}

TEST_F(BodePicture, CrowdedDecibelLabelsAreSkippedButTheirGridLinesDrawn) {
  // 400 dB over 193 rows: a grid line every 4.8 rows, labels 13 or so rows high.
  Plot(Ramp(0.01, 3, 200.0, -200.0, -100.0, -170.0));
  const BodeLayout layout = MakeBodeLayout(W, H, response);
  const int zeroRow = layout.ZeroDecibelRow();
  // The 0 dB line is dash-dot-dot, and its label wins over those of ±10 dB.
  EXPECT_GE(CountColor(canvas, {Left + 1, zeroRow, Right, zeroRow + 1}, colors::Red), 280);
  EXPECT_TRUE(ShowsLeftLabel(zeroRow, "0 dB"));
  EXPECT_FALSE(ShowsLeftLabel(layout.MagnitudeRow(10), FormatDecibelLabel(10)));
  EXPECT_FALSE(ShowsLeftLabel(layout.MagnitudeRow(-10), FormatDecibelLabel(-10)));

  const int h = canvas.TextHeight("0 dB");
  struct Cell {
    int top;
    int bottom;  // excluded
  };
  const Cell zeroCell{zeroRow - h / 2, zeroRow - h / 2 + h};
  for (int side : {1, -1}) {
    Cell last = zeroCell;
    int shown = 0;
    for (int v = 10; v <= 200; v += 10) {
      const int y = layout.MagnitudeRow(side * v);
      // Every grid line is drawn, labelled or not (dotted: half its pixels).
      EXPECT_GE(CountColor(canvas, {Left + 1, y, Right, y + 1}, colors::Red), 200) << side * v;
      const Cell cell{y - h / 2, y - h / 2 + h};
      if (ShowsLeftLabel(y, FormatDecibelLabel(side * v))) {
        ++shown;
        // A label is drawn clear of the previous one and of the 0 dB label.
        EXPECT_TRUE(cell.bottom <= last.top || cell.top >= last.bottom) << side * v;
        EXPECT_TRUE(cell.bottom <= zeroCell.top || cell.top >= zeroCell.bottom) << side * v;
        last = cell;
      } else {
        // Only a label that would crowd the previous one (within a row) is left out.
        EXPECT_TRUE(cell.bottom > last.top - 1 && cell.top < last.bottom + 2) << side * v;
      }
    }
    EXPECT_GE(shown, 5) << side;
  }
}

TEST_F(BodePicture, PhaseLabelsAreAllDrawn) {
  // -180 .. +180 over 194 rows: the 0° line and a label every 45°, 24 rows apart.
  Plot(Ramp(0.01, 3, 20.0, -40.0, 180.0, -180.0));
  BodeLayout layout = MakeBodeLayout(W, H, response);
  const int zeroRow = layout.ZeroDegreeRow();
  EXPECT_GE(CountColor(canvas, {Left + 1, zeroRow, Right, zeroRow + 1}, colors::Red), 280);
  EXPECT_TRUE(ShowsLeftLabel(zeroRow, "0 deg"));
  for (int v : {45, 90, 135, 180, -45, -90, -135, -180}) {
    const int y = layout.PhaseRow(v);
    EXPECT_GE(CountColor(canvas, {Left + 1, y, Right, y + 1}, colors::Red), 200) << v;
    EXPECT_TRUE(ShowsLeftLabel(y, FormatBodeDegreeLabel(v)));
  }

  // -360 .. +360: 12 rows apart, so the labels overlap, and every one is drawn anyway.
  canvas = Canvas(W, H);
  Plot(Ramp(0.01, 3, 20.0, -40.0, 360.0, -360.0));
  layout = MakeBodeLayout(W, H, response);
  const int h = canvas.TextHeight("0 deg");
  for (int v = -360; v <= 360; v += 45) {
    const int y = v == 0 ? layout.ZeroDegreeRow() : layout.PhaseRow(v);
    const int ink = CountColor(canvas, {0, y - h / 2, Left - 4, y - h / 2 + h}, colors::Red);
    EXPECT_GE(ink, 20) << v;
  }
  EXPECT_TRUE(ShowsLeftLabel(layout.PhaseRow(-360), "-360 deg"));  // drawn last of all
}

TEST_F(BodePicture, AnIntegratorShowsAFallingMagnitudeAndAFlatPhase) {
  // K/s: the phase is 90° at every frequency.
  Plot(AllPoleResponse(2.0, {0.0}, {{-2.0, 0.0}}));
  const BodeLayout layout = MakeBodeLayout(W, H, response);
  const int phaseRow = layout.PhaseRow(90.0);
  EXPECT_NEAR(phaseRow, (PhaseTop + 1 + PhaseBottom) / 2.0, 1.0);
  EXPECT_TRUE(ShowsLeftLabel(phaseRow, "+90 deg"));
  // The phase curve is a 3-pixel band on that row, from one end to the other.
  for (int x = Left + 2; x < Right; ++x) {
    ASSERT_EQ(CountColor(canvas, {x, PhaseTop + 1, x + 1, PhaseBottom}, colors::Blue), 3) << x;
    ASSERT_EQ(canvas.Pixel(x, phaseRow), colors::Blue) << x;
  }
  // The magnitude falls 60 dB over the three decades, from the top row to the bottom.
  EXPECT_EQ(canvas.Pixel(Left + 1, 8), colors::Blue);
  EXPECT_EQ(canvas.Pixel(Right - 1, MagnitudeBottom), colors::Blue);
  const int middle = (Left + Right) / 2;
  EXPECT_NEAR(layout.MagnitudeRow(columns.magnitude[middle - Left]), (8 + MagnitudeBottom) / 2.0,
              2.0);
}

TEST_F(BodePicture, FramesHaveNoRightEdge) {
  Plot(Ramp(0.01, 3, -10.0, -50.0, -100.0, -170.0));
  // Solid lines, partly under the 3-pixel curves that start and end on them.
  auto framed = [&](const PixelRect& r) {
    return CountColor(canvas, r, colors::Red) + CountColor(canvas, r, colors::Blue);
  };
  for (auto [top, bottom] : {std::pair{7, MagnitudeBottom}, std::pair{PhaseTop, PhaseBottom}}) {
    EXPECT_EQ(framed({Left, top, Left + 1, bottom + 1}), bottom - top + 1);
    EXPECT_EQ(framed({Left, top, Right, top + 1}), Right - Left);
    EXPECT_EQ(framed({Left, bottom, Right, bottom + 1}), Right - Left);
  }
  EXPECT_EQ(CountColor(canvas, {Right, 0, W, H}, colors::Red), 0);
}

TEST_F(BodePicture, TheBlackSchemeDrawsEverythingBlack) {
  Plot(AllPoleResponse(100.0, {-2.0, -50.0}, {{-2.0, 0.0}, {-50.0, 0.0}}), false);
  const PixelRect all{0, 0, W, H};
  EXPECT_EQ(CountColor(canvas, all, colors::Red), 0);
  EXPECT_EQ(CountColor(canvas, all, colors::Blue), 0);
  EXPECT_EQ(CountColor(canvas, all, colors::Black) + CountColor(canvas, all, colors::White), W * H);
  EXPECT_GT(CountColor(canvas, all, colors::Black), 3000);
}

TEST_F(BodePicture, TheReadoutListsTheLastSampleDrawnInEachColumn) {
  // frequency 0.1 .. 10 Hz, magnitude 12.25 + k dB, phase -k degrees at sample k.
  BodeResponse r = Ramp(0.1, 2, 12.25, 12.25 + BodeLastIndex, 0.0, -BodeLastIndex);
  Plot(r);
  EXPECT_EQ(columns.left, 67);
  EXPECT_EQ(columns.right, 567);

  std::vector<std::string> first = BodeReadoutHeaderLines();  // column 0: sample 3
  first.insert(first.end(),
               {"    FREQ = +0.1007 Hz", "    DB   =  +15.25 dB", "    DEG  =      -3 deg"});
  EXPECT_EQ(BodeReadoutLines(columns, 67), first);
  std::vector<std::string> last = BodeReadoutHeaderLines();  // column 499: sample 1999
  last.insert(last.end(),
              {"    FREQ =  +9.977 Hz", "    DB   =   +2011 dB", "    DEG  =   -1999 deg"});
  EXPECT_EQ(BodeReadoutLines(columns, 566), last);
  for (int x : {567, 568, 573, 66, 0}) EXPECT_EQ(BodeReadoutLines(columns, x).size(), 4u) << x;

  // A later plot overwrites every column.
  Plot(Ramp(1.0, 2, -5.0, -5.0 - BodeLastIndex, 10.0, 10.0));
  EXPECT_EQ(BodeReadoutLines(columns, 67)[5], "    DB   =      -8 dB");
  EXPECT_EQ(BodeReadoutLines(columns, 566)[6], "    DEG  =     +10 deg");
}

TEST_F(BodePicture, DrawsNothingWithoutTwoSamples) {
  BodeResponse r;
  r.frequency = {1.0};
  r.magnitude = {0.0};
  r.phase = {0.0};
  Plot(r);
  EXPECT_EQ(CountColor(canvas, {0, 0, W, H}, colors::White), W * H);
}

}  // namespace
}  // namespace vireo
