#pragma once

#include <optional>
#include <variant>

#include "calculation/locus_calculation.h"
#include "cli/cli_options.h"
#include "input/transfer_function.h"
#include "types/user_error.h"

namespace vireo::cli {

// The loop as the window's Calculate reads it: the same grammar, checks, monic form and
// error texts.
struct Loop {
  MonicTransferFunction monic;
  GainRange range;
};
std::variant<Loop, UserError> ReadLoop(const CliOptions& options);

// The window's calculation of the loop over its range at the options' density, fitted to
// the options' picture size.
CalculationOutcome CalculateLoop(const Loop& loop, const CliOptions& options);

}  // namespace vireo::cli
