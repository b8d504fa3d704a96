#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "calculation/locus_calculation.h"
#include "cli/cli_options.h"
#include "input/transfer_function.h"
#include "types/user_error.h"

namespace vireo::cli {

// The loop as the command works on it, read with the window's grammar, checks and error
// texts, at full precision. By default every gain multiplies N/D as typed; with --as-window
// it is the window's working copies (the monic form), whose gains multiply the function
// divided by its leading coefficients.
struct Loop {
  TransferFunction function;  // the polynomials every computation is given
  GainRange range;            // gains of `function`
  double defaultGain = 0.0;   // the gain at which K·function is the function as typed
};
std::variant<Loop, UserError> ReadLoop(const CliOptions& options);

// The window's calculation of the loop over its range at the options' density, fitted to
// the options' picture size. Its store, once the outcome is let go, serves the thread's next
// calculation: the loops of a batch do not each clear a fresh store of fifty thousand roots.
struct LoopOutcome : CalculationOutcome {
  explicit LoopOutcome(CalculationOutcome outcome) : CalculationOutcome(std::move(outcome)) {}
  ~LoopOutcome();
  LoopOutcome(const LoopOutcome&) = delete;
  LoopOutcome& operator=(const LoopOutcome&) = delete;
  // Handed over from the thread that calculated it; the moved-from one has no store to give.
  LoopOutcome(LoopOutcome&&) noexcept = default;
  LoopOutcome& operator=(LoopOutcome&&) = delete;
};
LoopOutcome CalculateLoop(const Loop& loop, const CliOptions& options);

}  // namespace vireo::cli
