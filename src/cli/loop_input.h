#pragma once

#include <optional>
#include <variant>

#include "cli/cli_options.h"
#include "input/transfer_function.h"
#include "locus/gain_sweep.h"
#include "locus/locus_store.h"
#include "types/user_error.h"

namespace vireo::cli {

// The loop as the window's Calculate reads it: the same grammar, checks, monic form and
// error texts.
struct Loop {
  MonicTransferFunction monic;
  GainRange range;
};
std::variant<Loop, UserError> ReadLoop(const CliOptions& options);

// The sweep of the window over the loop's range at the options' density.
GainSweepResult SweepLoop(const Loop& loop, PlotDensity density, LocusStore& store);

}  // namespace vireo::cli
