#pragma once

#include <istream>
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
// The loops of --batch - are read from `in` (standard input when none is given).
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           std::istream* in = nullptr);

struct CliOptions;
struct ResultTable;

// Writes a command's tables as the options ask (tab-separated or JSON), all of them or
// the one --table names; a name the command has no table of is a usage error.
int WriteResults(const CliOptions& options, std::vector<ResultTable> tables, std::ostream& out,
                 std::ostream& err);

}  // namespace vireo::cli
