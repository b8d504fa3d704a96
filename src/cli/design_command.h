#pragma once

#include <ostream>

#include "cli/cli_options.h"
#include "cli/loop_input.h"

namespace vireo::cli {

// design: the requirements as regions of the plane, the gain intervals of the range in which
// every closed-loop pole meets them all, and every crossing of their boundaries.
int RunDesignCommand(const CliOptions& options, const Loop& loop, std::ostream& out,
                     std::ostream& err);

}  // namespace vireo::cli
