#include "response/step_metrics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "locus/closed_loop.h"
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
// them. Levels are fractions of the change from the initial value to the final one.
struct SampleScan {
  double initialValue = 0.0;
  double finalValue = 0.0;
  double sign = 1.0;  // the direction of the change: peaks and levels are taken in it
  double band = 0.0;  // the settling band's half width
  std::size_t count = 0;
  std::size_t peakIndex = 0;
  double peak = -INFINITY;  // in the change's direction
  std::size_t lowestIndex = 0;
  double lowest = INFINITY;           // in the change's direction: the undershoot's sample
  std::optional<std::size_t> rise10;  // the first sample at or beyond 10 % of the change
  std::optional<std::size_t> rise90;
  std::size_t risenLowIndex = 0;  // the smallest sample once risen, in the change's direction
  double risenLow = INFINITY;
  std::optional<std::size_t> lastOutside;  // the last sample outside the settling band

  double Level(double fraction) const {
    return initialValue + fraction * (finalValue - initialValue);
  }
  void Add(double y) {
    const std::size_t k = count++;
    const double v = sign * y;
    if (v > peak) {
      peak = v;
      peakIndex = k;
    }
    if (v < lowest) {
      lowest = v;
      lowestIndex = k;
    }
    if (!rise10 && sign * (y - Level(0.1)) >= 0.0) rise10 = k;
    if (!rise90 && sign * (y - Level(0.9)) >= 0.0) rise90 = k;
    if (rise90 && v < risenLow) {
      risenLow = v;
      risenLowIndex = k;
    }
    if (std::fabs(y - finalValue) > band) lastOutside = k;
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

// The largest value of sign·y(t) near sample k (the largest sample in that direction), by
// golden-section search between its neighbours (not before `from`); the sample itself when
// nothing beside it is larger. The time and y there.
std::pair<double, double> RefineExtremum(const ContinuousStep& y, std::size_t k, std::size_t count,
                                         double dt, double sign, double from = 0.0) {
  double lo = std::max(k > 0 ? (k - 1) * dt : 0.0, from);
  double hi = k + 1 < count ? (k + 1) * dt : k * dt;
  const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < 100 && hi - lo > 1e-15 * std::max(1.0, hi); ++i) {
    const double t1 = hi - golden * (hi - lo);
    const double t2 = lo + golden * (hi - lo);
    (sign * y(t1) < sign * y(t2) ? lo : hi) = sign * y(t1) < sign * y(t2) ? t1 : t2;
  }
  const double t = 0.5 * (lo + hi);
  const double sample = y(k * dt);
  if (sign * y(t) < sign * sample) return {k * dt, sample};
  return {t, y(t)};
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
  const double size = std::fabs(scan.finalValue - scan.initialValue);
  const auto limit =
      static_cast<std::size_t>(kContinuationWork / ((n + 1.0) * (n + 1.0))) + scan.count;
  std::vector<long double> deviation(static_cast<std::size_t>(n));
  bool settled = false;
  while (true) {
    for (int i = 0; i < n; ++i) deviation[i] = simulation.State(i + 1) - y.SteadyState(i);
    const double ahead = LargestDeviationAhead(y.A(), deviation, poles);
    const double overshoot = scan.peak - scan.sign * scan.finalValue;
    const double belowFinal = scan.sign * scan.finalValue - scan.risenLow;
    settled = settled || ahead <= scan.band;
    // Nothing later can go beyond the peak, or below the smallest value once risen.
    const bool peakFound = ahead <= std::max(overshoot, kPeakResolution * size);
    const bool lowFound = ahead <= std::max(belowFinal, kPeakResolution * size);
    if ((settled && peakFound && lowFound) || scan.count >= limit) return settled;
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
                               const StepResponse& response, double settlingBand) {
  StepMetrics metrics;
  const ContinuousStep y(numerator, denominator, gain);
  metrics.stable = !poles.empty() && std::all_of(poles.begin(), poles.end(),
                                                 [](const Complex& p) { return p.re < 0.0; });
  const double finalValue = y.FinalValue();
  const double initialValue = y(0.0);
  const double change = finalValue - initialValue;
  metrics.initialValue = initialValue;
  const bool settles = metrics.stable && std::isfinite(finalValue) && change != 0.0;
  const double dt = response.dt;

  SampleScan scan;
  scan.initialValue = initialValue;
  scan.finalValue = settles ? finalValue : initialValue;
  scan.sign = settles && change < 0.0 ? -1.0 : 1.0;
  scan.band = settlingBand * std::fabs(change);
  for (double sample : response.y) scan.Add(sample);
  const bool settled = settles && ContinueUntilSettled(y, dt, poles, scan);
  metrics.measuredUntil = static_cast<double>(scan.count - 1) * dt;
  const double sign = scan.sign;

  std::tie(metrics.peakTime, metrics.peak) =
      RefineExtremum(y, scan.peakIndex, scan.count, dt, sign);

  if (!settles) return metrics;
  metrics.finalValue = finalValue;
  const double size = std::fabs(change);
  metrics.overshoot = std::max(0.0, 100.0 * sign * (metrics.peak - finalValue) / size);
  const double lowest = RefineExtremum(y, scan.lowestIndex, scan.count, dt, -sign).second;
  metrics.undershoot = std::max(0.0, 100.0 * sign * (initialValue - lowest) / size);
  if (scan.rise10 && scan.rise90) {
    metrics.riseTime = Crossing(y, *scan.rise90, dt, scan.Level(0.9), sign) -
                       Crossing(y, *scan.rise10, dt, scan.Level(0.1), sign);
  }

  // Settling: after the last sample outside the band, the moment the response enters the
  // band for good.
  if (!settled) return metrics;
  if (scan.rise10 && scan.rise90) {
    // Once risen, the largest value in the change's direction is the peak (every value
    // before is short of 90 %); the smallest is searched from the 90 % crossing on.
    const double risen = Crossing(y, *scan.rise90, dt, scan.Level(0.9), sign);
    const double low = RefineExtremum(y, scan.risenLowIndex, scan.count, dt, -sign, risen).second;
    metrics.settlingMin = std::min(low, metrics.peak);
    metrics.settlingMax = std::max(low, metrics.peak);
  }
  if (!scan.lastOutside) {
    metrics.settlingTime = 0.0;
  } else {
    metrics.settlingTime =
        Bisect([&](double t) { return std::fabs(y(t) - finalValue) - scan.band; },
               *scan.lastOutside * dt, (*scan.lastOutside + 1) * dt);
  }
  return metrics;
}

}  // namespace vireo
