#include "cli/cli_run.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <span>
#include <sstream>
#include <vector>

#include "analysis/locus_overlays.h"
#include "calculation/locus_table.h"
#include "cli/cli_options.h"
#include "cli/design_command.h"
#include "cli/loop_input.h"
#include "cli/picture_module.h"
#include "cli/response_commands.h"
#include "cli/result_table.h"
#include "cli/rows_on_threads.h"
#include "exact/real_roots.h"
#include "exact/thread_caches.h"
#include "format/number_format.h"
#include "frequency/frequency_grid.h"
#include "locus/locus_store.h"
#include "locus/missing_roots.h"
#include "locus/work_threads.h"
#include "roots/root_finder.h"
#include "stability/stability.h"

namespace vireo::cli {

namespace {

int ReportInputError(const UserError& error, std::ostream& err) {
  err << error.caption << ": " << error.text << '\n';
  return ExitBadInput;
}

Cell OptionalCell(const std::optional<int>& value) {
  return value ? Cell(static_cast<long long>(*value)) : Cell();
}

// The cells of one row of the locus table, in the table's columns.
void FillLocusCells(std::vector<Cell>& cells, const LocusRow& row, const LocusTable& table) {
  cells[0] = std::string(LocusRowKindName(row.kind));
  cells[1] = OptionalCell(row.step);
  cells[2] = row.gain ? Cell(*row.gain) : Cell();
  cells[3] = row.root.re;
  cells[4] = row.root.im;
  if (table.hasBranchColumn) cells[5] = OptionalCell(row.branch);
}

// The steps with closed-loop poles at infinity, which the rows leave out.
void NoteStepPolesAtInfinity(const LocusCalculation& locus, std::ostream& err) {
  for (int step = 0; step <= locus.GainStepCount; ++step) {
    NotePolesAtInfinity(err,
                        "at step " + std::to_string(step) + " (gain " +
                            FormatRoundTrip(locus.GainOfStep(step)) + ")",
                        CountPolesAtInfinity(locus.PolesOfStep(step)));
  }
}

int RunLocus(const CliOptions& options, const Loop& loop, std::ostream& out, std::ostream& err) {
  const LoopOutcome outcome = ComputeWhilePicturesPrepare(
      AsksForPicture(options), [&loop, &options] { return CalculateLoop(loop, options); });
  if (outcome.error) return ReportInputError(*outcome.error, err);
  const LocusCalculation& locus = *outcome.calculation;
  const LocusStore& store = *locus.Store;
  const std::span<const Complex> zeros = locus.Zeros();
  const std::span<const Complex> poles = locus.OpenLoopPoles();

  // The overlays' figures are worked out only for a picture that shows them.
  const bool overlaysAsked = options.grid || options.rules || options.requirements.Any();
  const LocusOverlays overlays =
      AsksForPicture(options) && overlaysAsked
          ? LocusOverlaysOf(locus, options.grid, options.requirements, options.rules)
          : LocusOverlays{};
  const LocusRowOrder order = !options.branches ? LocusRowOrder::BySweep
                              : options.refine  ? LocusRowOrder::ByBranchRefined
                                                : LocusRowOrder::ByBranch;
  // Made before any picture: refining the branches may refuse, and leaves no picture then.
  const LocusTable rows = LocusTableOf(locus, order);
  const auto writeTable = [&rows, json = options.json](std::ostream& to) {
    if (!json) {
      // The one writer of the table as text, which File > Export Locus Data uses too.
      WriteLocusTableText(rows, [&to](std::string_view text) { to << text; });
      return;
    }
    // Fifty thousand rows are formatted from the table by their index, on the cores.
    const IndexedRows indexed{LocusTableColumns(rows), rows.rows.size(),
                              [&rows](std::size_t index, std::vector<Cell>& cells) {
                                FillLocusCells(cells, rows.rows[index], rows);
                              }};
    WriteJsonRowsOnThreads(to, "locus", indexed);
  };
  if (!AsksForPicture(options)) {
    if (options.json) NoteStepPolesAtInfinity(locus, err);
    writeTable(out);
    if (!options.json) NoteStepPolesAtInfinity(locus, err);
    return ExitSuccess;
  }
  // Both the picture and the table wait only for the sweep: the table is formatted while
  // the picture is drawn, and written once the picture is (a picture that fails leaves no
  // table).
  std::ostringstream table;
  std::future<void> formatted = std::async(std::launch::async, writeTable, std::ref(table));
  const std::optional<int> status =
      WriteRequestedPicture(options, LocusPicture{&store, zeros, poles, &overlays}, err);
  formatted.get();
  if (status) return *status;
  if (options.json) NoteStepPolesAtInfinity(locus, err);
  out << table.view();
  if (!options.json) NoteStepPolesAtInfinity(locus, err);
  return ExitSuccess;
}

int RunStability(const CliOptions& options, const Loop& loop, std::ostream& out,
                 std::ostream& err) {
  const StabilityReport report =
      AnalyseStability(loop.function.numerator, loop.function.denominator, loop.range);
  ResultTable crossings{"crossings", {"gain", "frequency_rad_s", "frequency_hz"}, {}};
  for (const AxisCrossing& c : report.crossings) {
    crossings.rows.push_back({c.gain, c.frequency, c.hertz});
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

namespace {

// One loop: the options' coefficient lines, read, checked and run.
int RunOne(const CliOptions& options, std::ostream& out, std::ostream& err) {
  const auto loop = ReadLoop(options);
  if (const auto* error = std::get_if<UserError>(&loop)) return ReportInputError(*error, err);
  const Loop& l = std::get<Loop>(loop);
  try {
    if (options.command == "locus") return RunLocus(options, l, out, err);
    if (options.command == "stability") return RunStability(options, l, out, err);
    if (options.command == "step") return RunStepCommand(options, l, out, err);
    if (options.command == "freq") return RunFreqCommand(options, l, out, err);
    if (options.command == "bode") return RunBodeCommand(options, l, out, err);
    if (options.command == "poles") return RunPolesCommand(options, l, out, err);
    if (options.command == "design") return RunDesignCommand(options, l, out, err);
  } catch (const RootFinderFault& fault) {
    err << "ERROR " << fault.code() << ": " << fault.what() << '\n';
    return ExitBadInput;
  } catch (const MissingRoots& missing) {
    return ReportInputError(missing.error(), err);
  } catch (const CertificationFailure& undecided) {
    return ReportInputError(undecided.error(), err);
  }
  return ExitBadInput;  // every command is dispatched above
}

// One line of a batch and what running it gave, made ready to write: its rows and its
// messages with the line's number in front.
struct BatchLoop {
  int number = 0;
  std::string line;
  struct Result {
    int fields = 2;  // a loop is a numerator and a denominator
    int status = ExitSuccess;
    // The first line of the text a loop in tab-separated text wrote (its table's header),
    // if it wrote any; the rows after it, or in JSON its object, as the batch writes them.
    std::optional<std::string> header;
    std::string rows, messages;
  } result;
};

// The loops of a batch are independent: they run on every core, a chunk at a time, and are
// written in input order as they are done. (A batch draws no pictures: the options refuse
// them.)
constexpr std::size_t BatchChunk = 8192;

// Each line of the text from `from` on with the prefix in front (a last line without a line
// feed is given one).
std::string PrefixedLines(const std::string& prefix, const std::string& text, std::size_t from) {
  std::string numbered;
  if (from < text.size()) numbered.reserve((text.size() - from) * 9 / 8);
  for (std::size_t start = from; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    numbered += prefix;
    numbered.append(text, start, end - start);
    numbered += '\n';
    start = end + 1;
  }
  return numbered;
}

// What a loop that ran wrote, as the batch writes it: its rows with the line's number in
// front (or, in JSON, one object a line with that number first).
void NumberRows(const CliOptions& options, const std::string& text, BatchLoop& loop) {
  BatchLoop::Result& r = loop.result;
  if (options.json) {
    std::string object = text;
    object.erase(std::remove(object.begin(), object.end(), '\n'), object.end());
    r.rows = "{\"loop\": " + std::to_string(loop.number) + "," + object.substr(1) + '\n';
    return;
  }
  if (text.empty()) return;
  const std::size_t headerEnd = std::min(text.find('\n'), text.size());
  r.header = text.substr(0, headerEnd);
  r.rows = PrefixedLines(std::to_string(loop.number) + '\t', text, headerEnd + 1);
}

void RunBatchLoop(const CliOptions& options, BatchLoop& loop) {
  std::string line = loop.line.substr(0, loop.line.find('#'));
  if (line.find_first_not_of(" \t\r") == std::string::npos) {
    loop.result.status = -1;  // nothing to run
    return;
  }
  const std::size_t split = line.find_first_of(";\t");
  const std::size_t third =
      split == std::string::npos ? split : line.find_first_of(";\t", split + 1);
  // A third field is the compensator, the rest of the line with the semicolons of its own
  // text; one without them is no compensator, and the line has a field too many.
  const bool compensated =
      third != std::string::npos && line.find(';', third + 1) != std::string::npos;
  if (split == std::string::npos || (third != std::string::npos && !compensated)) {
    loop.result.fields = split == std::string::npos ? 1 : 3;
    loop.result.status = ExitBadInput;
    return;
  }
  CliOptions one = options;
  one.numerator = line.substr(0, split);
  one.denominator = line.substr(split + 1, third == std::string::npos ? third : third - split - 1);
  if (compensated) one.compensator = line.substr(third + 1);
  if (!one.denominator.empty() && one.denominator.back() == '\r') one.denominator.pop_back();
  std::ostringstream text;
  std::ostringstream messages;
  loop.result.status = RunOne(one, text, messages);
  loop.result.messages =
      PrefixedLines("loop " + std::to_string(loop.number) + ": ", messages.str(), 0);
  if (loop.result.status == ExitSuccess) NumberRows(options, text.str(), loop);
}

// Writes each loop as it was made ready, and keeps the status.
struct BatchWriter {
  const CliOptions& options;
  std::ostream& out;
  std::ostream& err;
  int status = ExitSuccess;
  bool headerWritten = false;

  void Write(const BatchLoop& loop) {
    const BatchLoop::Result& r = loop.result;
    if (r.status < 0) return;
    if (r.fields != 2) {
      err << "loop " << loop.number
          << (r.fields < 2
                  ? ": vireo-cli: needs the numerator and the denominator separated by ; or a tab\n"
                  : ": vireo-cli: a loop is two fields, the numerator and the denominator, and "
                    "this line has more\n");
      status = ExitBadInput;
      return;
    }
    err << r.messages;
    if (r.status != ExitSuccess) {
      status = std::max(status, r.status);
      return;
    }
    if (r.header && !headerWritten) {
      out << "loop\t" << *r.header << '\n';
      headerWritten = true;
    }
    out << r.rows;
  }
};

// The loops run on the available threads while the calling thread writes those done in
// input order; a loop's text is let go once written.
void RunAndWriteBatchLoops(const CliOptions& options, std::vector<BatchLoop>& loops,
                           BatchWriter& writer) {
  MakeOnThreadsUseInOrder(
      loops.size(), AvailableThreads(), [&](std::size_t i) { RunBatchLoop(options, loops[i]); },
      [&](std::size_t i) {
        writer.Write(loops[i]);
        loops[i].result = {};
      });
}

// Many loops, one a line: each run alone, its table rows given a first column with the
// line's number (or, in JSON, one object a line with that number first), its messages
// the number in front.
int RunBatch(const CliOptions& options, const std::string& name, std::istream& loops,
             std::ostream& out, std::ostream& err) {
  const bool severalTables = options.command == "stability" || options.command == "design" ||
                             (options.command == "bode" && options.margins);
  if (!options.json && severalTables && !options.table) {
    err << "vireo-cli: a batch of " << options.command
        << " in tab-separated text needs one table: give --table NAME\nTry 'vireo-cli "
        << options.command << " --help'.\n";
    return ExitBadInput;
  }
  BatchWriter writer{options, out, err};
  std::vector<BatchLoop> pending;
  const auto runPending = [&] {
    RunAndWriteBatchLoops(options, pending, writer);
    pending.clear();
  };
  int number = 0;
  // Lines end in a line feed, a carriage return and a line feed, or a carriage return alone.
  for (std::string text; std::getline(loops, text);) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    for (std::size_t start = 0;;) {
      const std::size_t end = text.find('\r', start);
      pending.push_back({++number, text.substr(start, end - start), {}});
      if (pending.size() == BatchChunk) runPending();
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  runPending();
  // A folder, or a standard input that was closed, cannot be read: no loop at all is no
  // success.
  if (loops.bad()) {
    err << "vireo-cli: cannot read the batch file "
        << (name == "-" ? std::string("- (standard input)") : name) << '\n';
    return ExitBadInput;
  }
  return writer.status;
}

int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               std::istream* in) {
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
  const PictureModulePreload preload(AsksForPicture(options));
  if (!options.batch) return RunOne(options, out, err);
  if (*options.batch == "-") return RunBatch(options, "-", in ? *in : std::cin, out, err);
  std::ifstream file(*options.batch);
  if (!file) {
    err << "vireo-cli: cannot read the batch file " << *options.batch << '\n';
    return ExitBadInput;
  }
  return RunBatch(options, *options.batch, file, out, err);
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           std::istream* in) {
  const int status = RunCommand(arguments, out, err, in);
  // A full disk or a closed standard output loses the results: that is no success.
  if (out.flush()) return status;
  err << "vireo-cli: the results could not all be written to standard output\n";
  return status == ExitSuccess ? ExitFileError : status;
}

}  // namespace vireo::cli
