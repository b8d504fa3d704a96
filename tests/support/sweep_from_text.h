/*
 * Turns the texts of a transfer function and a gain range into a computed sweep, kept with the
 * normalised function it ran on.
 */
#pragma once

#include <string>

#include "input/transfer_function.h"
#include "locus/gain_sweep.h"

namespace vireo::test_support {

// A sweep as Calculate runs it from the texts of the input boxes: read, normalise, sweep.
struct TextSweep {
  GainSweepResult result;
  MonicTransferFunction monic;
  int polesPerStep = 0;
};

inline TextSweep SweepFromText(const std::string& numerator, const std::string& denominator,
                               const std::string& minGain, const std::string& maxGain,
                               PlotDensity density, LocusStore& store) {
  TextSweep sweep;
  const TransferFunctionRead read = ReadTransferFunction(numerator, denominator);
  // A failed read leaves monic and polesPerStep at their defaults and store untouched, so look at
  // result.error first.
  if (read.error) {
    sweep.result.error = read.error;
    return sweep;
  }
  sweep.monic = NormaliseTransferFunction(read.function);
  // One less than the count: a denominator count of 3 gives 2 poles per step.
  sweep.polesPerStep = sweep.monic.function.denominator.count - 1;
  // Normalising has to come first, as it also supplies the default gain passed here.
  sweep.result =
      ComputeGainSweep({sweep.monic.function.numerator, sweep.monic.function.denominator,
                        ReadGainRange(minGain, maxGain), density, sweep.monic.defaultGain},
                       store);
  return sweep;
}

}  // namespace vireo::test_support
