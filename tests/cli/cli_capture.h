#pragma once

// vireo-cli run in process, and its tab-separated output taken apart: for the tests of
// tests/cli.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"

namespace vireo::cli::capture {

struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
};

inline CliRun Cli(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  CliRun run;
  run.status = RunCli(arguments, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// A run that reads `input` as its standard input (a --batch -).
inline CliRun CliReading(const std::vector<std::string>& arguments, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  CliRun run;
  run.status = RunCli(arguments, out, err, &in);
  run.out = out.str();
  run.err = err.str();
  return run;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

// The rows of the table whose header holds `column`, as numbers of that column (NaN for an
// empty field).
inline std::vector<double> Column(const std::string& out, const std::string& column) {
  std::vector<double> values;
  int index = -1;
  for (const std::string& line : Lines(out)) {
    const std::vector<std::string> fields = Fields(line);
    if (index < 0) {
      const auto found = std::find(fields.begin(), fields.end(), column);
      if (found != fields.end()) index = static_cast<int>(found - fields.begin());
      continue;
    }
    if (line.empty() || line[0] == '#') break;
    const std::string& f = fields.at(static_cast<std::size_t>(index));
    values.push_back(f.empty() ? NAN : std::strtod(f.c_str(), nullptr));
  }
  return values;
}

}  // namespace vireo::cli::capture
