#include "cli/loop_input.h"

namespace vireo::cli {

std::variant<Loop, UserError> ReadLoop(const CliOptions& options) {
  const TransferFunctionRead read = ReadTransferFunction(options.numerator, options.denominator);
  if (read.error) return *read.error;
  const GainRange range = ReadGainRange(options.minGain, options.maxGain);
  if (auto error = CheckOrdersAndGainLimits(read.function, range)) return *error;
  if (options.asWindow) {
    const MonicTransferFunction monic = NormaliseTransferFunction(read.function);
    return Loop{monic.function, range, monic.defaultGain};
  }
  const TransferFunctionRead full = WithMonicDenominator(read.function);
  if (full.error) return *full.error;
  return Loop{full.function, range, 1.0};
}

GainSweepResult SweepLoop(const Loop& loop, PlotDensity density, LocusStore& store) {
  return ComputeGainSweep(
      {loop.function.numerator, loop.function.denominator, loop.range, density, loop.defaultGain},
      store);
}

}  // namespace vireo::cli
