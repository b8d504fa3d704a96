#pragma once

#include <memory>
#include <optional>
#include <span>

#include "input/transfer_function.h"
#include "locus/gain_sweep.h"
#include "locus/locus_store.h"
#include "locus/plot_density.h"
#include "plot/plot_window.h"
#include "types/complex.h"
#include "types/gain_range.h"
#include "types/user_error.h"

namespace vireo {

// What a calculation is asked for: the locus of a working function over a gain range at a
// density, fitted into a picture of the given size.
struct CalculationRequest {
  TransferFunction WorkingFunction;  // checked input with a monic denominator
  GainRange Range;
  PlotDensity Density = PlotDensity::Normal;
  double DefaultGain = 0.0;  // placed as a step of its own when the range holds it
  int PictureWidth = 0;
  int PictureHeight = 0;
};

// The result of one calculation, as one value: everything the gain scan, the responses,
// the zoom, the analysis and the command line read afterwards. Only the zoom changes it,
// by magnifying its plot window in place; a new calculation replaces it whole.
struct LocusCalculation {
  TransferFunction WorkingFunction;
  GainRange Range;
  double DefaultGain = 0.0;
  // The step whose gain is exactly the default gain (with the sweep's sign); none when the
  // range does not hold it.
  std::optional<int> DefaultGainStep;
  int GainStepCount = 0;  // the index of the last gain step
  OpenLoopRoots OpenLoop;
  std::unique_ptr<LocusStore> Store;
  PlotWindow Plot;

  // Closed-loop poles per gain step: the denominator's order.
  int PoleCount() const { return WorkingFunction.denominator.count - 1; }
  std::span<const Complex> Zeros() const;
  std::span<const Complex> OpenLoopPoles() const;
  // Step t of 0 .. GainStepCount: its closed-loop poles in the order the root finder gave
  // them, and its gain.
  std::span<const Complex> PolesOfStep(int step) const;
  double GainOfStep(int step) const;
  // The step whose gain lies nearest `gain`; of two equally near, the earlier.
  int StepNearestGain(double gain) const;
};

// A calculation, or why there is none: the sweep's refusal (too many roots, coefficients
// out of range) or a sweep of a single step (ERROR 4001).
struct CalculationOutcome {
  std::optional<LocusCalculation> calculation;
  std::optional<UserError> error;
};

// Finds the zeros and open-loop poles, sweeps the gain into `store` and fits the plot
// window. The new calculation takes the store, leaving `store` empty; a refused one leaves
// it with the caller, its contents overwritten, so that the calculation before it, which
// owns a store of its own, stays whole. An empty `store` is allocated first.
// Throws RootFinderFault when the root finder meets a floating-point fault.
CalculationOutcome CalculateLocus(const CalculationRequest& request,
                                  std::unique_ptr<LocusStore>& store);

}  // namespace vireo
