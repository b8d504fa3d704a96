#include "cli/loop_input.h"

#include <string>

#include "design/compensator.h"

namespace vireo::cli {

namespace {

// The window refuses a coefficient line longer than it examines with its code alone; a
// script that wrote a long line is told why, and how long a line may be.
UserError WithLengthReason(UserError error, const CliOptions& options) {
  const auto tooLong = [](const std::string& line) {
    return line.size() > static_cast<std::size_t>(MaxTextLength);
  };
  const std::string* line = error.code == 2001 && tooLong(options.numerator) ? &options.numerator
                            : error.code == 2002 && tooLong(options.denominator)
                                ? &options.denominator
                                : nullptr;
  if (line == nullptr) return error;
  error.text += ": the line is " + std::to_string(line->size()) +
                " characters long, and a coefficient line may have at most " +
                std::to_string(MaxTextLength);
  return error;
}

// The plant as typed, or with --compensator the loop C·N/D the compensator makes of it.
std::variant<TransferFunction, UserError> CompensatedPlant(const TransferFunction& plant,
                                                           const CliOptions& options) {
  if (!options.compensator) return plant;
  const auto compensator = ParseCompensator(*options.compensator);
  if (const auto* error = std::get_if<UserError>(&compensator)) return *error;
  return CompensatedLoop(plant, std::get<Compensator>(compensator));
}

}  // namespace

std::variant<Loop, UserError> ReadLoop(const CliOptions& options) {
  // The window reads "1,5" as 15 and "1 x 2" as 1 2; a script that wrote them meant
  // something else, and is told what and where rather than given another function's results.
  if (!options.asWindow) {
    if (auto error = CheckLinesReadAsWritten(options.numerator, options.denominator)) {
      error->text += " (--as-window reads the line as the window does)";
      return *error;
    }
  }
  const TransferFunctionRead read = ReadTransferFunction(options.numerator, options.denominator);
  if (read.error) return WithLengthReason(*read.error, options);
  const auto function = CompensatedPlant(read.function, options);
  if (const auto* error = std::get_if<UserError>(&function)) return *error;
  const TransferFunction& loop = std::get<TransferFunction>(function);
  const GainRange range = ReadGainRange(options.minGain, options.maxGain);
  // Only the sweep needs gains of one sign (it draws one locus); the stability analysis
  // and the design analysis take a range through zero, which passes the other checks as its
  // positive part does.
  const bool bothSigns = (options.command == "stability" || options.command == "design") &&
                         range.min < 0.0 && range.max > 0.0;
  const GainRange checked = bothSigns ? GainRange{0.0, range.max} : range;
  if (auto error = CheckOrdersAndGainLimits(loop, checked)) return *error;
  if (options.asWindow) {
    const MonicTransferFunction monic = NormaliseTransferFunction(loop);
    return Loop{monic.function, range, monic.defaultGain};
  }
  const TransferFunctionRead full = WithMonicDenominator(loop);
  if (full.error) return *full.error;
  return Loop{full.function, range, 1.0};
}

namespace {

// The store the thread's last calculation let go (a refused one keeps it throughout).
thread_local std::unique_ptr<LocusStore> spareStore;

}  // namespace

LoopOutcome::~LoopOutcome() {
  if (calculation && calculation->Store) spareStore = std::move(calculation->Store);
}

LoopOutcome CalculateLoop(const Loop& loop, const CliOptions& options) {
  return LoopOutcome(CalculateLocus(
      {loop.function, loop.range, options.density, loop.defaultGain, options.width, options.height},
      spareStore));
}

}  // namespace vireo::cli
