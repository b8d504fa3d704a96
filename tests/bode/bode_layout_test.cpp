/*
 * Checks how MakeBodeLayout turns the extremes of a response into the vertical scales of the
 * magnitude and phase plots. Each test feeds it a linear ramp, whose extremes are simply the two
 * ends, and reads the scales back through the row functions. The cases go from ordinary ranges to
 * nearly flat, constant and infinite data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "bode/bode_layout.h"

namespace vireo {
namespace {

constexpr int W = 574;
constexpr int H = 422;

BodeResponse Ramp(double magnitudeFrom, double magnitudeTo, double phaseFrom, double phaseTo) {
  BodeResponse r;
  for (int k = 0; k <= BodeLastIndex; ++k) {
    const double t = static_cast<double>(k) / BodeLastIndex;
    r.frequency.push_back(std::pow(10.0, -1.0 + 3.0 * t));
    r.magnitude.push_back(magnitudeFrom + (magnitudeTo - magnitudeFrom) * t);
    r.phase.push_back(phaseFrom + (phaseTo - phaseFrom) * t);
  }
  return r;
}

TEST(BodeLayout, ExtremesMapToTheRowBelowTheTopAndToTheBottomOfEachPlot) {
  const BodeLayout l = MakeBodeLayout(W, H, Ramp(-63.0, 27.5, -250.0, 80.0));
  EXPECT_EQ(l.decibelMax, 27.5);
  EXPECT_EQ(l.decibelMin, -63.0);
  EXPECT_EQ(l.MagnitudeRow(27.5), l.magnitudeTop + 1);
  EXPECT_EQ(l.MagnitudeRow(-63.0), l.magnitudeBottom);
  EXPECT_EQ(l.PhaseRow(80.0), l.phaseTop + 1);
  EXPECT_EQ(l.PhaseRow(-250.0), l.phaseBottom);
  // The zero lines sit where 0 falls between the extremes, to within a row.
  const double zeroMagnitude =
      l.magnitudeBottom - 63.0 / 90.5 * (l.magnitudeBottom - l.magnitudeTop - 1);
  // 0 dB lies 63 / 90.5, about 70 %, of the way up from the bottom row; the tolerance allows for
  // rounding to whole rows.
  EXPECT_NEAR(l.ZeroDecibelRow(), zeroMagnitude, 1.0);
  const double zeroPhase = l.phaseBottom - 250.0 / 330.0 * (l.phaseBottom - l.phaseTop - 1);
  EXPECT_NEAR(l.ZeroDegreeRow(), zeroPhase, 1.0);
}

TEST(BodeLayout, ANearlyFlatMagnitudeGetsATwoDecibelWindowAroundItsMiddle) {
  const BodeLayout l = MakeBodeLayout(W, H, Ramp(3.2, 4.5, -10.0, -80.0));
  // The data spans only 1.3 dB about 3.85, so the window becomes 2.85 to 4.85.
  EXPECT_DOUBLE_EQ(l.decibelMax - l.decibelMin, 2.0);
  EXPECT_DOUBLE_EQ((l.decibelMax + l.decibelMin) / 2.0, (3.2 + 4.5) / 2.0);
  EXPECT_EQ(l.MagnitudeRow(l.decibelMax), l.magnitudeTop + 1);
  EXPECT_EQ(l.MagnitudeRow(l.decibelMin), l.magnitudeBottom);
  // The phase range, 70° wide, is left as it is.
  EXPECT_EQ(l.degreeMax, -10.0);
  EXPECT_EQ(l.degreeMin, -80.0);
}

TEST(BodeLayout, AConstantPhaseGetsATwoDegreeWindowInsteadOfAZeroScale) {
  for (double phase : {90.0, 0.0, -90.0}) {
    const BodeLayout l = MakeBodeLayout(W, H, Ramp(40.0, -20.0, phase, phase));
    // A phase of 90 gives the window 89 to 91; without widening, the range and so the degrees per
    // row would be 0.
    EXPECT_EQ(l.degreeMax, phase + 1.0);
    EXPECT_EQ(l.degreeMin, phase - 1.0);
    EXPECT_GT(l.degreesPerRow, 0.0);
    // The flat curve runs through the middle of the phase plot.
    EXPECT_NEAR(l.PhaseRow(phase), (l.phaseTop + 1 + l.phaseBottom) / 2.0, 1.0) << phase;
  }
}

TEST(BodeLayout, NonFiniteMagnitudesGiveRowsFarOutsideThePicture) {
  BodeResponse r = Ramp(10.0, -30.0, 0.0, -90.0);
  r.magnitude[700] = -std::numeric_limits<double>::infinity();
  const BodeLayout l = MakeBodeLayout(W, H, r);
  // Asks for the row of sample 0, a finite 10 dB: a single infinite sample spoils the scale for
  // the whole curve, not just for its own point.
  const int row = l.MagnitudeRow(r.magnitude[0]);
  EXPECT_TRUE(row < -H || row > 2 * H) << row;
}

}  // namespace
}  // namespace vireo
