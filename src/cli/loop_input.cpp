#include "cli/loop_input.h"

namespace vireo::cli {

std::variant<Loop, UserError> ReadLoop(const CliOptions& options) {
  const TransferFunctionRead read = ReadTransferFunction(options.numerator, options.denominator);
  if (read.error) return *read.error;
  const GainRange range = ReadGainRange(options.minGain, options.maxGain);
  if (auto error = CheckOrdersAndGainLimits(read.function, range)) return *error;
  return Loop{NormaliseTransferFunction(read.function), range};
}

GainSweepResult SweepLoop(const Loop& loop, PlotDensity density, LocusStore& store) {
  return ComputeGainSweep({loop.monic.function.numerator, loop.monic.function.denominator,
                           loop.range, density, loop.monic.defaultGain},
                          store);
}

}  // namespace vireo::cli
