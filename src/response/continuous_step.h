#pragma once

#include <array>
#include <span>

#include "response/state_transition.h"
#include "types/polynomial.h"

namespace vireo {

// The output y and its first three time derivatives at one moment.
struct ResponsePoint {
  long double value = 0.0L;
  long double slope = 0.0L;
  long double curvature = 0.0L;
  long double jerk = 0.0L;
};

// The closed loop's unit-step response y(t) as a function of continuous time: from the
// augmented state at any moment, the output and its slope there, and the exact response
// any time τ later through the transition e^(M·τ) (no interpolation between samples).
// The loop's D + K·N must keep its leading term (ComputeStepResponse refuses the others).
class ContinuousStep {
 public:
  ContinuousStep(const Polynomial& numerator, const Polynomial& denominator, double gain);

  int Order() const { return order_; }
  // The closed-loop denominator with a[0] = 1, n + 1 coefficients.
  std::span<const double> Denominator() const {
    return std::span(a_).first(static_cast<std::size_t>(order_) + 1);
  }
  const TransitionMatrix& SystemMatrix() const { return m_; }
  double InitialValue() const { return b_[0]; }  // y(0): the direct feedthrough
  // K·N(0)/(D(0) + K·N(0)), the value a stable loop settles at; NaN when D(0) + K·N(0) = 0.
  double FinalValue() const { return finalValue_; }
  // State i + 1 of the observable canonical form once the response has settled.
  long double SteadyState(int i) const;
  // The state at t = 0: the unit input alone.
  StepState InitialState() const;

  long double Output(const StepState& z) const { return z[1] + b_[0]; }
  long double Slope(const StepState& z) const;
  // The state the time `tau` (>= 0) after a moment whose state is z, through e^(M·τ).
  StepState StateAfter(const StepState& z, double tau) const;
  // y and its derivatives the time `tau` (>= 0) after a moment whose state is z.
  ResponsePoint After(const StepState& z, double tau) const;

 private:
  int order_ = 0;
  std::array<double, PolynomialCapacity> a_{};  // a[0] = 1
  std::array<double, PolynomialCapacity> b_{};  // divided by the same a[0]
  TransitionMatrix m_;
  double finalValue_ = 0.0;
};

}  // namespace vireo
