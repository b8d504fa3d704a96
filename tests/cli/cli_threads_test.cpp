// vireo-cli on every core against the same runs held to one thread (VIREO_THREADS=1): a
// batch whose failing lines fall among loops run on other threads, and the locus at the
// store's limit, whose rows are formatted in parts on several threads, give the same bytes,
// messages and status.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/cli_capture.h"

namespace vireo::cli {
namespace {

using capture::CliReading;
using capture::CliRun;

// The run on every core, then held to one thread.
struct BothRuns {
  CliRun parallel;
  CliRun oneThread;
};

BothRuns RunBoth(const std::vector<std::string>& arguments, const std::string& input = "") {
  BothRuns runs;
  unsetenv("VIREO_THREADS");
  runs.parallel = CliReading(arguments, input);
  setenv("VIREO_THREADS", "1", 1);
  runs.oneThread = CliReading(arguments, input);
  unsetenv("VIREO_THREADS");
  return runs;
}

void ExpectSame(const BothRuns& runs) {
  EXPECT_EQ(runs.parallel.status, runs.oneThread.status);
  EXPECT_EQ(runs.parallel.err, runs.oneThread.err);
  // Compared whole, not with EXPECT_EQ's listing of megabytes on a failure.
  EXPECT_TRUE(runs.parallel.out == runs.oneThread.out)
      << runs.parallel.out.size() << " bytes on every core, " << runs.oneThread.out.size()
      << " on one thread";
}

// Loops that run, an equal-order loop (its locus reaches infinity at the gain -1 over a
// negative range), a compensator field, and lines refused in each way a batch refuses one:
// by the reader, by the input checks, by the sweep. Repeated, they give a batch of more
// loops than the threads take at once, its failures spread over it.
std::string MixedBatch() {
  const std::vector<std::string> lines{
      "1; 1 3 2",
      "# a comment",
      "1 2; 1 3 2 0",
      "1 1; 1 2",
      "no separator",
      "1; 1 0.1 5; -1 ; -5 ; 2",
      "1; 1 2; 3",
      "1; 0 0",
      "1 x; 1 2",
      "",
      "2 1; 1 4 5 0  # a zero",
      "1; 1 4 12 16 20\r",
      "1 2 3; 1 2",
  };
  std::string text;
  for (int round = 0; round < 40; ++round) {
    for (const std::string& line : lines) text += line + "\n";
  }
  return text;
}

TEST(CliThreads, BatchesGiveTheOneThreadOutput) {
  const std::string batch = MixedBatch();
  const std::vector<std::vector<std::string>> commands{
      {"locus", "--batch", "-"},
      {"locus", "--batch", "-", "--json"},
      {"locus", "--batch", "-", "--min", "-20", "--max", "0"},
      {"locus", "--batch", "-", "--min", "-3", "--max", "-0.5", "--json"},
      {"stability", "--batch", "-", "--json"},
      {"stability", "--batch", "-", "--table", "stable", "--min", "-5"},
      {"poles", "--batch", "-", "--step", "4"},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0] + " " + command.back());
    const BothRuns runs = RunBoth(command, batch);
    ExpectSame(runs);
    EXPECT_NE(runs.parallel.status, 0);  // the refused lines give their status
    // The 13th round's refusals by the reader and by the input checks, in their places.
    EXPECT_NE(runs.parallel.err.find("loop 161: vireo-cli: needs the numerator"),
              std::string::npos);
    EXPECT_NE(runs.parallel.err.find("loop 165: ERROR 2001"), std::string::npos);
  }
}

// Order 20 at Ultra Fine up to the largest gain whose sweep the store holds: 2,501 steps,
// 50,020 roots, the locus with a zero polynomial of order 4.
std::vector<std::string> LocusAtTheLimit() {
  const std::string denominator =
      "1 33 860.2 14810.4 214070.2608 2431705.637 23828060.36 193268927 1368093745 "
      "8153986855 4.252158016e+10 1.865651757e+11 7.131390735e+11 2.256398669e+12 "
      "6.154714291e+12 1.336350733e+13 2.461855755e+13 3.299393335e+13 3.706849864e+13 "
      "2.31415253e+13 1.316818944e+13";
  // Halfway between the gains of the last two steps counted below the limit.
  double previous = 0.0;
  double gain = 0.0;
  for (int step = 0; step < 50000 / 20 - 1; ++step) {
    previous = gain;
    gain = (gain + 0.001) * 1.002;
  }
  return {"locus",
          "1 4 12 16 20",
          denominator,
          "--density",
          "ultra-fine",
          "--max",
          std::to_string((previous + gain) / 2)};
}

TEST(CliThreads, LocusAtTheLimitGivesTheOneThreadOutput) {
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "JSON" : "tab-separated");
    std::vector<std::string> arguments = LocusAtTheLimit();
    if (json) arguments.emplace_back("--json");
    const BothRuns runs = RunBoth(arguments);
    ExpectSame(runs);
    EXPECT_EQ(runs.parallel.status, 0);
    // Every root a row: the header (or the JSON's opening and closing lines) and 4 zeros, 20
    // poles and 50,020 closed-loop poles.
    const auto lines = capture::Lines(runs.parallel.out).size();
    EXPECT_EQ(lines, json ? 50044u + 4u : 50045u);
  }
}

}  // namespace
}  // namespace vireo::cli
