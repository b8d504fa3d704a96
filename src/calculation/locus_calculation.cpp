/*
 * Runs a gain sweep into a caller's store, packs the outcome with its plot window into one
 * LocusCalculation, and offers views of the stored roots by step. The views own nothing: they
 * point into the calculation's arrays or its store and last only as long as these do.
 */
#include "calculation/locus_calculation.h"

#include <cmath>
#include <utility>

namespace vireo {

// A polynomial with 3 coefficients has 2 roots, so the view ends at count - 1 even where the array
// is longer.
std::span<const Complex> LocusCalculation::Zeros() const {
  return std::span(OpenLoop.zeros)
      .first(static_cast<std::size_t>(WorkingFunction.numerator.count - 1));
}

std::span<const Complex> LocusCalculation::OpenLoopPoles() const {
  return std::span(OpenLoop.poles).first(static_cast<std::size_t>(PoleCount()));
}

// The roots lie step after step: with 3 poles, step 2 starts at index 6.
std::span<const Complex> LocusCalculation::PolesOfStep(int step) const {
  return std::span(Store->roots)
      .subspan(static_cast<std::size_t>(step * PoleCount()), static_cast<std::size_t>(PoleCount()));
}

// The gain is stored once per root, so that of the step's first root serves.
double LocusCalculation::GainOfStep(int step) const {
  return Store->gains[static_cast<std::size_t>(step * PoleCount())];
}

int LocusCalculation::StepNearestGain(double gain) const {
  int nearest = 0;
  for (int step = 1; step <= GainStepCount; ++step) {
    if (std::fabs(GainOfStep(step) - gain) < std::fabs(GainOfStep(nearest) - gain)) nearest = step;
  }
  return nearest;
}

CalculationOutcome CalculateLocus(const CalculationRequest& request,
                                  std::unique_ptr<LocusStore>& store) {
  if (!store) store = std::make_unique<LocusStore>();
  const TransferFunction& function = request.WorkingFunction;
  GainSweepResult sweep = ComputeGainSweep({function.numerator, function.denominator, request.Range,
                                            request.Density, request.DefaultGain},
                                           *store);
  CalculationOutcome outcome;
  if (sweep.error) {
    outcome.error = std::move(sweep.error);
    return outcome;
  }
  // A last step of 0 means a single gain, which gives no line to draw.
  if (sweep.lastStep <= 0) {
    outcome.error = UserError::Coded(
        4001,
        "Not Enough Information Was Found for Locus Plotting. Ensure Plotting Density is Not Too "
        "Coarse, or Increase Gain Range.");
    return outcome;
  }
  LocusCalculation& calculation = outcome.calculation.emplace();
  calculation.WorkingFunction = function;
  calculation.Range = request.Range;
  calculation.DefaultGain = request.DefaultGain;
  calculation.DefaultGainStep = sweep.defaultGainStep;
  calculation.GainStepCount = sweep.lastStep;
  calculation.OpenLoop = sweep.openLoop;
  calculation.Plot = FitPlotWindow(store->extents, request.PictureWidth, request.PictureHeight);
  // Moved last, because the plot window is fitted from the store's extents; the returns above
  // leave the store with the caller.
  calculation.Store = std::move(store);
  return outcome;
}

}  // namespace vireo
