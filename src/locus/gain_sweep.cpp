#include "locus/gain_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "locus/root_finder.h"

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

// Widens the extents to take in one point. The comparisons are false for a
// not-a-number part, which therefore never replaces an extent.
void Widen(LocusExtents& extents, double re, double im) {
  if (re > extents.maxRe) extents.maxRe = re;
  if (re < extents.minRe) extents.minRe = re;
  if (im > extents.maxIm) extents.maxIm = im;
  if (im < extents.minIm) extents.minIm = im;
}

InputError TooManyRootsError(PlotDensity density) {
  std::string text =
      "Number of Required Roots Exceeds MAX = " + std::to_string(MaxLocusRoots) + ".\n";
  text += density == PlotDensity::UltraCoarse
              ? "Reduce the Gain Range."
              : "Select a Coarser Plotting Density or Reduce the Gain Range.";
  return {text, "ERROR 3006"};
}

using WorkArray = std::array<double, PolynomialCapacity>;

}  // namespace

double NextGain(double gain, double sign, PlotDensity density) {
  const StepRule rule = RuleOf(density);
  return (gain + rule.f * sign) * rule.m;
}

GainSweepResult ComputeGainSweep(const GainSweepInput& input, LocusStore& store) {
  GainSweepResult result;
  const PlotDensity density = input.density;

  // The working copies become monic; the default gain G0 is the leading numerator
  // coefficient over the leading denominator coefficient of the lines as they came.
  result.normalised = NormaliseTransferFunction(input.numeratorLine, input.denominatorLine);
  const TransferFunctionRead read =
      ReadTransferFunction(result.normalised.numeratorLine, result.normalised.denominatorLine);
  // The caller has checked the lines and the gain limits already; checking again costs
  // nothing and keeps lines that were never checked from reaching past the work arrays.
  if (read.error) {
    result.error = read.error;
    return result;
  }
  const int nN = read.numerator.count;
  const int nD = read.denominator.count;
  result.numeratorCount = nN;
  result.denominatorCount = nD;
  if (auto error = CheckOrdersAndGainLimits(nN, nD, input.minGainText, input.maxGainText)) {
    result.error = std::move(error);
    return result;
  }
  const double g0 = result.normalised.defaultGain;

  // N as parsed, N aligned to the constant term of D, D, and the polynomial of one step;
  // all zero beyond their counts.
  WorkArray numerator{};
  WorkArray padded{};
  WorkArray denominator{};
  WorkArray closedLoop{};
  std::copy_n(read.numerator.c.begin(), nN, numerator.begin());
  std::copy_n(read.denominator.c.begin(), nD, denominator.begin());
  std::copy_n(read.numerator.c.begin(), nN, padded.begin() + (nD - nN));

  // One pair of output arrays serves every root-finder call of the sweep: a call that
  // writes fewer roots than asked for leaves the previous call's values in the rest.
  WorkArray re{};
  WorkArray im{};

  LocusExtents extents{1e300, -1e300, 1e300, -1e300};
  if (nN > 1) {
    FindPolynomialRoots(numerator.data(), nN - 1, re.data(), im.data());
    for (int j = 0; j < nN - 1; ++j) {
      result.zeros[j] = {re[j], im[j]};
      Widen(extents, re[j], im[j]);
    }
  }
  FindPolynomialRoots(denominator.data(), nD - 1, re.data(), im.data());
  for (int j = 0; j < nD - 1; ++j) {
    result.openLoopPoles[j] = {re[j], im[j]};
    Widen(extents, re[j], im[j]);
  }
  store.extents = extents;

  // The sweep always starts at the limit of smaller magnitude; s is the sign of the
  // range, and all comparisons are of magnitudes.
  const double minGain = ReadGainLimit(input.minGainText);
  const double maxGain = ReadGainLimit(input.maxGainText);
  const double s = minGain >= 0.0 ? 1.0 : -1.0;
  const double start = s > 0.0 ? minGain : maxGain;
  const double end = s > 0.0 ? maxGain : minGain;
  const double endMagnitude = std::fabs(end);
  const int perStep = nD - 1;

  // Counting pass: refuse before computing a single closed-loop root when the sweep would
  // need too many.
  int count = 0;
  double k = start;
  do {
    count += perStep;
    k = NextGain(k, s, density);
    const double k2 = NextGain(k, s, density);
    if (std::fabs(k) <= endMagnitude && std::fabs(k2) > endMagnitude) k = end;
  } while (std::fabs(k) <= endMagnitude && count <= MaxLocusRoots);
  if (count >= MaxLocusRoots) {
    result.error = TooManyRootsError(density);
    return result;
  }

  // The sweep may store up to two steps more than it counted (the end gain and the
  // default gain are inserted as steps of their own); the store has room for that, and
  // the test below only keeps an unforeseen case from writing past it.
  const std::size_t capacity = std::min(store.roots.size(), store.gains.size());
  int step = 0;
  store.rootCount = 0;
  k = start;
  bool snapped = false;
  bool done = false;
  while (!done) {
    const std::size_t first = static_cast<std::size_t>(perStep) * step;
    if (first + perStep > capacity) break;

    for (int i = 0; i < nD; ++i) closedLoop[i] = padded[i] * k + denominator[i];
    FindPolynomialRoots(closedLoop.data(), perStep, re.data(), im.data());
    for (int j = 0; j < perStep; ++j) {
      store.roots[first + j] = {re[j], im[j]};
      store.gains[first + j] = k;
      Widen(extents, re[j], im[j]);
    }
    ++step;
    store.rootCount += perStep;

    const bool belowDefault = std::fabs(k) < g0;
    const bool beforeEnd = std::fabs(k) < endMagnitude;
    k = NextGain(k, s, density);
    const bool reachedDefault = std::fabs(k) >= g0;
    const bool reachedEnd = std::fabs(k) >= endMagnitude;

    if (belowDefault && reachedDefault && !reachedEnd) {
      // The step crossed the default gain inside the range: take it exactly.
      k = g0 * s;
      snapped = true;
      result.defaultGainStep = step;
    }
    if (beforeEnd && reachedEnd) k = end;       // never step beyond the end
    if (!beforeEnd && reachedEnd) done = true;  // the end gain has just been computed
    if (belowDefault && reachedEnd) {
      // One step jumped over both the default gain and the end.
      if (g0 > endMagnitude) {
        k = end;
      } else if (!snapped) {
        k = g0 * s;
        snapped = true;
        result.defaultGainStep = step;
      } else {
        k = end;
      }
    }
  }
  store.extents = extents;
  result.lastStep = step - 1;
  return result;
}

}  // namespace vireo
