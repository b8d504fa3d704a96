// vireo-cli --batch for every command: each loop's rows are the single run's rows with the
// loop's line number in front, its messages too, and a refused line in the middle stops
// nothing after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_capture.h"
#include "cli/cli_run.h"

namespace vireo::cli {
namespace {

using capture::Cli;
using capture::CliReading;
using capture::CliRun;
using capture::Lines;

// The batch file: comments, blank lines, a line without a separator and one whose loop the
// input checks refuse (the numerator longer than the denominator) among loops that run, one
// with Windows line ends and one with a trailing comment.
const std::vector<std::string> BatchLines{
    "1; 1 2 0",                // 1
    "# a comment line",        // 2
    "10\t1 3 2 0",             // 3
    "",                        // 4
    "1 2 3; 1 2",              // 5: refused, ERROR 3001
    "no separator here",       // 6: refused by the batch reader
    "2 1; 1 4 5 0  # a zero",  // 7
    "1\t1 5 6\r",              // 8
    "   ",                     // 9
    "3 3; 1 6 11 6",           // 10
};

// A loop line as the batch reader takes it apart: its line number and the two texts.
struct BatchLoop {
  int number;
  std::string numerator;
  std::string denominator;
};

// The loops of BatchLines that have a separator, split by hand (the comment and the
// carriage return left off as the reader leaves them off).
const std::vector<BatchLoop> SeparatedLoops{{1, "1", " 1 2 0"},   {3, "10", "1 3 2 0"},
                                            {5, "1 2 3", " 1 2"}, {7, "2 1", " 1 4 5 0  "},
                                            {8, "1", "1 5 6"},    {10, "3 3", " 1 6 11 6"}};

CliRun Batch(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& line : BatchLines) text += line + "\n";
  return CliReading(arguments, text);
}

struct BatchCase {
  std::string name;
  std::string command;
  std::vector<std::string> options;
  bool json = false;
};

void PrintTo(const BatchCase& c, std::ostream* os) {
  *os << c.name;
}

// What the batch must print: the single runs of its loops, put together by hand.
CliRun ExpectedBatch(const BatchCase& c) {
  CliRun expected;
  expected.status = ExitBadInput;  // line 6 at least is refused
  bool header = false;
  for (const BatchLoop& loop : SeparatedLoops) {
    std::vector<std::string> arguments{c.command, loop.numerator, loop.denominator};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CliRun single = Cli(arguments);
    if (loop.number == 7) {
      // Line 6, between them, has no separator.
      expected.err +=
          "loop 6: vireo-cli: needs the numerator and the denominator separated by ; or a tab\n";
    }
    for (const std::string& message : Lines(single.err)) {
      expected.err += "loop " + std::to_string(loop.number) + ": " + message + "\n";
    }
    if (single.status != ExitSuccess) continue;
    if (c.json) {
      std::string object = single.out;
      object.erase(std::remove(object.begin(), object.end(), '\n'), object.end());
      expected.out += "{\"loop\": " + std::to_string(loop.number) + "," + object.substr(1) + "\n";
      continue;
    }
    const std::vector<std::string> lines = Lines(single.out);
    if (!header) expected.out += "loop\t" + lines.at(0) + "\n";
    header = true;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      expected.out += std::to_string(loop.number) + "\t" + lines[i] + "\n";
    }
  }
  return expected;
}

class EveryCommandInABatch : public testing::TestWithParam<BatchCase> {};

TEST_P(EveryCommandInABatch, RowsAreTheSingleRunsWithTheirLineNumbers) {
  const BatchCase& c = GetParam();
  std::vector<std::string> arguments{c.command, "--batch", "-"};
  arguments.insert(arguments.end(), c.options.begin(), c.options.end());
  const CliRun batch = Batch(arguments);
  const CliRun expected = ExpectedBatch(c);
  EXPECT_EQ(batch.status, expected.status);
  EXPECT_EQ(batch.out, expected.out);
  EXPECT_EQ(batch.err, expected.err);
  // Every loop but the refused ones has rows, in the order of its lines.
  std::vector<std::string> numbers;
  for (const std::string& line : Lines(batch.out)) {
    const std::string number =
        c.json ? line.substr(9, line.find(',') - 9) : line.substr(0, line.find('\t'));
    if (number != "loop" && (numbers.empty() || numbers.back() != number)) {
      numbers.push_back(number);
    }
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "3", "7", "8", "10"})) << batch.out;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EveryCommandInABatch,
    testing::Values(
        BatchCase{"Locus", "locus", {"--max", "3", "--density", "ultra-coarse"}},
        BatchCase{"LocusAtNegativeGains",
                  "locus",
                  {"--min", "-4", "--max", "-0.5", "--density", "very-coarse"}},
        BatchCase{
            "LocusJson", "locus", {"--max", "2", "--density", "ultra-coarse", "--json"}, true},
        BatchCase{"StepAtAGain", "step", {"--gain", "0.5"}},
        BatchCase{"StepAtAStep", "step", {"--step", "7", "--max", "4"}},
        BatchCase{"StepMetrics", "step", {"--gain", "0.5", "--metrics"}},
        BatchCase{"StepMetricsJson", "step", {"--gain", "0.5", "--metrics", "--json"}, true},
        BatchCase{"Freq", "freq", {"--gain", "0.8"}},
        BatchCase{"FreqAtANegativeStep", "freq", {"--min", "-3", "--max", "-1", "--step", "2"}},
        BatchCase{"Bode", "bode", {"--gain", "2"}},
        BatchCase{"BodeWithOffset", "bode", {"--gain", "-0.5", "--offset-180"}},
        BatchCase{"BodeMargins", "bode", {"--gain", "2", "--margins", "--table", "margins"}},
        BatchCase{"BodeMarginsJson", "bode", {"--gain", "2", "--margins", "--json"}, true},
        BatchCase{"PolesAtAGain", "poles", {"--gain", "2"}},
        BatchCase{"PolesAtAPoint", "poles", {"--at", "-1,0.5"}},
        BatchCase{"PolesOfADampingRatio", "poles", {"--zeta", "0.6"}},
        BatchCase{"PolesOnACircle", "poles", {"--wn", "3"}},
        BatchCase{"DesignGains",
                  "design",
                  {"--min-zeta", "0.5", "--settling-time", "12", "--table", "gains"}},
        BatchCase{
            "DesignJson", "design", {"--overshoot", "20", "--min-wn", "0.3", "--json"}, true}),
    [](const testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vireo::cli

namespace vireo::cli {
namespace {

CliRun BatchOf(const std::string& text) {
  std::istringstream in(text);
  std::ostringstream out;
  std::ostringstream err;
  CliRun run;
  run.status = RunCli({"poles", "--gain", "2", "--batch", "-"}, out, err, &in);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Each loop's line as one written alone, with its number: what a batch of these lines
// must print.
std::string RowsOf(int number, const std::string& numerator, const std::string& denominator) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCli({"poles", numerator, denominator, "--gain", "2"}, out, err), ExitSuccess);
  std::string rows;
  for (const std::string& row : Lines(out.str())) {
    rows += (rows.empty() && number == 1 ? "loop" : std::to_string(number)) + "\t" + row + "\n";
  }
  return rows;
}

// Line ends of every kind end a line, a lone carriage return too; a line of three fields is
// refused, not read as a longer denominator.
TEST(BatchLines, EndAtEveryLineEndAndHoldTwoFields) {
  const std::string header = "loop\t" + Lines(RowsOf(2, "1", "1 2 0"))[0].substr(2) + "\n";
  const std::string two = RowsOf(2, "1", "1 2 0");
  const std::string three = RowsOf(3, "1", "1 3 2");
  const std::string expected =
      header + two.substr(two.find('\n') + 1) + three.substr(three.find('\n') + 1);
  for (const char* text : {"# loops\r1; 1 2 0\r1; 1 3 2\r", "# loops\r\n1; 1 2 0\r\n1; 1 3 2",
                           "# loops\n1; 1 2 0\r1; 1 3 2\n"}) {
    const CliRun run = BatchOf(text);
    EXPECT_EQ(run.status, ExitSuccess) << run.err;
    EXPECT_EQ(run.out, expected);
  }
  const CliRun run = BatchOf("1 20; 1 0.1 5; extra\r1; 1 2 0\r1\t1 2; 3\n");
  EXPECT_EQ(run.status, ExitBadInput);
  EXPECT_EQ(run.out, header + two.substr(two.find('\n') + 1));
  EXPECT_EQ(run.err,
            "loop 1: vireo-cli: a loop is two fields, the numerator and the denominator, and this "
            "line has more\nloop 3: vireo-cli: a loop is two fields, the numerator and the "
            "denominator, and this line has more\n");
}

// A loop a script cannot have meant is refused with its line's number, the text and its
// character in its field; the loops about it run.
TEST(BatchLines, ThatTheWindowWouldReadOtherwiseAreRefused) {
  const CliRun run = BatchOf("1; 1 2 0\n1,5; 1 2 0\n1; 1 3 2 inf\n2; 1 3 0\n");
  EXPECT_EQ(run.status, ExitBadInput);
  const std::string last = RowsOf(4, "2", "1 3 0");
  EXPECT_EQ(run.out, RowsOf(1, "1", "1 2 0") + last.substr(last.find('\n') + 1));
  const std::string asWindow = " (--as-window reads the line as the window does)\n";
  EXPECT_EQ(run.err,
            "loop 2: ERROR 2001: Invalid Numerator Coefficients: the character \",\" at character "
            "2 is not part of a number" +
                asWindow +
                "loop 3: ERROR 2002: Invalid Denominator Coefficients: the characters \"inf\" at "
                "character 8 are not part of a number" +
                asWindow);
}

// A batch that cannot be read, a folder, is refused: no loop at all is no success.
TEST(BatchFile, ThatCannotBeReadIsRefused) {
  const std::string folder = testing::TempDir();
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCli({"poles", "--gain", "2", "--batch", folder}, out, err), ExitBadInput);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "vireo-cli: cannot read the batch file " + folder + "\n");
}

}  // namespace
}  // namespace vireo::cli
