#pragma once

#include <vector>

#include "types/complex.h"
#include "types/gain_range.h"
#include "types/polynomial.h"

namespace vireo {

// Where the closed loop D(s) + K·N(s) changes stability, found from the polynomial
// conditions rather than read off a sweep: a pole lies on the imaginary axis at jω exactly
// when D(jω) + K·N(jω) = 0, that is when Im[D(jω)·conj N(jω)] = 0 and
// K = -Re[D(jω)·conj N(jω)] / |N(jω)|² (ray_conditions.h).

// A gain at which a closed-loop pole lies on the imaginary axis, at ±jω (ω ≥ 0; ω = 0 is
// a real pole crossing at the origin).
struct AxisCrossing {
  double gain = 0.0;
  double frequency = 0.0;  // ω in rad/s
  double hertz = 0.0;      // ω/(2π)
};

// A point of the real axis where branches of the locus meet and leave it (breakaway) or
// arrive on it (break-in), with the gain there: the real roots of N·D' - N'·D = 0.
struct BranchPoint {
  double point = 0.0;
  double gain = 0.0;
  bool breakaway = false;
};

struct StabilityReport {
  std::vector<AxisCrossing> crossings;     // in the range, by gain
  std::vector<GainRange> stableIntervals;  // open intervals of stable gains, by gain
  std::vector<BranchPoint> branchPoints;   // in the range, by position on the real axis
  // GH(-s) = GH(s): D(jω)/N(jω) is real at every ω, so the whole imaginary axis lies on the
  // locus and the poles lie symmetric about it at every gain; no single crossing is listed.
  bool axisIsLocus = false;
};

// The crossings, stable intervals and branch points of D + K·N for gains in `range`
// (inclusive). numerator and denominator are highest power first; the numerator is not
// longer than the denominator.
// Every question is decided exactly on the coefficients as given (exact/), and every figure
// is the double nearest its exact value. Throws CertificationFailure where the exact layer
// could not decide within its budget.
StabilityReport AnalyseStability(const Polynomial& numerator, const Polynomial& denominator,
                                 const GainRange& range);

}  // namespace vireo
