#include "response/frequency_response.h"

#include <cmath>
#include <limits>

#include "response/capped_decibels.h"
#include "response/closed_loop.h"
#include "response/floating_point_fault.h"
#include "response/step_response.h"

namespace vireo {

namespace {

const double TwoPi = 8.0 * std::atan(1.0);

// |p(jω)| for the coefficients c[0 .. count-1], highest power first, by Horner's rule in
// the complex plane: (re + j·im)·jω = -im·ω + j·re·ω.
double MagnitudeOnImaginaryAxis(const double* c, int count, double omega) {
  double re = 0.0;
  double im = 0.0;
  for (int i = 0; i < count; ++i) {
    const double nextRe = c[i] - im * omega;
    im = re * omega;
    re = nextRe;
  }
  return std::hypot(re, im);
}

}  // namespace

std::optional<FrequencySpan> FrequencySpanOf(std::span<const Complex> poles) {
  FloatingPointGuard guard;
  FrequencySpan span;
  double rmin = 1e300;
  for (const Complex& pole : poles) {
    const double r = std::hypot(pole.re, pole.im);
    if (r > span.rmax) span.rmax = r;
    if (r < rmin) rmin = r;
  }
  if (span.rmax == 0.0) return std::nullopt;
  if (rmin == 0.0) rmin = span.rmax;
  span.rmax *= 10.0;
  span.rmin = rmin / 10.0;
  const double decades = std::ceil(std::log10(span.rmax)) - std::floor(std::log10(span.rmin));
  // A span that does not fit the arithmetic (a magnitude beyond the double range) is a fault.
  guard.Check();
  if (!std::isfinite(decades)) throw FloatingPointFault("Invalid floating point operation");
  span.decades = static_cast<int>(decades);
  span.lowest = (span.rmax / TwoPi) / std::pow(10.0, span.decades);
  guard.Check();
  // Below the normal range a double has too few digits to space 2001 frequencies apart
  // (poles near 1e-320 give frequencies that repeat): the span underflows.
  if (span.lowest < std::numeric_limits<double>::min()) {
    throw FloatingPointFault("Floating point underflow");
  }
  return span;
}

UserError NoFrequencySpanError() {
  return UserError::Coded(
      9504,
      "There is no frequency range to plot: every closed-loop pole of this gain lies at the "
      "origin.\n\nTry changing the scrollbar slider position.");
}

std::optional<std::size_t> FirstUnstablePole(std::span<const Complex> poles) {
  for (std::size_t i = 0; i < poles.size(); ++i)
    if (poles[i].re >= 0.0) return i;
  return std::nullopt;
}

UserError UnstableLoopWarning() {
  return {
      "The system is unstable. At least one pole resides on the imaginary axis or in the "
      "right-half plane.\n\nThe calculated frequency response is not valid for an unstable "
      "system.",
      "INVALID FREQUENCY RESPONSE"};
}

FrequencyResponseResult ComputeFrequencyResponse(const Polynomial& numerator,
                                                 const Polynomial& denominator, double gain,
                                                 std::span<const Complex> poles) {
  FloatingPointGuard guard;
  FrequencyResponseResult result;
  const std::optional<FrequencySpan> span = FrequencySpanOf(poles);
  if (!span) {
    result.error = NoFrequencySpanError();
    return result;
  }
  const ClosedLoop loop = BuildClosedLoop(numerator, denominator, gain);

  std::vector<double>& f = result.response.hertz;
  std::vector<double>& m = result.response.decibels;
  f.resize(ResponseSampleCount);
  m.resize(ResponseSampleCount);
  const int last = ResponseSampleCount - 1;
  for (int k = 0; k <= last; ++k) {
    f[k] = std::pow(10.0, static_cast<double>(span->decades) * k / last) * span->lowest;
    const double omega = TwoPi * f[k];
    // K·|N(jω)|, carrying the sign of K.
    const double nm =
        numerator.count < 2
            ? gain * numerator.c[0]
            : MagnitudeOnImaginaryAxis(numerator.c.data(), numerator.count, omega) * gain;
    const double dm = MagnitudeOnImaginaryAxis(loop.a.data(), loop.order + 1, omega);
    m[k] = CappedDecibels(nm, dm);
  }
  guard.Check();
  return result;
}

}  // namespace vireo
