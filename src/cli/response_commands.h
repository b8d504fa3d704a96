#pragma once

#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "cli/loop_input.h"

namespace vireo::cli {

// step, freq and bode: the window's computations at one gain (--gain K, or step N of the
// window's sweep with --step N), as tables or, with --png, also as the window's picture.
int RunStepCommand(const CliOptions& options, const Loop& loop, std::ostream& out,
                   std::ostream& err);
int RunFreqCommand(const CliOptions& options, const Loop& loop, std::ostream& out,
                   std::ostream& err);
int RunBodeCommand(const CliOptions& options, const Loop& loop, std::ostream& out,
                   std::ostream& err);
// poles: the closed-loop poles at one gain with their damping ratio, natural frequency
// and time constant.
int RunPolesCommand(const CliOptions& options, const Loop& loop, std::ostream& out,
                    std::ostream& err);

// Says on standard error that `count` closed-loop poles (where: "at the gain -1") lie at
// infinity and are not listed; nothing for none.
void NotePolesAtInfinity(std::ostream& err, const std::string& where, int count);

}  // namespace vireo::cli
