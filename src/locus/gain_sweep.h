#pragma once

#include <array>
#include <optional>
#include <string>

#include "input/transfer_function.h"
#include "locus/locus_store.h"
#include "locus/plot_density.h"
#include "types/complex.h"

namespace vireo {

// The next gain of a sweep: K <- (K + f·sign)·m with the density's f and m, so the
// magnitude grows by about f·m per step near zero and by the factor m far from it.
// sign is +1.0 for a sweep over non-negative gains, -1.0 for non-positive ones.
double NextGain(double gain, double sign, PlotDensity density);

// What one sweep works on: the working-copy coefficient lines (already checked by
// ReadTransferFunction and CheckOrdersAndGainLimits), the gain-limit texts and the density.
struct GainSweepInput {
  std::string numeratorLine;
  std::string denominatorLine;
  std::string minGainText;
  std::string maxGainText;
  PlotDensity density = PlotDensity::Normal;
};

struct GainSweepResult {
  // Index of the last gain step, or -1 when the sweep was refused (error is then set).
  int lastStep = -1;
  std::optional<InputError> error;
  // The monic lines and the default gain; they belong in the working copies even when
  // the sweep was refused.
  NormalisedTransferFunction normalised;
  // Roots of the numerator (slots 0 .. numeratorCount - 2) and of the denominator
  // (slots 0 .. denominatorCount - 2) in the root finder's order; other slots are 0.
  std::array<Complex, PolynomialCapacity> zeros{};
  std::array<Complex, PolynomialCapacity> openLoopPoles{};
  // The step whose gain is exactly the default gain (with the sweep's sign); 0 when the
  // range starts at it or does not contain it.
  int defaultGainStep = 0;
  int numeratorCount = 0;    // nN, coefficients of the numerator
  int denominatorCount = 0;  // nD; every step holds nD - 1 closed-loop poles
};

// Normalises the transfer function, finds its zeros and open-loop poles, then steps the
// gain from the limit of smaller magnitude to the other and stores the closed-loop poles,
// the roots of D + K·N, of every step in the store: the roots of step t at
// roots[(nD - 1)·t + j], each with its gain, rootCount the number stored, and the extents
// over the zeros, the poles and every stored root. A sweep that would need MaxLocusRoots
// roots or more is refused before any closed-loop root is computed; the store then holds
// the new extents and its old roots.
//
// Throws RootFinderFault when the root finder meets a floating-point fault.
GainSweepResult ComputeGainSweep(const GainSweepInput& input, LocusStore& store);

}  // namespace vireo
