#pragma once

#include "bode/bode_response.h"

namespace vireo {

// Where the two Bode plots lie in a W x H picture and how values map to pixel rows. The
// magnitude plot is on top, the phase plot below it, both from column left to right; the
// frequency labels go below the phase plot.
struct BodeLayout {
  int left = 67;
  int right = 0;            // W - 7
  int magnitudeTop = 7;     // the frame's top row
  int magnitudeBottom = 0;  // (H - 13) / 2 - 3
  int phaseTop = 0;         // (H - 13) / 2 + 3
  int phaseBottom = 0;      // H - 20

  // Value ranges the rows span, widened to at least 2 dB and 2°.
  double decibelMax = 0.0;
  double decibelMin = 0.0;
  double degreeMax = 0.0;
  double degreeMin = 0.0;
  double decibelsPerRow = 0.0;
  double degreesPerRow = 0.0;

  // decibelMin maps to magnitudeBottom and decibelMax to the row below magnitudeTop;
  // degreeMin to phaseBottom and degreeMax to the row below phaseTop.
  int MagnitudeRow(double decibels) const;
  int PhaseRow(double degrees) const;
  // The rows of the 0 dB and 0° lines (rounded on their own, which can put them a row
  // away from MagnitudeRow(0) and PhaseRow(0)).
  int ZeroDecibelRow() const;
  int ZeroDegreeRow() const;
};

// The first row of the picture a Bode cursor stroke covers, and the row it stops short of.
inline constexpr int BodeCursorTop = 7;
inline int BodeCursorEnd(int pictureHeight) {
  return pictureHeight - 20;
}

// The geometry of a W x H picture and the scales of the response. A range of less than 2
// (dB or degrees) becomes a window of exactly 2 centred on the old middle, so that a flat
// magnitude or a phase that never changes (K/s) still has a scale.
BodeLayout MakeBodeLayout(int width, int height, const BodeResponse& response);

}  // namespace vireo
