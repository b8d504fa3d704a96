/*
 * Computes a closed loop's step response by moving an augmented state z, whose entry 0 is the
 * constant input and entries 1 to n the loop's states. The constructor scales the loop to a[0] = 1
 * and builds M from it. A caller starts from InitialState, and After advances the state and reads
 * the output and its derivatives from the result.
 */
#include "response/continuous_step.h"

#include <cmath>

#include "locus/closed_loop.h"

namespace vireo {

ContinuousStep::ContinuousStep(const Polynomial& numerator, const Polynomial& denominator,
                               double gain) {
  const ClosedLoop loop = BuildClosedLoop(numerator, denominator, gain);
  order_ = loop.order;
  const double a0 = loop.a[0];
  for (int i = 0; i <= order_; ++i) {
    a_[i] = loop.a[i] / a0;
    b_[i] = loop.b[i] / a0;
  }
  m_ = AugmentedSystemMatrix(order_, a_, b_);
  finalValue_ = a_[order_] != 0.0 ? b_[order_] / a_[order_] : NAN;
}

// The input is 1, so i = 0 gives finalValue_ - b_[0], to which Output adds b_[0] back; the result
// is NaN when finalValue_ is.
long double ContinuousStep::SteadyState(int i) const {
  return static_cast<long double>(a_[i]) * finalValue_ - b_[i];
}

StepState ContinuousStep::InitialState() const {
  StepState z{};
  z[0] = 1.0L;
  return z;
}

// y' = z1' = row 1 of M·z; the row has at most three entries, the input's among them.
long double ContinuousStep::Slope(const StepState& z) const {
  long double slope = 0.0L;
  for (int j = 0; j <= order_; ++j) slope += m_(1, j) * z[j];
  return slope;
}

StepState ContinuousStep::StateAfter(const StepState& z, double tau) const {
  if (tau == 0.0) return z;
  const int size = order_ + 1;
  StepState w{};
  const TransitionMatrix phi = MatrixExponential(m_, tau);
  for (int i = 0; i < size; ++i) {
    long double sum = 0.0L;
    for (int j = 0; j < size; ++j) sum += phi(i, j) * z[j];
    w[i] = sum;
  }
  return w;
}

ResponsePoint ContinuousStep::After(const StepState& z, double tau) const {
  const int size = order_ + 1;
  const StepState w = StateAfter(z, tau);
  // The derivatives through M: y' is row 1 of M·w, y'' row 1 of M²·w, y''' of M³·w.
  const auto times = [this, size](const StepState& v) {
    StepState product{};
    // Row 0 is skipped and its entry stays zero: the input is constant, so its derivative
    // vanishes.
    for (int i = 1; i < size; ++i) {
      long double sum = 0.0L;
      for (int j = 0; j < size; ++j) sum += m_(i, j) * v[j];
      product[i] = sum;
    }
    return product;
  };
  const StepState mw = times(w);
  const StepState mmw = times(mw);
  return {Output(w), mw[1], mmw[1], Slope(mmw)};
}

}  // namespace vireo
