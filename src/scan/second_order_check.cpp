#include "scan/second_order_check.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "locus/locus_store.h"
#include "response/floating_point_fault.h"

namespace vireo {

namespace {

// The pair's step response at t.
double PairStep(double sigma, double omega, double t) {
  return 1.0 - std::exp(-sigma * t) * (std::cos(omega * t) + sigma / omega * std::sin(omega * t));
}

// Where `below` turns from false to true on [low, high], once: the doubles are halved until
// no double lies between the ends.
template <typename Predicate>
double Bisect(double low, double high, Predicate below) {
  for (;;) {
    const double middle = 0.5 * (low + high);
    if (middle <= low || middle >= high) return high;
    (below(middle) ? high : low) = middle;
  }
}

// The first time the pair's response reaches `level` (0 < level < 1): it rises without a
// pause from 0 at t = 0 to its peak above 1 at π/ωd.
double FirstTimeAt(double sigma, double omega, double level) {
  return Bisect(0.0, std::numbers::pi / omega,
                [&](double t) { return PairStep(sigma, omega, t) >= level; });
}

// The last time the pair's response leaves the band 1 ± b. Its extrema lie at kπ/ωd, where
// |y - 1| = e^(-σkπ/ωd); after the last one outside the band |y - 1| falls through b once
// and stays below it.
double SettlingTimeOf(double sigma, double omega, double band) {
  const double period = std::numbers::pi / omega;
  const double last = std::floor(std::log(1.0 / band) / (sigma * period));
  const double from = last * period;
  return Bisect(from, from + period,
                [&](double t) { return std::fabs(PairStep(sigma, omega, t) - 1.0) <= band; });
}

}  // namespace

std::optional<SecondOrderFigures> SecondOrderFiguresOf(const Complex& pole, double settlingBand) {
  const double sigma = -pole.re;
  const double omega = std::fabs(pole.im);
  if (!(sigma > 0.0) || !(omega > 0.0) || !std::isfinite(sigma) || !std::isfinite(omega)) {
    return std::nullopt;
  }
  SecondOrderFigures figures;
  figures.overshootPercent = 100.0 * std::exp(-std::numbers::pi * sigma / omega);
  figures.settlingTime = SettlingTimeOf(sigma, omega, settlingBand);
  figures.riseTime = FirstTimeAt(sigma, omega, 0.9) - FirstTimeAt(sigma, omega, 0.1);
  return figures;
}

bool WithinAFifth(double actual, double estimate, double floor) {
  return std::fabs(actual - estimate) <= std::max(0.2 * std::fabs(estimate), floor);
}

std::optional<StepComparison> CompareWithSecondOrder(const Polynomial& numerator,
                                                     const Polynomial& denominator, double gain,
                                                     std::span<const Complex> poles,
                                                     std::optional<Complex> dominant,
                                                     double settlingBand) {
  if (gain == 0.0 || CountPolesAtInfinity(poles) > 0) return std::nullopt;
  StepComparison comparison;
  try {
    const FloatingPointGuard guard;
    comparison.actual = ComputeStepMetrics(numerator, denominator, gain, poles, settlingBand);
    CheckFloatingPointFaults();
  } catch (const std::exception&) {
    return std::nullopt;  // no figures rather than figures of a faulty computation
  }
  if (dominant) comparison.estimate = SecondOrderFiguresOf(*dominant, settlingBand);
  const StepMetrics& a = comparison.actual;
  if (comparison.estimate && a.overshoot && a.settlingTime && a.riseTime) {
    const SecondOrderFigures& e = *comparison.estimate;
    comparison.estimateHolds = WithinAFifth(*a.overshoot, e.overshootPercent, 1.0) &&
                               WithinAFifth(*a.settlingTime, e.settlingTime) &&
                               WithinAFifth(*a.riseTime, e.riseTime);
  }
  return comparison;
}

}  // namespace vireo
