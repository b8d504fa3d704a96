#include "cli/cli_run.h"

#include <span>

#include "cli/cli_options.h"
#include "cli/loop_input.h"
#include "cli/picture_module.h"
#include "cli/response_commands.h"
#include "cli/result_table.h"
#include "frequency/frequency_grid.h"
#include "locus/root_finder.h"
#include "locus/stability.h"

namespace vireo::cli {

namespace {

int ReportInputError(const UserError& error, std::ostream& err) {
  err << error.caption << ": " << error.text << '\n';
  return ExitBadInput;
}

std::vector<Cell> RootRow(const char* kind, Cell step, Cell gain, const Complex& root) {
  return {std::string(kind), std::move(step), std::move(gain), root.re, root.im};
}

int RunLocus(const CliOptions& options, const Loop& loop, std::ostream& out, std::ostream& err) {
  LocusStore store;
  const GainSweepResult sweep = SweepLoop(loop, options.density, store);
  if (sweep.error) return ReportInputError(*sweep.error, err);
  if (sweep.lastStep == 0) {
    return ReportInputError(
        UserError::Coded(4001,
                         "Not Enough Information Was Found for Locus Plotting. Ensure Plotting "
                         "Density is Not Too Coarse, or Increase Gain Range."),
        err);
  }
  const int zeroCount = loop.function.numerator.count - 1;
  const int poleCount = loop.function.denominator.count - 1;
  const auto zeros = std::span(sweep.openLoop.zeros).first(zeroCount);
  const auto poles = std::span(sweep.openLoop.poles).first(poleCount);

  if (auto status = WriteRequestedPicture(options, LocusPicture{&store, zeros, poles}, err)) {
    return *status;
  }

  if (options.table && *options.table != "locus") {
    return WriteResults(options, {ResultTable{"locus", {}, {}}}, out, err);  // names the one
  }
  if (!options.json) {
    // Fifty thousand rows are formatted into one small buffer, handed on whenever it
    // fills: a buffer for all of them would cost more in first touches of fresh memory
    // than the formatting itself.
    constexpr std::size_t Chunk = 64 * 1024;
    std::string text;
    text.reserve(Chunk + 256);
    text = "kind\tstep\tgain\treal\timag\n";
    const auto rowDone = [&text, &out] {
      text += '\n';
      if (text.size() < Chunk) return;
      out << text;
      text.clear();
    };
    const auto openLoopRow = [&](const char* kind, const Complex& root) {
      text += kind;
      text += "\t\t\t";
      AppendTabText(text, root.re);
      text += '\t';
      AppendTabText(text, root.im);
      rowDone();
    };
    for (const Complex& zero : zeros) openLoopRow("zero", zero);
    for (const Complex& pole : poles) openLoopRow("pole", pole);
    for (int i = 0; i < store.rootCount; ++i) {
      text += "locus\t";
      AppendTabText(text, static_cast<long long>(i / poleCount));
      text += '\t';
      AppendTabText(text, store.gains[i]);
      text += '\t';
      AppendTabText(text, store.roots[i].re);
      text += '\t';
      AppendTabText(text, store.roots[i].im);
      rowDone();
    }
    out << text;
    return ExitSuccess;
  }

  ResultTable table{"locus", {"kind", "step", "gain", "real", "imag"}, {}};
  table.rows.reserve(static_cast<std::size_t>(store.rootCount + zeroCount + poleCount));
  for (const Complex& zero : zeros) table.rows.push_back(RootRow("zero", {}, {}, zero));
  for (const Complex& pole : poles) table.rows.push_back(RootRow("pole", {}, {}, pole));
  for (int i = 0; i < store.rootCount; ++i) {
    table.rows.push_back(
        RootRow("locus", static_cast<long long>(i / poleCount), store.gains[i], store.roots[i]));
  }
  std::vector<ResultTable> tables;
  tables.push_back(std::move(table));  // fifty thousand rows are moved, not copied
  return WriteResults(options, std::move(tables), out, err);
}

int RunStability(const CliOptions& options, const Loop& loop, std::ostream& out,
                 std::ostream& err) {
  const StabilityReport report =
      AnalyseStability(loop.function.numerator, loop.function.denominator, loop.range);
  ResultTable crossings{"crossings", {"gain", "frequency_rad_s", "frequency_hz"}, {}};
  for (const AxisCrossing& c : report.crossings) {
    crossings.rows.push_back({c.gain, c.frequency, Hertz(c.frequency)});
  }
  ResultTable stable{"stable", {"from_gain", "to_gain"}, {}};
  for (const GainRange& interval : report.stableIntervals) {
    stable.rows.push_back({interval.min, interval.max});
  }
  ResultTable branches{"branch_points", {"kind", "point", "gain"}, {}};
  for (const BranchPoint& b : report.branchPoints) {
    branches.rows.push_back({std::string(b.breakaway ? "breakaway" : "break-in"), b.point, b.gain});
  }
  return WriteResults(options, {crossings, stable, branches}, out, err);
}

}  // namespace

int WriteResults(const CliOptions& options, std::vector<ResultTable> tables, std::ostream& out,
                 std::ostream& err) {
  if (options.table) {
    std::string names;
    for (ResultTable& table : tables) {
      if (table.name != *options.table) {
        names += (names.empty() ? "" : ", ") + table.name;
        continue;
      }
      std::vector<ResultTable> one;
      one.push_back(std::move(table));
      tables = std::move(one);
      names.clear();
      break;
    }
    if (!names.empty()) {
      err << "vireo-cli: " << options.command << " has no table " << *options.table
          << "; its tables are " << names << "\nTry 'vireo-cli " << options.command
          << " --help'.\n";
      return ExitBadInput;
    }
  }
  if (options.json) {
    WriteJson(out, tables);
  } else {
    WriteTabSeparated(out, tables);
  }
  return ExitSuccess;
}

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const ParsedOptions parsed = ParseCliOptions(arguments);
  if (parsed.error) {
    err << "vireo-cli: " << *parsed.error << "\nTry 'vireo-cli --help'.\n";
    return ExitBadInput;
  }
  const CliOptions& options = parsed.options;
  if (options.version) {
    out << "vireo-cli " << VIREO_VERSION << '\n';
    return ExitSuccess;
  }
  if (options.help) {
    out << (options.command.empty() ? ProgramHelp() : CommandHelp(options.command));
    return ExitSuccess;
  }
  const auto loop = ReadLoop(options);
  if (const auto* error = std::get_if<UserError>(&loop)) return ReportInputError(*error, err);
  try {
    if (options.command == "locus") return RunLocus(options, std::get<Loop>(loop), out, err);
    if (options.command == "stability")
      return RunStability(options, std::get<Loop>(loop), out, err);
    if (options.command == "step") return RunStepCommand(options, std::get<Loop>(loop), out, err);
    if (options.command == "freq") return RunFreqCommand(options, std::get<Loop>(loop), out, err);
    if (options.command == "bode") return RunBodeCommand(options, std::get<Loop>(loop), out, err);
    if (options.command == "poles") return RunPolesCommand(options, std::get<Loop>(loop), out, err);
  } catch (const RootFinderFault& fault) {
    err << "ERROR " << fault.code() << ": " << fault.what() << '\n';
    return ExitBadInput;
  }
  return ExitBadInput;  // every command is dispatched above
}

}  // namespace vireo::cli
