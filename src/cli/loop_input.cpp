#include "cli/loop_input.h"

namespace vireo::cli {

std::variant<Loop, UserError> ReadLoop(const CliOptions& options) {
  const TransferFunctionRead read = ReadTransferFunction(options.numerator, options.denominator);
  if (read.error) return *read.error;
  const GainRange range = ReadGainRange(options.minGain, options.maxGain);
  if (auto error = CheckOrdersAndGainLimits(read.function, range)) return *error;
  return Loop{NormaliseTransferFunction(read.function), range};
}

CalculationOutcome CalculateLoop(const Loop& loop, const CliOptions& options) {
  std::unique_ptr<LocusStore> store;
  return CalculateLocus({loop.monic.function, loop.range, options.density, loop.monic.defaultGain,
                         options.width, options.height},
                        store);
}

}  // namespace vireo::cli
