#include "locus/gain_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "format/number_format.h"
#include "locus/closed_loop.h"
#include "locus/exact_roots.h"
#include "locus/missing_roots.h"
#include "locus/sweep_steps.h"
#include "roots/root_finder_rescale.h"

namespace vireo {

namespace {

// The step rule of one density: K <- (K + f·sign)·m.
struct StepRule {
  double f;
  double m;
};

StepRule RuleOf(PlotDensity density) {
  switch (density) {
    case PlotDensity::UltraFine:
      return {0.001, 1.002};
    case PlotDensity::VeryFine:
      return {0.005, 1.01};
    case PlotDensity::Fine:
      return {0.01, 1.02};
    case PlotDensity::Normal:
      break;
    case PlotDensity::Coarse:
      return {0.04, 1.1};
    case PlotDensity::VeryCoarse:
      return {0.06, 1.2};
    case PlotDensity::UltraCoarse:
      return {0.24, 1.8};
  }
  return {0.02, 1.05};
}

UserError TooManyRootsError(PlotDensity density) {
  std::string text =
      "Number of Required Roots Exceeds MAX = " + std::to_string(MaxLocusRoots) + ".\n";
  text += density == PlotDensity::UltraCoarse
              ? "Reduce the Gain Range."
              : "Select a Coarser Plotting Density or Reduce the Gain Range.";
  return UserError::Coded(3006, text);
}

UserError OverflowError() {
  return UserError::Coded(3007,
                          "The Closed-loop Coefficients Overflow Within the Gain Range.\n"
                          "Reduce the Gain Range or Scale the Coefficients.");
}

UserError MissingClosedLoopPolesError(double gain) {
  return MissingRootsError("Closed-loop Poles at the Gain " + FormatNumber("%+7.4E", gain));
}

using WorkArray = std::array<double, PolynomialCapacity>;

// Whether every coefficient of D + K·N, the polynomial whose roots are the closed-loop
// poles, is finite.
bool AllFinite(const ClosedLoop& loop) {
  return std::all_of(loop.a.begin(), loop.a.begin() + loop.order + 1,
                     [](double c) { return std::isfinite(c); });
}

// Every coefficient of D + K·N is linear in K, so its magnitude over a range of gains is
// largest at one of the two ends: checking both tells whether any step would overflow.
bool ClosedLoopStaysFinite(const Polynomial& numerator, const Polynomial& denominator,
                           const SweepLimits& limits) {
  return AllFinite(BuildClosedLoop(numerator, denominator, limits.start)) &&
         AllFinite(BuildClosedLoop(numerator, denominator, limits.end));
}

// The gains of a sweep, step 0 first, and the step whose gain is the default gain.
struct SweepGainList {
  std::vector<double> gains;
  std::optional<int> defaultGainStep;
};

// The steps from start to end, taking the end gain and the default gain (when inside the
// range) exactly as steps of their own; at most maxSteps of them.
SweepGainList SweepGains(const SweepLimits& limits, PlotDensity density, double defaultGain,
                         int maxSteps) {
  SweepGainList list;
  const double endMagnitude = std::fabs(limits.end);
  const double s = limits.sign;
  const double g0 = defaultGain;
  double k = limits.start;
  bool snapped = false;
  bool done = false;
  if (k == g0 * s) list.defaultGainStep = 0;  // the range starts at the default gain
  while (!done && static_cast<int>(list.gains.size()) < maxSteps) {
    list.gains.push_back(k);
    const int step = static_cast<int>(list.gains.size());  // the index of the next step

    const bool belowDefault = std::fabs(k) < g0;
    const bool beforeEnd = std::fabs(k) < endMagnitude;
    k = NextGain(k, s, density);
    const bool reachedDefault = std::fabs(k) >= g0;
    const bool reachedEnd = std::fabs(k) >= endMagnitude;

    if (belowDefault && reachedDefault && !reachedEnd) {
      // The step crossed the default gain inside the range: take it exactly.
      k = g0 * s;
      snapped = true;
      list.defaultGainStep = step;
    }
    if (beforeEnd && reachedEnd) k = limits.end;  // never step beyond the end
    if (!beforeEnd && reachedEnd) done = true;    // the end gain has just been computed
    if (belowDefault && reachedEnd) {
      // One step jumped over both the default gain and the end.
      if (g0 > endMagnitude) {
        k = limits.end;
      } else if (!snapped) {
        k = g0 * s;
        snapped = true;
        list.defaultGainStep = step;
      } else {
        k = limits.end;
      }
    }
  }
  return list;
}

// The sweep proper: the gains first, then the closed-loop poles of every step on `threads`
// threads. Sets the last step's index and the default gain's step, or the error of a step
// whose roots could not all be found.
void SweepSteps(const GainSweepInput& input, const SweepLimits& limits, int threads,
                LocusStore& store, GainSweepResult& result) {
  const int perStep = input.denominator.count - 1;
  // The sweep may store up to two steps more than it counted (the end gain and the
  // default gain are inserted as steps of their own); the store has room for that, and
  // the limit below only keeps an unforeseen case from writing past it.
  const std::size_t capacity = std::min(store.roots.size(), store.gains.size());
  const SweepGainList list =
      SweepGains(limits, input.density, input.defaultGain, static_cast<int>(capacity / perStep));
  if (threads <= 0) threads = SweepThreadCount(static_cast<int>(list.gains.size()), perStep);
  const SweepStepsOutcome outcome =
      SolveSweepSteps(input.numerator, input.denominator, list.gains, threads, store);
  store.rootCount = outcome.storedSteps * perStep;
  if (outcome.fault) std::rethrow_exception(outcome.fault);
  if (outcome.missingRoots) {
    // No stale root is stored in place of the missing ones: the store is left with none.
    store.rootCount = 0;
    result.error = MissingClosedLoopPolesError(list.gains[outcome.storedSteps]);
    return;
  }
  result.defaultGainStep = list.defaultGainStep;
  result.lastStep = outcome.storedSteps - 1;
}

}  // namespace

double NextGain(double gain, double sign, PlotDensity density) {
  const StepRule rule = RuleOf(density);
  return (gain + rule.f * sign) * rule.m;
}

OpenLoopRoots FindOpenLoopRoots(const Polynomial& numerator, const Polynomial& denominator) {
  OpenLoopRoots roots;
  // One work pair for both calls, zero at the start, as the root finder leaves slots it
  // does not reach untouched.
  WorkArray re{};
  WorkArray im{};
  WorkArray coefficients = numerator.c;
  if (numerator.count > 1) {
    const int degree = numerator.count - 1;
    const FoundRoots found =
        FindAllRootsOrExactly(coefficients.data(), degree, re.data(), im.data());
    if (!NoRootMissing(found, degree)) roots.error = MissingRootsError("Zeros");
    for (int j = 0; j < degree; ++j) roots.zeros[j] = {re[j], im[j]};
  }
  coefficients = denominator.c;
  const int degree = denominator.count - 1;
  const FoundRoots found = FindAllRootsOrExactly(coefficients.data(), degree, re.data(), im.data());
  if (!roots.error && !NoRootMissing(found, degree)) {
    roots.error = MissingRootsError("Open-loop Poles");
  }
  for (int j = 0; j < degree; ++j) roots.poles[j] = {re[j], im[j]};
  return roots;
}

ClosedLoopPoles ClosedLoopPolesAt(const Polynomial& numerator, const Polynomial& denominator,
                                  double gain) {
  const ClosedLoop p = BuildClosedLoop(numerator, denominator, gain);
  WorkArray re{};
  WorkArray im{};
  const FoundRoots found = FindClosedLoopRoots(p, denominator, re.data(), im.data());
  ClosedLoopPoles result;
  if (!NoRootMissing(found, p.order)) {
    result.error = MissingClosedLoopPolesError(gain);
    return result;
  }
  for (int j = 0; j < found.count; ++j) result.poles.push_back({re[j], im[j]});
  return result;
}

SweepLimits SweepLimitsOf(const GainRange& range) {
  if (range.min >= 0.0) return {range.min, range.max, 1.0};
  return {range.max, range.min, -1.0};
}

int CountSweepRoots(const SweepLimits& limits, int polesPerStep, PlotDensity density) {
  const double endMagnitude = std::fabs(limits.end);
  int count = 0;
  double k = limits.start;
  do {
    count += polesPerStep;
    k = NextGain(k, limits.sign, density);
    const double k2 = NextGain(k, limits.sign, density);
    if (std::fabs(k) <= endMagnitude && std::fabs(k2) > endMagnitude) k = limits.end;
  } while (std::fabs(k) <= endMagnitude && count <= MaxLocusRoots);
  return count;
}

GainSweepResult ComputeGainSweep(const GainSweepInput& input, LocusStore& store) {
  return ComputeGainSweepOnThreads(input, store, 0);
}

GainSweepResult ComputeGainSweepOnThreads(const GainSweepInput& input, LocusStore& store,
                                          int threads) {
  GainSweepResult result;
  const Polynomial& numerator = input.numerator;
  const Polynomial& denominator = input.denominator;

  result.openLoop = FindOpenLoopRoots(numerator, denominator);
  LocusExtents& extents = store.extents;
  extents = {1e300, -1e300, 1e300, -1e300};
  for (int j = 0; j < numerator.count - 1; ++j) WidenExtents(extents, result.openLoop.zeros[j]);
  for (int j = 0; j < denominator.count - 1; ++j) WidenExtents(extents, result.openLoop.poles[j]);
  if (result.openLoop.error) {
    result.error = result.openLoop.error;
    return result;
  }

  const SweepLimits limits = SweepLimitsOf(input.range);
  const int perStep = denominator.count - 1;
  if (CountSweepRoots(limits, perStep, input.density) >= MaxLocusRoots) {
    result.error = TooManyRootsError(input.density);
    return result;
  }
  if (!ClosedLoopStaysFinite(numerator, denominator, limits)) {
    result.error = OverflowError();
    return result;
  }
  SweepSteps(input, limits, threads, store, result);
  return result;
}

}  // namespace vireo
