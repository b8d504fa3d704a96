#include "response/step_stretch.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace vireo {

namespace {

// The cubic through the ends of a stretch, with the slopes there, in s = τ/length from 0 to 1:
// p(s) = y0 + length·d0·s + c2·s² + c3·s³.
struct EndCubic {
  explicit EndCubic(const StepStretch& stretch)
      : y0(stretch.y0),
        h(stretch.length),
        d0(stretch.d0),
        c2(3.0 * (stretch.y1 - stretch.y0) - stretch.length * (2.0 * stretch.d0 + stretch.d1)),
        c3(stretch.length * (stretch.d0 + stretch.d1) - 2.0 * (stretch.y1 - stretch.y0)) {}
  double Value(double s) const { return y0 + s * (h * d0 + s * (c2 + s * c3)); }
  double Slope(double s) const { return h * d0 + s * (2.0 * c2 + 3.0 * s * c3); }

  double y0, h, d0, c2, c3;
};

// The s in [lo, hi] where f changes sign, bisected to the resolution of doubles. Only the
// first guess of the exact search: the cubic is cheap to evaluate.
template <typename F>
double BisectOnCubic(const F& f, double lo, double hi) {
  const bool negativeAtLo = f(lo) < 0.0;
  for (int i = 0; i < 64; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (mid <= lo || mid >= hi) break;
    ((f(mid) < 0.0) == negativeAtLo ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// g, g' and g'' at one τ, and the response there.
struct Evaluation {
  long double g = 0.0L;
  long double slope = 0.0L;
  long double bend = 0.0L;
  ResponsePoint point;
};

// Newton's method on g(τ) within [lo, hi], where g changes sign, safeguarded by bisection:
// a step that leaves the bracket is replaced by its midpoint, and every evaluation narrows
// the bracket. `evaluate` gives g, g' and g'' at τ (each an exponential of the system
// matrix). A step is the last when the error it leaves, |g''/2g'|·step², is below the
// resolution of the absolute time `start` + τ; from the cubic's guess that takes one or two
// evaluations. The τ found and the output there (carried from the last evaluation by its
// Taylor series).
template <typename Evaluate>
std::pair<double, double> SafeguardedNewton(const Evaluate& evaluate, double start, double lo,
                                            double hi, double guess, bool negativeAtLo) {
  constexpr int maxEvaluations = 60;
  double tau = std::fmin(std::fmax(guess, lo), hi);
  for (int i = 0;; ++i) {
    const Evaluation e = evaluate(tau);
    const auto output = [&e, tau](double at) {
      const long double d = at - tau;
      return static_cast<double>(e.point.value +
                                 d * (e.point.slope + 0.5L * d * e.point.curvature));
    };
    if (e.g == 0.0L) return {tau, output(tau)};
    ((e.g < 0.0L) == negativeAtLo ? lo : hi) = tau;
    double next = e.slope != 0.0L ? static_cast<double>(tau - e.g / e.slope) : NAN;
    const bool newton = next > lo && next < hi;
    if (!newton) next = 0.5 * (lo + hi);
    const double resolution = 4.0 * DBL_EPSILON * (std::fabs(start) + std::fabs(next));
    const long double step = next - tau;
    const bool converged =
        (newton && std::fabs(e.bend / (2.0L * e.slope)) * step * step <= resolution) ||
        std::fabs(step) <= resolution || hi - lo <= resolution;
    if (converged || i + 1 == maxEvaluations) return {next, output(next)};
    tau = next;
  }
}

}  // namespace

double StepStretch::Estimate(double tau) const {
  return EndCubic(*this).Value(tau / length);
}

std::optional<double> StepStretch::TurningEstimate() const {
  const bool turns = (d0 > 0.0 && d1 <= 0.0) || (d0 < 0.0 && d1 >= 0.0);
  if (!turns) return std::nullopt;
  const EndCubic cubic(*this);
  return length * BisectOnCubic([&cubic](double s) { return cubic.Slope(s); }, 0.0, 1.0);
}

ResponseMoment ExactTurningPoint(const ContinuousStep& y, const StepStretch& stretch) {
  const double guess = stretch.TurningEstimate().value_or(0.5 * stretch.length);
  const auto [tau, value] = SafeguardedNewton(
      [&](double t) {
        const ResponsePoint p = y.After(stretch.state, t);
        return Evaluation{p.slope, p.curvature, p.jerk, p};
      },
      stretch.start, 0.0, stretch.length, guess, stretch.d0 < 0.0);
  return {stretch.start + tau, value};
}

double ExactCrossing(const ContinuousStep& y, const StepStretch& stretch, double level, double from,
                     double to, bool belowAtFrom) {
  const EndCubic cubic(stretch);
  const auto offset = [&cubic, level](double s) { return cubic.Value(s) - level; };
  const double lo = from / stretch.length;
  const double hi = to / stretch.length;
  // The cubic need not pass the level where the exact response does; then the middle.
  const double guess = (offset(lo) < 0.0) != (offset(hi) < 0.0)
                           ? stretch.length * BisectOnCubic(offset, lo, hi)
                           : 0.5 * (from + to);
  const double tau = SafeguardedNewton(
                         [&](double t) {
                           const ResponsePoint p = y.After(stretch.state, t);
                           return Evaluation{p.value - level, p.slope, p.curvature, p};
                         },
                         stretch.start, from, to, guess, belowAtFrom)
                         .first;
  return stretch.start + tau;
}

}  // namespace vireo
