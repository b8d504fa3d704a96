// vireo-cli run in process: its tables, its errors and exit statuses, its files.

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/sweep_from_text.h"

namespace vireo::cli {
namespace {

struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
};

CliRun Cli(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  CliRun run;
  run.status = RunCli(arguments, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

struct BadInputCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string caption;
};

class BadInput : public testing::TestWithParam<BadInputCase> {};

// Every check of the window's input gives its code and text on standard error, exit status
// 2 and nothing on standard output.
TEST_P(BadInput, GivesTheWindowsErrorAndStatusTwo) {
  const CliRun run = Cli(GetParam().arguments);
  EXPECT_EQ(run.status, ExitBadInput);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind(GetParam().caption + ": ", 0), 0u) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    WindowChecks, BadInput,
    testing::Values(
        BadInputCase{"EmptyNumerator", {"locus", "", "1 2"}, "ERROR 2001"},
        BadInputCase{"EmptyDenominator", {"locus", "1", ""}, "ERROR 2002"},
        BadInputCase{"ConstantDenominator", {"locus", "1", "7"}, "ERROR 2003"},
        BadInputCase{"OppositeSigns", {"stability", "-1 2", "1 3"}, "ERROR 2004"},
        BadInputCase{"ZeroLeading", {"locus", "0 1", "1 2"}, "ERROR 2005"},
        BadInputCase{"NumeratorLonger", {"locus", "1 2 3", "1 2"}, "ERROR 3001"},
        BadInputCase{
            "RangeReversed", {"locus", "1", "1 2", "--min", "5", "--max", "1"}, "ERROR 3004"},
        BadInputCase{"RangeCrossesZero", {"stability", "1", "1 2", "--min", "-5"}, "ERROR 3005"},
        BadInputCase{
            "TooManyRoots",
            {"locus", "1", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "--density", "ultra-fine"},
            "ERROR 3006"},
        BadInputCase{
            "ClosedLoopOverflows", {"locus", "1 2", "1 3 0", "--max", "1e308"}, "ERROR 3007"}),
    [](const testing::TestParamInfo<BadInputCase>& info) { return info.param.name; });

TEST(Usage, ErrorsAndHelp) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{},
                                             {"plot", "1", "1 2"},
                                             {"locus", "1"},
                                             {"locus", "1", "1 2", "--density", "dense"},
                                             {"locus", "1", "1 2", "--size", "100x100"},
                                             {"stability", "1", "1 2", "--png", "x.png"},
                                             {"locus", "1", "1 2", "--frobnicate"}}) {
    const CliRun run = Cli(arguments);
    EXPECT_EQ(run.status, ExitBadInput);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("vireo-cli --help"), std::string::npos) << run.err;
  }
  for (const char* command : {"locus", "step", "freq", "bode", "stability"}) {
    const CliRun run = Cli({command, "--help"});
    EXPECT_EQ(run.status, ExitSuccess);
    EXPECT_EQ(run.out.rfind(std::string("Usage: vireo-cli ") + command, 0), 0u);
  }
  EXPECT_EQ(Cli({"--help"}).out.rfind("Usage: vireo-cli COMMAND", 0), 0u);
}

// The rows are the window's sweep: the zeros and poles of the monic form, then every
// stored root with its step and gain, each number reading back exactly.
TEST(Locus, RowsAreTheStoreOfTheWindowsSweep) {
  const CliRun run = Cli({"locus", "2 40", "1 0.1 5", "--density", "coarse"});
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  LocusStore store;
  const auto sweep =
      test_support::SweepFromText("2 40", "1 0.1 5", "0", "100", PlotDensity::Coarse, store);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 1u + 2u + static_cast<std::size_t>(store.rootCount));
  EXPECT_EQ(lines[0], "kind\tstep\tgain\treal\timag");
  EXPECT_EQ(lines[1], "zero\t\t\t-20\t0");
  for (int i = 0; i < store.rootCount; ++i) {
    const std::vector<std::string> f = Fields(lines[4 + i]);
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0], "locus");
    EXPECT_EQ(std::stoi(f[1]), i / 2);
    EXPECT_EQ(std::strtod(f[2].c_str(), nullptr), store.gains[i]);
    EXPECT_EQ(std::strtod(f[3].c_str(), nullptr), store.roots[i].re);
    EXPECT_EQ(std::strtod(f[4].c_str(), nullptr), store.roots[i].im);
  }
  EXPECT_EQ(sweep.result.lastStep, store.rootCount / 2 - 1);
}

TEST(Locus, NumbersKeepTheirPointUnderACommaLocale) {
  const CliRun inC = Cli({"stability", "1", "1 3 2 0", "--json"});
  ASSERT_NE(setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/install-deps makes de_DE";
  char probe[8];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  const CliRun inGerman = Cli({"stability", "1", "1 3 2 0", "--json"});
  setlocale(LC_ALL, "C");
  EXPECT_STREQ(probe, "0,5");
  EXPECT_EQ(inGerman.out, inC.out);
  EXPECT_NE(inC.out.find("5.99999999"), std::string::npos) << inC.out;
}

TEST(Stability, TablesOfCrossingsIntervalsAndBranchPoints) {
  const CliRun run = Cli({"stability", "1", "1 3 2 0"});
  ASSERT_EQ(run.status, ExitSuccess);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 12u) << run.out;
  EXPECT_EQ(lines[0], "# crossings");
  EXPECT_EQ(lines[1], "gain\tfrequency_rad_s\tfrequency_hz");
  EXPECT_EQ(lines[2], "0\t0\t0");  // the pole at the origin at gain 0
  EXPECT_NEAR(std::strtod(Fields(lines[3])[0].c_str(), nullptr), 6.0, 1e-14);
  EXPECT_EQ(lines[5], "# stable");
  EXPECT_EQ(Fields(lines[7])[0], "0");
  EXPECT_EQ(lines[9], "# branch_points");
  EXPECT_EQ(lines[10], "kind\tpoint\tgain");
  EXPECT_EQ(Fields(lines[11])[0], "breakaway");

  const CliRun json = Cli({"stability", "1", "1 3 2 0", "--json"});
  EXPECT_EQ(json.out.rfind("{\n \"crossings\": [\n  {\"gain\": 0, \"frequency_rad_s\": 0", 0), 0u)
      << json.out;
  EXPECT_NE(json.out.find("\"kind\": \"breakaway\""), std::string::npos);
}

// The settling times of 1/(s² + 0.1s + 101) and 0.3(s + 20)/(s² + 0.4s + 11), from their
// closed forms, come long after the 2,001 samples; ζ = 5e-8 would settle after 8e6 s.
TEST(StepMetrics, SettlingAfterTheSamplesIsMeasuredOrItsAbsenceSaid) {
  struct Case {
    std::vector<std::string> arguments;
    double settling;
  };
  for (const Case& c : {Case{{"step", "1", "1 0.1 100", "--gain", "1", "--metrics"}, 78.1604},
                        Case{{"step", "1 20", "1 0.1 5", "--gain", "0.3", "--metrics"}, 19.0810}}) {
    const CliRun run = Cli(c.arguments);
    ASSERT_EQ(run.status, ExitSuccess) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(Fields(lines[0])[7], "settling_time_s");
    EXPECT_NEAR(std::strtod(Fields(lines[1])[7].c_str(), nullptr), c.settling, 1e-4);
    EXPECT_EQ(run.err, "");
  }

  const CliRun slow = Cli({"step", "1", "1 0.000001 100", "--gain", "1", "--metrics"});
  ASSERT_EQ(slow.status, ExitSuccess);
  EXPECT_EQ(Fields(Lines(slow.out)[1])[7], "");
  EXPECT_EQ(slow.err.rfind("vireo-cli: warning: the response has not settled within the first ", 0),
            0u)
      << slow.err;
}

}  // namespace
}  // namespace vireo::cli
