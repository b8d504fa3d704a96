#include "cli/cli_run.h"

#include <span>

#include "cli/cli_options.h"
#include "cli/loop_input.h"
#include "cli/picture_file.h"
#include "cli/response_commands.h"
#include "cli/result_table.h"
#include "locus/root_finder.h"
#include "locus/stability.h"
#include "platform/canvas.h"
#include "plot/drawing/locus_drawing.h"
#include "plot/plot_window.h"

namespace vireo::cli {

namespace {

int ReportInputError(const UserError& error, std::ostream& err) {
  err << error.caption << ": " << error.text << '\n';
  return ExitBadInput;
}

void WriteTables(const CliOptions& options, const std::vector<ResultTable>& tables,
                 std::ostream& out) {
  if (options.json) {
    WriteJson(out, tables);
  } else {
    WriteTabSeparated(out, tables);
  }
}

std::vector<Cell> RootRow(const char* kind, Cell step, Cell gain, const Complex& root) {
  return {std::string(kind), std::move(step), std::move(gain), root.re, root.im};
}

int RunLocus(const CliOptions& options, const Loop& loop, std::ostream& out, std::ostream& err) {
  const CalculationOutcome outcome = CalculateLoop(loop, options);
  if (outcome.error) return ReportInputError(*outcome.error, err);
  const LocusCalculation& locus = *outcome.calculation;
  const LocusStore& store = *locus.Store;
  const std::span<const Complex> zeros = locus.Zeros();
  const std::span<const Complex> poles = locus.OpenLoopPoles();
  const int zeroCount = static_cast<int>(zeros.size());
  const int poleCount = locus.PoleCount();

  if (options.png) {
    Canvas picture(options.width, options.height);
    DrawLocusPicture(picture, locus.Plot, ZoomState{}, store, zeros, poles, true);
    if (auto error = WritePng(picture.Image(), *options.png)) {
      err << "vireo-cli: " << *error << '\n';
      return ExitFileError;
    }
  }

  if (!options.json) {
    // Fifty thousand rows are streamed straight into one buffer: the whole run stays
    // within a tenth of a second at the store's limit.
    std::string text = "kind\tstep\tgain\treal\timag\n";
    text.reserve(static_cast<std::size_t>(store.rootCount + zeroCount + poleCount) * 72);
    const auto openLoopRow = [&text](const char* kind, const Complex& root) {
      text += kind;
      text += "\t\t\t";
      AppendTabText(text, root.re);
      text += '\t';
      AppendTabText(text, root.im);
      text += '\n';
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
      text += '\n';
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
  WriteTables(options, tables, out);
  return ExitSuccess;
}

int RunStability(const CliOptions& options, const Loop& loop, std::ostream& out) {
  const StabilityReport report =
      AnalyseStability(loop.monic.function.numerator, loop.monic.function.denominator, loop.range);
  constexpr double TwoPi = 6.283185307179586;
  ResultTable crossings{"crossings", {"gain", "frequency_rad_s", "frequency_hz"}, {}};
  for (const AxisCrossing& c : report.crossings) {
    crossings.rows.push_back({c.gain, c.frequency, c.frequency / TwoPi});
  }
  ResultTable stable{"stable", {"from_gain", "to_gain"}, {}};
  for (const GainRange& interval : report.stableIntervals) {
    stable.rows.push_back({interval.min, interval.max});
  }
  ResultTable branches{"branch_points", {"kind", "point", "gain"}, {}};
  for (const BranchPoint& b : report.branchPoints) {
    branches.rows.push_back({std::string(b.breakaway ? "breakaway" : "break-in"), b.point, b.gain});
  }
  WriteTables(options, {crossings, stable, branches}, out);
  return ExitSuccess;
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const ParsedOptions parsed = ParseCliOptions(arguments);
  if (parsed.error) {
    err << "vireo-cli: " << *parsed.error << "\nTry 'vireo-cli --help'.\n";
    return ExitBadInput;
  }
  const CliOptions& options = parsed.options;
  if (options.help) {
    out << (options.command.empty() ? ProgramHelp() : CommandHelp(options.command));
    return ExitSuccess;
  }
  const auto loop = ReadLoop(options);
  if (const auto* error = std::get_if<UserError>(&loop)) return ReportInputError(*error, err);
  try {
    if (options.command == "locus") return RunLocus(options, std::get<Loop>(loop), out, err);
    if (options.command == "stability") return RunStability(options, std::get<Loop>(loop), out);
    if (options.command == "step") return RunStepCommand(options, std::get<Loop>(loop), out, err);
    if (options.command == "freq") return RunFreqCommand(options, std::get<Loop>(loop), out, err);
    if (options.command == "bode") return RunBodeCommand(options, std::get<Loop>(loop), out, err);
  } catch (const RootFinderFault& fault) {
    err << "ERROR " << fault.code() << ": " << fault.what() << '\n';
    return ExitBadInput;
  }
  return ExitBadInput;  // every command is dispatched above
}

}  // namespace vireo::cli
