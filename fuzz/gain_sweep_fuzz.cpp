// The gain sweep on arbitrary valid inputs: coefficients and gain limits that pass the
// input checks as the window reads them, any density, gain ranges out to the extremes of
// double.
//
// Invariants:
//  - no crash, no hang (libFuzzer's time limit), no write outside the store;
//  - a refusal is ERROR 3006, 3007 or 3008 with no steps; a root-finder fault is reported
//    with its code;
//  - otherwise the store holds (order of D) roots per step for every step; the roots of one
//    step share their gain; the gains run from the start limit to the end limit exactly,
//    growing strictly in magnitude and all of the sweep's sign;
//  - every stored zero and pole is finite and inside the extents, and so is every stored
//    root but a pole at infinity, which only a step whose D + K·N loses its leading
//    coefficient may hold (equal orders at the degenerate gain); every finite root is a root
//    of its polynomial: a normwise backward error of at most 1e-12 on D + K·N formed exactly
//    (plus 2^-48, what rounding its coefficients to double may add where the sweep judges
//    them on that rounding), except at such a step, which keeps the roots before it;
//  - the default gain has a step of its own exactly when the range contains it.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "input/transfer_function.h"
#include "locus/gain_sweep.h"
#include "locus/locus_store.h"
#include "roots/root_finder.h"
#include "support/backward_error.h"
#include "support/polynomials.h"

namespace {

using vireo::Complex;
using vireo::LocusExtents;

// A coefficient line as a user could type it, every value written to round-trip.
std::string CoefficientLine(vireo::fuzz::FuzzBytes& bytes, int count) {
  std::string line;
  char number[40];
  for (int i = 0; i < count; ++i) {
    std::snprintf(number, sizeof number, "%.17g ", bytes.FiniteDouble());
    line += number;
  }
  return line;
}

std::string GainText(vireo::fuzz::FuzzBytes& bytes) {
  char number[40];
  std::snprintf(number, sizeof number, "%.17g", bytes.FiniteDouble());
  return number;
}

constexpr long double kBackwardErrorLimit = 1e-12L + 0x1p-48L;

std::vector<long double> Coefficients(const vireo::Polynomial& p) {
  return {p.c.begin(), p.c.begin() + p.count};
}

bool IsRootOf(const std::vector<long double>& p, const Complex& z) {
  return vireo::test_support::BackwardError(p, {z.re, z.im}) <= kBackwardErrorLimit;
}

bool Inside(const LocusExtents& e, const Complex& z) {
  return std::isfinite(z.re) && std::isfinite(z.im) && z.re >= e.minRe && z.re <= e.maxRe &&
         z.im >= e.minIm && z.im <= e.maxIm;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vireo::fuzz::FuzzBytes bytes(data, size);
  const int denominatorCount = bytes.IntIn(2, vireo::MaxOrder + 1);
  const int numeratorCount = bytes.IntIn(1, denominatorCount);
  const auto density = static_cast<vireo::PlotDensity>(bytes.IntIn(0, 6));
  const std::string numeratorLine = CoefficientLine(bytes, numeratorCount);
  const std::string denominatorLine = CoefficientLine(bytes, denominatorCount);
  const std::string minGain = GainText(bytes);
  const std::string maxGain = GainText(bytes);

  const vireo::TransferFunctionRead read =
      vireo::ReadTransferFunction(numeratorLine, denominatorLine);
  if (read.error) return 0;
  const vireo::GainRange range = vireo::ReadGainRange(minGain, maxGain);
  if (vireo::CheckOrdersAndGainLimits(read.function, range)) return 0;
  const vireo::MonicTransferFunction monic = vireo::NormaliseTransferFunction(read.function);

  static vireo::LocusStore store;
  const vireo::GainSweepInput input{monic.function.numerator, monic.function.denominator, range,
                                    density, monic.defaultGain};
  vireo::GainSweepResult result;
  try {
    // On the calling thread alone: libFuzzer's coverage counters are shared by all threads,
    // and two cores writing them made an input of 27 s take minutes. That the threaded
    // sweep stores the same bytes is tested on its own (gain_sweep_threads_test).
    result = vireo::ComputeGainSweepOnThreads(input, store, 1);
  } catch (const vireo::RootFinderFault& fault) {
    VIREO_FUZZ_CHECK(fault.code() == vireo::RootFinderFault::ScalingExponentCode ||
                     fault.code() == vireo::RootFinderFault::BoundEstimateCode);
    return 0;
  }

  const vireo::Polynomial& n = input.numerator;
  const vireo::Polynomial& d = input.denominator;
  const int zeros = n.count - 1;
  const int perStep = d.count - 1;
  for (int j = 0; j < zeros; ++j) VIREO_FUZZ_CHECK(Inside(store.extents, result.openLoop.zeros[j]));
  for (int j = 0; j < perStep; ++j)
    VIREO_FUZZ_CHECK(Inside(store.extents, result.openLoop.poles[j]));
  if (result.error) {
    VIREO_FUZZ_CHECK(result.error->code == 3006 || result.error->code == 3007 ||
                     result.error->code == 3008);
    VIREO_FUZZ_CHECK(result.lastStep == -1 && !result.defaultGainStep);
    return 0;
  }
  for (int j = 0; j < zeros; ++j)
    VIREO_FUZZ_CHECK(IsRootOf(Coefficients(n), result.openLoop.zeros[j]));
  for (int j = 0; j < perStep; ++j)
    VIREO_FUZZ_CHECK(IsRootOf(Coefficients(d), result.openLoop.poles[j]));

  const vireo::SweepLimits limits = vireo::SweepLimitsOf(range);
  const int steps = result.lastStep + 1;
  VIREO_FUZZ_CHECK(steps >= 1);
  VIREO_FUZZ_CHECK(store.rootCount == perStep * steps);
  VIREO_FUZZ_CHECK(store.rootCount <= vireo::LocusStoreCapacity);
  double previous = 0.0;
  for (int t = 0; t < steps; ++t) {
    const double gain = store.gains[static_cast<std::size_t>(perStep) * t];
    VIREO_FUZZ_CHECK(gain * limits.sign >= 0.0);
    if (t > 0) VIREO_FUZZ_CHECK(std::fabs(gain) > std::fabs(previous));
    previous = gain;
    const std::vector<long double> closedLoop = vireo::test_support::ExactClosedLoop(n, d, gain);
    for (int j = 0; j < perStep; ++j) {
      const std::size_t i = static_cast<std::size_t>(perStep) * t + j;
      VIREO_FUZZ_CHECK(store.gains[i] == gain);
      if (vireo::IsPoleAtInfinity(store.roots[i])) {
        VIREO_FUZZ_CHECK(closedLoop[0] == 0.0L);
        continue;
      }
      VIREO_FUZZ_CHECK(Inside(store.extents, store.roots[i]));
      if (closedLoop[0] != 0.0L) VIREO_FUZZ_CHECK(IsRootOf(closedLoop, store.roots[i]));
    }
  }
  VIREO_FUZZ_CHECK(store.gains[0] == limits.start);
  VIREO_FUZZ_CHECK(previous == limits.end);

  const double g0 = input.defaultGain;
  const bool contained = g0 >= std::fabs(limits.start) && g0 <= std::fabs(limits.end);
  VIREO_FUZZ_CHECK(result.defaultGainStep.has_value() == contained);
  if (result.defaultGainStep) {
    VIREO_FUZZ_CHECK(*result.defaultGainStep >= 0 && *result.defaultGainStep < steps);
    VIREO_FUZZ_CHECK(store.gains[static_cast<std::size_t>(perStep) * *result.defaultGainStep] ==
                     g0 * limits.sign);
  }
  return 0;
}
