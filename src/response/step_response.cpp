#include "response/step_response.h"

#include <array>

#include "response/closed_loop.h"
#include "response/floating_point_fault.h"
#include "response/step_interval.h"

namespace vireo {

UserError StateAdvanceError() {
  return UserError::Coded(8001,
                          "Cannot continue. The state transition matrix contains values that "
                          "are too large.\n\nTry changing the scrollbar slider position.");
}

std::optional<std::vector<double>> SimulateStep(const TransitionMatrix& phi, double b0,
                                                int samples) {
  FloatingPointGuard guard;
  const int n = phi.size;
  std::vector<double> y(static_cast<std::size_t>(samples));
  // The state is carried in extended precision. The observable canonical form of a high-order
  // loop has states of very different sizes that cancel in the output; in double, the
  // rounding of 2,000 advances costs up to a hundred times more than rounding Φ itself.
  // Each new component is summed over j in order; three rows at a time keep three
  // independent sums in flight.
  std::array<long double, PolynomialCapacity> z{};
  std::array<long double, PolynomialCapacity> next{};
  for (int k = 0; k < samples; ++k) {
    z[0] = 1.0L;  // the unit step, held over the interval
    y[k] = static_cast<double>(z[1] + b0);
    // The state after the last sample is never used, so it is not computed.
    if (k + 1 == samples) break;
    int i = 0;
    for (; i + 3 <= n; i += 3) {
      const double* r0 = &phi.e[i * PolynomialCapacity];
      const double* r1 = r0 + PolynomialCapacity;
      const double* r2 = r1 + PolynomialCapacity;
      long double s0 = 0.0L;
      long double s1 = 0.0L;
      long double s2 = 0.0L;
      for (int j = 0; j < n; ++j) {
        const long double zj = z[j];
        s0 += r0[j] * zj;
        s1 += r1[j] * zj;
        s2 += r2[j] * zj;
      }
      next[i] = s0;
      next[i + 1] = s1;
      next[i + 2] = s2;
    }
    for (; i < n; ++i) {
      const double* r = &phi.e[i * PolynomialCapacity];
      long double sum = 0.0L;
      for (int j = 0; j < n; ++j) sum += r[j] * z[j];
      next[i] = sum;
    }
    z = next;
  }
  if (std::fetestexcept(FloatingPointFaultFlags) != 0) return std::nullopt;
  return y;
}

StepResponseResult ComputeStepResponse(const Polynomial& numerator, const Polynomial& denominator,
                                       double gain, std::span<const Complex> poles) {
  FloatingPointGuard guard;
  ClosedLoop loop = BuildClosedLoop(numerator, denominator, gain);
  StepResponseResult result;
  result.response.dt = ChooseStepInterval(poles);

  TransitionMatrix phi;
  if (auto error =
          BuildStateTransitionMatrix(loop.order, loop.a, loop.b, phi, result.response.dt)) {
    result.error = StepResponseError{*error, true};
    return result;
  }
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
