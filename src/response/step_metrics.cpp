#include "response/step_metrics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "response/closed_loop.h"
#include "response/deviation_bound.h"
#include "response/state_transition.h"

namespace vireo {

namespace {

// The continuation after the computed span does at most this many multiply-adds of the
// state advance (well under a second), however slowly the response settles.
constexpr double kContinuationWork = 1e8;
// The peak is known once the response can no longer exceed it; a response that approaches
// its final value without overshoot would never tell, so the peak is taken as found when
// nothing later can exceed it by more than this fraction of the final value.
constexpr double kPeakResolution = 1e-4;
constexpr double kSettlingBand = 0.02;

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
    a_.assign(loop.a.begin(), loop.a.begin() + loop.order + 1);
    b_.assign(loop.b.begin(), loop.b.begin() + loop.order + 1);
    m_ = AugmentedSystemMatrix(loop.order, loop.a, loop.b);
    finalValue_ = loop.a[loop.order] != 0.0 ? loop.b[loop.order] / loop.a[loop.order] : NAN;
  }
  double operator()(double t) const {
    if (t <= 0.0) return b_[0];
    return MatrixExponential(m_, t)(1, 0) + b_[0];
  }
  double FinalValue() const { return finalValue_; }
  int Order() const { return static_cast<int>(a_.size()) - 1; }
  const std::vector<double>& A() const { return a_; }
  const TransitionMatrix& M() const { return m_; }
  // State i + 1 of the observable canonical form once the response has settled.
  double SteadyState(int i) const { return a_[i] * finalValue_ - b_[i]; }

 private:
  std::vector<double> a_;  // denominator and numerator, a[0] = 1
  std::vector<double> b_;
  TransitionMatrix m_;
  double finalValue_ = NAN;
};

// What is read off the samples as they come, before the crossings are refined between
// them.
struct SampleScan {
  double finalValue = 0.0;
  double sign = 1.0;  // the direction of the final value: peaks and levels are taken in it
  std::size_t count = 0;
  std::size_t peakIndex = 0;
  double peak = -INFINITY;            // in the final value's direction
  std::optional<std::size_t> rise10;  // the first sample at or beyond 10 % of the final value
  std::optional<std::size_t> rise90;
  std::optional<std::size_t> lastOutside;  // the last sample outside the settling band

  void Add(double y) {
    const std::size_t k = count++;
    if (sign * y > peak) {
      peak = sign * y;
      peakIndex = k;
    }
    if (!rise10 && sign * (y - 0.1 * finalValue) >= 0.0) rise10 = k;
    if (!rise90 && sign * (y - 0.9 * finalValue) >= 0.0) rise90 = k;
    if (std::fabs(y - finalValue) > kSettlingBand * std::fabs(finalValue)) lastOutside = k;
  }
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

// The time the response reaches `level`, refined between sample k and the one before.
double Crossing(const ContinuousStep& y, std::size_t k, double dt, double level, double sign) {
  if (k == 0) return 0.0;
  return Bisect([&](double t) { return sign * (y(t) - level); }, (k - 1) * dt, k * dt);
}

// Carries the response on past the computed span, sample by sample at the same interval,
// until nothing later can take it out of the settling band or above the peak seen so far,
// or until the work allowed is done. Whether it has settled.
bool ContinueUntilSettled(const ContinuousStep& y, double dt, std::span<const Complex> poles,
                          SampleScan& scan) {
  const TransitionMatrix phi = MatrixExponential(y.M(), dt);
  StepSimulation simulation(phi, y(0.0));
  for (std::size_t k = 1; k < scan.count; ++k) simulation.Advance();

  const int n = y.Order();
  const double size = std::fabs(scan.finalValue);
  const auto limit =
      static_cast<std::size_t>(kContinuationWork / ((n + 1.0) * (n + 1.0))) + scan.count;
  std::vector<long double> deviation(static_cast<std::size_t>(n));
  bool settled = false;
  while (true) {
    for (int i = 0; i < n; ++i) deviation[i] = simulation.State(i + 1) - y.SteadyState(i);
    const double ahead = LargestDeviationAhead(y.A(), deviation, poles);
    const double overshoot = scan.peak - scan.sign * scan.finalValue;
    settled = settled || ahead <= kSettlingBand * size;
    const bool peakFound = ahead <= std::max(overshoot, kPeakResolution * size);
    if ((settled && peakFound) || scan.count >= limit) return settled;
    // Checks grow with the distance covered, so that a long continuation costs few bounds.
    const std::size_t stretch = std::max<std::size_t>(2000, scan.count / 4);
    for (std::size_t i = 0; i < stretch; ++i) {
      simulation.Advance();
      scan.Add(simulation.Output());
    }
  }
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
  const bool settles = metrics.stable && std::isfinite(finalValue) && finalValue != 0.0;
  const double dt = response.dt;

  SampleScan scan;
  scan.finalValue = settles ? finalValue : 0.0;
  scan.sign = settles && finalValue < 0.0 ? -1.0 : 1.0;
  for (double sample : response.y) scan.Add(sample);
  const bool settled = settles && ContinueUntilSettled(y, dt, poles, scan);
  metrics.measuredUntil = static_cast<double>(scan.count - 1) * dt;
  const double sign = scan.sign;

  // The peak: the largest sample, then the maximum of the continuous response around it
  // by golden-section search.
  const std::size_t k = scan.peakIndex;
  double lo = k > 0 ? (k - 1) * dt : 0.0;
  double hi = k + 1 < scan.count ? (k + 1) * dt : k * dt;
  const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < 100 && hi - lo > 1e-15 * std::max(1.0, hi); ++i) {
    const double t1 = hi - golden * (hi - lo);
    const double t2 = lo + golden * (hi - lo);
    (sign * y(t1) < sign * y(t2) ? lo : hi) = sign * y(t1) < sign * y(t2) ? t1 : t2;
  }
  metrics.peakTime = 0.5 * (lo + hi);
  metrics.peak = y(metrics.peakTime);
  if (sign * metrics.peak < scan.peak) {  // the sample itself is the peak
    metrics.peak = sign * scan.peak;
    metrics.peakTime = k * dt;
  }

  if (!settles) return metrics;
  metrics.finalValue = finalValue;
  metrics.overshoot =
      std::max(0.0, 100.0 * sign * (metrics.peak - finalValue) / std::fabs(finalValue));
  if (scan.rise10 && scan.rise90) {
    metrics.riseTime = Crossing(y, *scan.rise90, dt, 0.9 * finalValue, sign) -
                       Crossing(y, *scan.rise10, dt, 0.1 * finalValue, sign);
  }

  // Settling: after the last sample outside the 2 % band, the moment the response enters
  // the band for good.
  if (!settled) return metrics;
  if (!scan.lastOutside) {
    metrics.settlingTime = 0.0;
  } else {
    const double band = kSettlingBand * std::fabs(finalValue);
    metrics.settlingTime = Bisect([&](double t) { return std::fabs(y(t) - finalValue) - band; },
                                  *scan.lastOutside * dt, (*scan.lastOutside + 1) * dt);
  }
  return metrics;
}

}  // namespace vireo
