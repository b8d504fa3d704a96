#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "response/state_transition.h"
#include "types/complex.h"
#include "types/polynomial.h"
#include "types/user_error.h"

namespace vireo {

// Every response has 2001 samples, indices 0 .. 2000.
inline constexpr int ResponseSampleCount = 2001;

// The closed loop's answer to a unit step applied at t = 0: y[k] belongs to time k·dt.
struct StepResponse {
  double dt = 0.0;
  std::vector<double> y;
};

struct StepResponseError {
  UserError message;
  // ERROR 8002 ends the command and the display goes back to the locus; after ERROR 8001
  // the display stays in the step mode with its blank picture.
  bool returnToNormal = false;
};

struct StepResponseResult {
  std::optional<StepResponseError> error;  // set when there are no samples
  StepResponse response;
};

// "Cannot continue. The state transition matrix contains values that are too large. …"
// (ERROR 8001).
UserError StateAdvanceError();

// The augmented state of the closed loop driven by a unit step applied at t = 0, sample by
// sample: z[0] is the input held over the interval, z[1 .. n] the states of the observable
// canonical form, and the output is y = z[1] + b0. Each advance is z <- Φ·z.
class StepSimulation {
 public:
  StepSimulation(const TransitionMatrix& phi, double b0);
  double Output() const { return static_cast<double>(z_[1] + b0_); }
  // State i (1 .. n) of the observable canonical form at the current sample.
  long double State(int i) const { return z_[i]; }
  const StepState& States() const { return z_; }
  void Advance();
  // Further advances go by another transition matrix (an interval of another length): the
  // step metrics lengthen the interval once the fast modes have died out. `phi` must
  // outlive its use here.
  void UseTransition(const TransitionMatrix& phi) { phi_ = &phi; }
  // Goes on from another state (the step metrics cross a long stretch in one transition).
  void Restart(const StepState& z) {
    z_ = z;
    z_[0] = 1.0L;
  }

 private:
  const TransitionMatrix* phi_;
  double b0_;
  // The state is carried in extended precision. The observable canonical form of a
  // high-order loop has states of very different sizes that cancel in the output; in
  // double, the rounding of 2,000 advances costs up to a hundred times more than rounding
  // Φ itself.
  StepState z_{};
  StepState next_{};
};

// Steps the augmented state through `samples` samples of a unit step: y[k] = z[1] + b0,
// then z <- Φ·z. Nothing when the advance overflows, divides by zero or becomes invalid.
// The caller's floating-point flags are left as they were.
std::optional<std::vector<double>> SimulateStep(const TransitionMatrix& phi, double b0,
                                                int samples);

// The step response of K·N/(D + K·N) from the monic working copies, the gain of the
// selected step and that step's closed-loop poles (which choose the interval). Throws
// FloatingPointFault on a fault while the state transition matrix is built; a fault in
// the state advance gives ERROR 8001, a vanishing leading coefficient (a pole at infinity
// among the poles, or a[0] = 0) ERROR 8002.
// `interval`, when given, replaces the sample interval chosen from the poles.
StepResponseResult ComputeStepResponse(const Polynomial& numerator, const Polynomial& denominator,
                                       double gain, std::span<const Complex> poles,
                                       std::optional<double> interval = std::nullopt);

}  // namespace vireo
