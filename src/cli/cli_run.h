#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vireo::cli {

// Exit statuses: success, a file that could not be written, bad input or usage.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFileError = 1;
inline constexpr int ExitBadInput = 2;

// Runs vireo-cli with its arguments (without the program name): results to `out`,
// messages to `err`; returns the exit status. Pictures (--png) are drawn by the picture
// module (see picture_module.h).
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace vireo::cli
