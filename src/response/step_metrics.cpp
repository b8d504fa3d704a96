#include "response/step_metrics.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "response/closed_loop.h"
#include "response/state_transition.h"

namespace vireo {

namespace {

// The continuous step response y(t) = [e^(M·t)]₁₀ + b0: the augmented state starts as the
// held unit input alone.
class ContinuousStep {
 public:
  ContinuousStep(const Polynomial& numerator, const Polynomial& denominator, double gain) {
    ClosedLoop loop = BuildClosedLoop(numerator, denominator, gain);
    const double a0 = loop.a[0];
    for (int i = 0; i <= loop.order; ++i) {
      loop.a[i] /= a0;
      loop.b[i] /= a0;
    }
    b0_ = loop.b[0];
    m_ = AugmentedSystemMatrix(loop.order, loop.a, loop.b);
    finalValue_ = loop.a[loop.order] != 0.0 ? loop.b[loop.order] / loop.a[loop.order] : NAN;
  }
  double operator()(double t) const {
    if (t <= 0.0) return b0_;
    return MatrixExponential(m_, t)(1, 0) + b0_;
  }
  double FinalValue() const { return finalValue_; }

 private:
  TransitionMatrix m_;
  double b0_ = 0.0;
  double finalValue_ = NAN;
};

// A root of f between a and b, where f changes sign, to the resolution of doubles.
double Bisect(const std::function<double(double)>& f, double a, double b) {
  const bool negativeAtA = f(a) < 0.0;
  for (int i = 0; i < 200; ++i) {
    const double m = 0.5 * (a + b);
    if (m <= a || m >= b) break;
    ((f(m) < 0.0) == negativeAtA ? a : b) = m;
  }
  return 0.5 * (a + b);
}

// The time of the first sample at or beyond `level` (in the direction `sign`), refined to
// the crossing between it and the sample before.
std::optional<double> FirstCrossing(const ContinuousStep& y, const StepResponse& r, double level,
                                    double sign) {
  for (std::size_t k = 0; k < r.y.size(); ++k) {
    if (sign * (r.y[k] - level) < 0.0) continue;
    if (k == 0) return 0.0;
    return Bisect([&](double t) { return sign * (y(t) - level); }, (k - 1) * r.dt, k * r.dt);
  }
  return std::nullopt;
}

}  // namespace

StepMetrics ComputeStepMetrics(const Polynomial& numerator, const Polynomial& denominator,
                               double gain, std::span<const Complex> poles,
                               const StepResponse& response) {
  StepMetrics metrics;
  const ContinuousStep y(numerator, denominator, gain);
  metrics.stable = !poles.empty() && std::all_of(poles.begin(), poles.end(),
                                                 [](const Complex& p) { return p.re < 0.0; });
  const double finalValue = y.FinalValue();
  const double sign = metrics.stable && finalValue < 0.0 ? -1.0 : 1.0;
  const double dt = response.dt;

  // The peak: the largest sample, then the maximum of the continuous response around it
  // by golden-section search.
  const auto largest = std::max_element(response.y.begin(), response.y.end(),
                                        [sign](double a, double b) { return sign * a < sign * b; });
  const std::size_t k = static_cast<std::size_t>(largest - response.y.begin());
  double lo = k > 0 ? (k - 1) * dt : 0.0;
  double hi = k + 1 < response.y.size() ? (k + 1) * dt : k * dt;
  const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < 100 && hi - lo > 1e-15 * std::max(1.0, hi); ++i) {
    const double t1 = hi - golden * (hi - lo);
    const double t2 = lo + golden * (hi - lo);
    (sign * y(t1) < sign * y(t2) ? lo : hi) = sign * y(t1) < sign * y(t2) ? t1 : t2;
  }
  metrics.peakTime = 0.5 * (lo + hi);
  metrics.peak = y(metrics.peakTime);
  if (sign * metrics.peak < sign * *largest) {  // the sample itself is the peak
    metrics.peak = *largest;
    metrics.peakTime = k * dt;
  }

  if (!metrics.stable || !std::isfinite(finalValue) || finalValue == 0.0) return metrics;
  metrics.finalValue = finalValue;
  metrics.overshoot =
      std::max(0.0, 100.0 * sign * (metrics.peak - finalValue) / std::fabs(finalValue));

  const auto t10 = FirstCrossing(y, response, 0.1 * finalValue, sign);
  const auto t90 = FirstCrossing(y, response, 0.9 * finalValue, sign);
  if (t10 && t90) metrics.riseTime = *t90 - *t10;

  // Settling: after the last sample outside the 2 % band, the moment the response enters
  // the band for good.
  const double band = 0.02 * std::fabs(finalValue);
  std::optional<std::size_t> lastOutside;
  for (std::size_t i = 0; i < response.y.size(); ++i) {
    if (std::fabs(response.y[i] - finalValue) > band) lastOutside = i;
  }
  if (!lastOutside) {
    metrics.settlingTime = 0.0;
  } else if (*lastOutside + 1 < response.y.size()) {
    metrics.settlingTime = Bisect([&](double t) { return std::fabs(y(t) - finalValue) - band; },
                                  *lastOutside * dt, (*lastOutside + 1) * dt);
  }
  return metrics;
}

}  // namespace vireo
