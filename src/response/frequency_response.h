#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "types/complex.h"
#include "types/polynomial.h"
#include "types/user_error.h"

namespace vireo {

// The closed-loop magnitude |K·N(jω) / (D(jω) + K·N(jω))| at 2001 frequencies, equally
// spaced on a logarithmic scale, lowest first.
struct FrequencyResponse {
  std::vector<double> hertz;
  std::vector<double> decibels;
};

struct FrequencyResponseResult {
  std::optional<UserError> error;  // set when there is nothing to plot
  FrequencyResponse response;
};

// The frequency range, from the magnitudes of the closed-loop poles: from a tenth of the
// smallest non-zero one to ten times the largest, widened to whole decades.
struct FrequencySpan {
  double rmax = 0.0;    // ten times the largest pole magnitude, rad/s
  double rmin = 0.0;    // a tenth of the smallest (of the largest when one is 0), rad/s
  int decades = 0;      // decades covered by the grid
  double lowest = 0.0;  // the first frequency, Hz: rmax/2π, 'decades' decades lower
};

// Poles at infinity (PoleAtInfinity, locus_store.h) are left out. Nothing when every other
// pole lies at the origin: there is no frequency range then. Throws
// FloatingPointFault when the span leaves the range of double: "Floating point overflow"
// above it, "Floating point underflow" when its lowest frequency is not a normal double.
std::optional<FrequencySpan> FrequencySpanOf(std::span<const Complex> poles);

// The refusal for closed-loop poles that all lie at the origin.
UserError NoFrequencySpanError();

// The refusal known from the poles alone, before anything is computed or asked: ERROR 9505
// when a closed-loop pole lies at infinity (the leading coefficient of D + K·N is 0 at that
// gain), whose magnitude then grows without bound with the frequency.
std::optional<UserError> FrequencyResponseRefusal(std::span<const Complex> poles);

// Whether some closed-loop pole of D + K·N lies on the imaginary axis or in the right
// half-plane, decided exactly on the loop (not on the poles as found, which put a pole on the
// axis a rounding to either side of it).
bool HasPoleOnOrRightOfTheAxis(const Polynomial& numerator, const Polynomial& denominator,
                               double gain);

// The warning (OK and Cancel) shown before the response of such a loop is computed.
UserError UnstableLoopWarning();

// The response of K·N/(D + K·N) from the monic working copies, the gain of the selected
// step and that step's closed-loop poles; refused as FrequencyResponseRefusal tells, or with
// NoFrequencySpanError where there is no span. The magnitude is floored so that it never
// exceeds 1e200 (4000 dB). Throws FloatingPointFault on a fault in the arithmetic.
FrequencyResponseResult ComputeFrequencyResponse(const Polynomial& numerator,
                                                 const Polynomial& denominator, double gain,
                                                 std::span<const Complex> poles);

}  // namespace vireo
