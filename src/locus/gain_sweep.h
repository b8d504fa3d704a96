#pragma once

#include <array>
#include <optional>
#include <vector>

#include "locus/locus_store.h"
#include "locus/plot_density.h"
#include "types/complex.h"
#include "types/gain_range.h"
#include "types/polynomial.h"
#include "types/user_error.h"

namespace vireo {

// The next gain of a sweep: K <- (K + f·sign)·m with the density's f and m, so the
// magnitude grows by about f·m per step near zero and by the factor m far from it.
// sign is +1.0 for a sweep over non-negative gains, -1.0 for non-positive ones.
double NextGain(double gain, double sign, PlotDensity density);

// The roots of the numerator (slots 0 .. numerator order - 1) and of the denominator
// (slots 0 .. denominator order - 1) in the root finder's order; other slots are 0.
struct OpenLoopRoots {
  std::array<Complex, PolynomialCapacity> zeros{};
  std::array<Complex, PolynomialCapacity> poles{};
  // ERROR 3008 when the root finder could not find every zero or pole, not even in its
  // further tries (see root_finder_rescale.h); the slots then mean nothing.
  std::optional<UserError> error;
};

// Throws RootFinderFault when the root finder meets a floating-point fault.
OpenLoopRoots FindOpenLoopRoots(const Polynomial& numerator, const Polynomial& denominator);

// The closed-loop poles at one gain, the roots of D + K·N, in the root finder's order: all
// of them (those of a·s^m at the origin too); where the leading coefficient is exactly 0
// (as equal orders of monic N and D give at the gain -1), the finite ones and then one
// PoleAtInfinity for each that went to infinity; none where D + K·N is 0 itself. ERROR 3008
// with none when the root finder could not find them all, not even in its further tries.
struct ClosedLoopPoles {
  std::vector<Complex> poles;
  std::optional<UserError> error;
};
// Throws RootFinderFault when the root finder meets a floating-point fault.
ClosedLoopPoles ClosedLoopPolesAt(const Polynomial& numerator, const Polynomial& denominator,
                                  double gain);

// Where a sweep starts and ends: always at the limit of smaller magnitude first, so a
// non-positive range runs from its maximum down to its minimum.
struct SweepLimits {
  double start = 0.0;
  double end = 0.0;
  double sign = 1.0;  // +1 for a non-negative range, -1 for a non-positive one
};
SweepLimits SweepLimitsOf(const GainRange& range);

// The number of closed-loop roots the sweep will need, counted without computing any;
// the count stops once it passes MaxLocusRoots.
int CountSweepRoots(const SweepLimits& limits, int polesPerStep, PlotDensity density);

// What one sweep works on: the monic polynomials (checked by the input rules), the gain
// range, the density and the default gain (leading numerator over leading denominator
// coefficient as typed), which the sweep places as a step of its own when in range.
struct GainSweepInput {
  Polynomial numerator;
  Polynomial denominator;
  GainRange range;
  PlotDensity density = PlotDensity::Normal;
  double defaultGain = 0.0;
};

struct GainSweepResult {
  // Index of the last gain step, or -1 when the sweep was refused (error is then set).
  int lastStep = -1;
  std::optional<UserError> error;
  OpenLoopRoots openLoop;
  // The step whose gain is exactly the default gain (with the sweep's sign); none when the
  // range does not contain it.
  std::optional<int> defaultGainStep;
};

// Finds the zeros and open-loop poles, then steps the gain from the limit of smaller
// magnitude to the other and stores the closed-loop poles, the roots of D + K·N, of every
// step: the roots of step t at roots[(nD - 1)·t + j], each with its gain, rootCount the
// number stored, and the extents over the zeros, the poles and every stored root.
//
// Refused, before any closed-loop root is computed, when the root finder cannot find every
// zero and open-loop pole (ERROR 3008), when the sweep would need MaxLocusRoots roots or
// more (ERROR 3006) or when the closed-loop coefficients overflow inside the range (ERROR
// 3007); the store then holds the new extents and its old roots. Refused during the steps
// when the root finder cannot find every closed-loop pole of a step, not even in its
// further tries (ERROR 3008): no stale root is stored in their place, and the store is left
// with no roots.
//
// The steps are solved on as many threads as there are cores when the sweep is large
// enough to gain from them; the store, the result and the fault are the same, bit for bit,
// as on one thread.
// Throws RootFinderFault when the root finder meets a floating-point fault: the first one
// in step order, with the steps before it stored (rootCount counts them) and the extents
// widened with their roots.
GainSweepResult ComputeGainSweep(const GainSweepInput& input, LocusStore& store);

// ComputeGainSweep on exactly `threads` threads (at most one a step; 1 solves every step on
// the calling thread), or on the count it would choose itself for 0.
GainSweepResult ComputeGainSweepOnThreads(const GainSweepInput& input, LocusStore& store,
                                          int threads);

}  // namespace vireo
