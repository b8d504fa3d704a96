#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frequency/frequency_grid.h"
#include "types/complex.h"
#include "types/polynomial.h"
#include "types/user_error.h"

namespace vireo {

// The Bode response is sampled on the frequency grid: 2001 frequencies, indices
// 0 .. BodeLastIndex.
inline constexpr int BodeLastIndex = FrequencyGridLastIndex;
inline constexpr int BodeSampleCount = FrequencyGridSize;

// The open-loop frequency response of one gain step, index k = 0 .. BodeLastIndex:
// frequency in Hz (increasing, equally spaced on a log scale), magnitude of K·N(jω)/D(jω)
// in dB and its phase in degrees, summed root by root without wrapping.
struct BodeResponse {
  std::vector<double> frequency;
  std::vector<double> magnitude;
  std::vector<double> phase;
};

// What the response is computed from.
struct BodeInput {
  Polynomial numerator;                      // monic, highest power first (nN coefficients)
  Polynomial denominator;                    // monic, highest power first (nD coefficients)
  std::span<const Complex> zeros;            // the nN - 1 roots of the numerator
  std::span<const Complex> openLoopPoles;    // the nD - 1 roots of the denominator
  double gain = 0.0;                         // K of the selected gain step
  std::span<const Complex> closedLoopPoles;  // the poles of that step; they set the span
  // The 180° of the negative-feedback summing junction, so that 0° marks instability. It
  // applies to a positive gain range (Maximum Gain read by the atof rule is above 0).
  bool summingJunctionInversion = true;
  int phaseOffset = 0;  // degrees added to every phase: 0, or -180 with the menu item checked
};

struct BodeResult {
  std::optional<UserError> refusal;  // set when nothing was computed
  BodeResponse response;             // BodeSampleCount samples, empty when refused
};

// The response on the frequency grid of the closed-loop frequency response's span
// (FrequencySpanOf): it ends at ten times the largest closed-loop pole magnitude (in Hz)
// and reaches down a whole number of decades to below a tenth of the smallest non-zero
// one (a pole at the origin counts as the largest). Refused with NoFrequencySpanError()
// when every pole lies at the origin, since no span can be taken from magnitudes of 0.
//
// Magnitudes come from the coefficients, phases from the roots (the sum of VectorAngle
// over the zeros minus that over the poles, plus the inversion and the offset). The
// magnitude stays at or below +4000 dB even where ω meets a pole on the imaginary axis; a
// zero met exactly gives -infinity dB (and raises the division-by-zero flag for the
// caller's fault guard); see CappedDecibels.
BodeResult ComputeBodeResponse(const BodeInput& input);

// The phase offset after the menu item "Enable -180° Bode Phase Offset" is clicked:
// unchecking it returns to 0, checking it takes 180° off, never below -180.
int ToggledBodePhaseOffset(int offset, bool wasChecked);

}  // namespace vireo
