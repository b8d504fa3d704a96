#pragma once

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

// Steps the augmented state through `samples` samples of a unit step: y[k] = z[1] + b0,
// then z <- Φ·z. Nothing when the advance overflows, divides by zero or becomes invalid.
// The caller's floating-point flags are left as they were.
std::optional<std::vector<double>> SimulateStep(const TransitionMatrix& phi, double b0,
                                                int samples);

// The step response of K·N/(D + K·N) from the monic working copies, the gain of the
// selected step and that step's closed-loop poles (which choose the interval). Throws
// FloatingPointFault on a fault while the state transition matrix is built; a fault in
// the state advance gives ERROR 8001, a vanishing leading coefficient ERROR 8002.
StepResponseResult ComputeStepResponse(const Polynomial& numerator, const Polynomial& denominator,
                                       double gain, std::span<const Complex> poles);

}  // namespace vireo
