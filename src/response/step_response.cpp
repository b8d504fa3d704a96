/*
 * Computes the sampled unit-step output of a closed loop at one gain. ComputeStepResponse forms
 * the loop, turns back if a pole lies at infinity, settles the interval, builds Φ for that
 * interval and hands it to SimulateStep, which reads and advances a StepSimulation in turn. Faults
 * are handled in two phases: those up to the finished Φ leave through the guard's check, those
 * during the advance come back as an empty result and become a coded error.
 */
#include "response/step_response.h"

#include <array>

#include "locus/closed_loop.h"
#include "locus/locus_store.h"
#include "response/floating_point_fault.h"
#include "response/step_interval.h"

namespace vireo {

UserError StateAdvanceError() {
  return UserError::Coded(8001,
                          "Cannot continue. The state transition matrix contains values that "
                          "are too large.\n\nTry changing the scrollbar slider position.");
}

StepSimulation::StepSimulation(const TransitionMatrix& phi, double b0) : phi_(&phi), b0_(b0) {
  z_[0] = 1.0L;  // the unit step, held over every interval
}

void StepSimulation::Advance() {
  // Each new component is summed over j in order; three rows at a time keep three
  // independent sums in flight.
  const TransitionMatrix& phi = *phi_;
  const int n = phi.size;
  int i = 0;
  for (; i + 3 <= n; i += 3) {
    // Rows lie PolynomialCapacity entries apart whatever n is. With n = 7 the blocks start at rows
    // 0 and 3, and the loop below finishes row 6.
    const double* r0 = &phi.e[i * PolynomialCapacity];
    const double* r1 = r0 + PolynomialCapacity;
    const double* r2 = r1 + PolynomialCapacity;
    long double s0 = 0.0L;
    long double s1 = 0.0L;
    long double s2 = 0.0L;
    for (int j = 0; j < n; ++j) {
      const long double zj = z_[j];
      s0 += r0[j] * zj;
      s1 += r1[j] * zj;
      s2 += r2[j] * zj;
    }
    // Results go to next_ because the remaining rows still read the old z_.
    next_[i] = s0;
    next_[i + 1] = s1;
    next_[i + 2] = s2;
  }
  for (; i < n; ++i) {
    const double* r = &phi.e[i * PolynomialCapacity];
    long double sum = 0.0L;
    for (int j = 0; j < n; ++j) sum += r[j] * z_[j];
    next_[i] = sum;
  }
  z_ = next_;
  // Pins the input to exactly 1, so rounding in row 0 cannot build up over the advances.
  z_[0] = 1.0L;
}

std::optional<std::vector<double>> SimulateStep(const TransitionMatrix& phi, double b0,
                                                int samples) {
  FloatingPointGuard guard;
  std::vector<double> y(static_cast<std::size_t>(samples));
  StepSimulation simulation(phi, b0);
  for (int k = 0; k < samples; ++k) {
    // At k = 0 the state is still zero, so y[0] equals b0.
    y[k] = simulation.Output();
    // The state after the last sample is never used, so it is not computed.
    if (k + 1 < samples) simulation.Advance();
  }
  // The flags are sticky, so one test after the loop covers every advance and also the narrowing
  // to double in Output.
  if (std::fetestexcept(FloatingPointFaultFlags) != 0) return std::nullopt;
  return y;
}

StepResponseResult ComputeStepResponse(const Polynomial& numerator, const Polynomial& denominator,
                                       double gain, std::span<const Complex> poles,
                                       std::optional<double> interval) {
  FloatingPointGuard guard;
  ClosedLoop loop = BuildClosedLoop(numerator, denominator, gain);
  StepResponseResult result;
  // The poles tell, decided exactly, where the leading coefficient of D + K·N is 0.
  if (CountPolesAtInfinity(poles) > 0) {
    result.error = StepResponseError{ZeroLeadingCoefficientError(), true};
    return result;
  }
  result.response.dt = interval ? *interval : ChooseStepInterval(poles);

  TransitionMatrix phi;
  if (auto error =
          BuildStateTransitionMatrix(loop.order, loop.a, loop.b, phi, result.response.dt)) {
    result.error = StepResponseError{*error, true};
    return result;
  }
  // Has to come before SimulateStep, so that a fault from building Φ is not reported as a failed
  // advance.
  guard.Check();

  auto samples = SimulateStep(phi, loop.b[0], ResponseSampleCount);
  if (!samples) {
    result.error = StepResponseError{StateAdvanceError(), false};
    return result;
  }
  result.response.y = std::move(*samples);
  return result;
}

}  // namespace vireo
