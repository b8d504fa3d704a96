// vireo-cli run in process: its tables, its errors and exit statuses, its files.

#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cli/cli_capture.h"
#include "cli/cli_run.h"
#include "support/polynomials.h"
#include "support/sweep_from_text.h"

namespace vireo::cli {
namespace {

using capture::Cli;
using capture::CliReading;
using capture::CliRun;
using capture::Column;
using capture::Fields;
using capture::Lines;

struct BadInputCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string caption;
};

void PrintTo(const BadInputCase& c, std::ostream* os) {
  *os << c.name;
}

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
        BadInputCase{"RangeCrossesZero", {"locus", "1", "1 2", "--min", "-5"}, "ERROR 3005"},
        BadInputCase{
            "TooManyRoots",
            {"locus", "1", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "--density", "ultra-fine"},
            "ERROR 3006"},
        BadInputCase{
            "ClosedLoopOverflows", {"locus", "1 2", "1 3 0", "--max", "1e308"}, "ERROR 3007"},
        // 2^-53 short of the gain -1 one closed-loop pole lies near -9e315, beyond the
        // largest double: no stale rows in its place.
        BadInputCase{
            "PoleBeyondTheDoubles",
            {"locus", "1 0 0 0", "1 1e300 1 1", "--min", "-0.99999999999999989", "--max", "0"},
            "ERROR 3008"},
        BadInputCase{"PoleBeyondTheDoublesAtOneGain",
                     {"step", "1 0 0 0", "1 1e300 1 1", "--gain", "-0.99999999999999989"},
                     "ERROR 3008"},
        BadInputCase{"NumeratorExpressionFault", {"locus", "(s+2", "1 2 3"}, "ERROR 2001"},
        BadInputCase{"DenominatorExpressionFault", {"stability", "1", "s^-1 + 1"}, "ERROR 2002"},
        // N/D at full precision: 1e300 over 1e-10 has no double.
        BadInputCase{"NumeratorOverDenominatorLeadOverflows",
                     {"stability", "1 1e300", "1e-10 1"},
                     "ERROR 2001"}),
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

// Usage errors name what is wrong on the command line, each with its own message.
TEST(Usage, EachMistakeHasItsOwnMessage) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {{"bode", "1", "1 2", "--gain", "inf"}, "--gain needs a finite number, not inf"},
           {{"step", "1", "1 2", "--gain", "nan"}, "--gain needs a finite number, not nan"},
           {{"step", "1", "1 2", "--gain", "-1e999"}, "--gain needs a finite number, not -1e999"},
           {{"bode", "1", "1 2", "--gain", "1e999"}, "--gain needs a finite number, not 1e999"},
           {{"step", "1", "1 2", "--gain", "1x"}, "--gain needs a number"},
           {{"step", "1", "1 2", "--gain", "1e-400"},
            "--gain 1e-400 is nearer 0 than any double other than 0"},
           {{"poles", "1", "1 2", "--gain", "-2.5E-330"},
            "--gain -2.5E-330 is nearer 0 than any double other than 0"},
           // A forgotten value does not take the next option for one.
           {{"locus", "1", "1 2", "--png", "--json"},
            "--png needs a value, and --json is an option (write --png=VALUE for a value that "
            "starts with --)"},
           {{"locus", "1", "1 2", "--min", "--json"},
            "--min needs a value, and --json is an option"},
           {{"step", "1", "1 2", "--tfinal", "-h", "--gain", "1"},
            "--tfinal needs a value, and -h is an option"},
           // The overlays are drawn on a locus picture alone.
           {{"step", "1", "1 2", "--gain", "1", "--grid", "--png", "x.png"},
            "--grid is not an option of step"},
           {{"bode", "1", "1 2", "--gain", "1", "--rules"}, "--rules is not an option of bode"},
           {{"stability", "1", "1 2", "--grid"}, "--grid is not an option of stability"},
           {{"locus", "1", "1 2", "--rules"},
            "--rules is drawn on the picture: it needs --png, --svg or --pdf"},
           // The vector pictures are refused where --png is.
           {{"stability", "1", "1 2", "--svg", "x.svg"}, "--svg is not an option of stability"},
           {{"design", "1", "1 2", "--pdf", "x.pdf"}, "--pdf is not an option of design"},
           {{"locus", "1", "1 2", "--svg", "a.svg", "--svg", "b.svg"}, "--svg is given twice"},
           {{"locus", "--batch", "-", "--pdf", "x.pdf"}, "--pdf draws one loop, not a batch"},
           {{"locus", "1", "1 2", "--pdf="}, "--pdf needs a file name"},
           // The gain limits are read strictly, not as the window reads them.
           {{"locus", "1", "1 2", "--max", "1,5"}, "--max needs a finite number, not 1,5"},
           {{"stability", "1", "1 2", "--max", "inf"}, "--max needs a finite number, not inf"},
           {{"poles", "1", "1 2", "--min", "0x10", "--gain", "1"},
            "--min needs a finite number, not 0x10"},
           {{"step", "1", "1 2", "--min=-1e-400", "--step", "1"},
            "--min needs a finite number, not -1e-400"},
           {{"locus", "1", "1 2", "--max", " 5"}, "--max needs a finite number, not  5"},
           // Given twice, an option is refused, not overruled by its last.
           {{"locus", "1", "1 2", "--max", "5", "--max=10"}, "--max is given twice"},
           {{"step", "1", "1 2", "--gain", "1", "--gain", "2"}, "--gain is given twice"},
           {{"bode", "1", "1 2", "--gain", "1", "--margins", "--table", "margins", "--table",
             "gain_crossovers"},
            "--table is given twice"},
           {{"locus", "1", "1 2", "--table", "locus"}, "--table is not an option of locus"},
           {{"step", "1", "1 2", "--gain", "1", "--metrics", "--table", "metrics"},
            "--table is not an option of step"},
           {{"freq", "1", "1 2", "--gain", "1", "--table", "frequency"},
            "--table is not an option of freq"},
           {{"poles", "1", "1 2", "--gain", "1", "--table", "poles"},
            "--table is not an option of poles"},
           {{"bode", "1", "1 2", "--gain", "1", "--table", "bode"},
            "--table is not an option of bode without --margins"},
           {{"poles", "1", "1 2", "--at", "1e999,0"}, "--at needs a point RE,IM of finite numbers"},
           {{"locus", "1", "1 2", "-x"}, "unknown short option -x"},
           {{"locus", "1", "1 2", "--gain", "1"}, "--gain is not an option of locus"},
           {{"step", "1", "1 2", "--gain", "1", "--margins"}, "--margins is not an option of step"},
           {{"bode", "1", "1 2", "--gain", "1", "--metrics"}, "--metrics is not an option of bode"},
           {{"stability", "1", "1 2", "--density", "fine"},
            "--density is not an option of stability"},
           {{"stability", "1", "1 2", "--table", "margins"},
            "stability has no table margins; its tables are crossings, stable, branch_points"},
           {{"bode", "1", "1 2 3", "--gain", "1", "--margins", "--table", "bode"},
            "bode has no table bode; its tables are margins, phase_crossovers, gain_crossovers"}}) {
    const CliRun run = Cli(c.arguments);
    EXPECT_EQ(run.status, ExitBadInput) << c.message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("vireo-cli: " + c.message, 0), 0u) << run.err;
  }
  // A coefficient line may still start with a minus sign, and so may a number.
  EXPECT_EQ(Cli({"stability", "-1", "-1 -2"}).status, ExitSuccess);
  EXPECT_EQ(Cli({"step", "1", "1 2", "--gain", "-.5"}).status, ExitSuccess);
  // With --as-window the limits keep the window's reading: "1,5" is 1 there.
  const CliRun windowComma = Cli({"locus", "1", "1 2", "--max", "1,5", "--as-window"});
  EXPECT_EQ(windowComma.status, ExitSuccess) << windowComma.err;
  EXPECT_EQ(windowComma.out, Cli({"locus", "1", "1 2", "--max", "1", "--as-window"}).out);
  EXPECT_EQ(Cli({"locus", "1", "1 2", "--max", "+1e1", "--min", "0.5"}).status, ExitSuccess);
  // The smallest doubles, 0 written with an exponent, and a value after = that starts with --.
  EXPECT_EQ(Cli({"step", "1", "1 2", "--gain", "4.9e-324"}).status, ExitSuccess);
  EXPECT_EQ(Cli({"step", "1", "1 2", "--gain", "0e-400"}).status, ExitSuccess);
  EXPECT_EQ(Cli({"step", "1", "1 2", "--gain", "2.2250738585072014e-308"}).status, ExitSuccess);

  const CliRun version = Cli({"--version"});
  EXPECT_EQ(version.status, ExitSuccess);
  EXPECT_EQ(version.out, "vireo-cli " VIREO_VERSION "\n");
  EXPECT_EQ(Cli({"-V"}).out, version.out);
}

// At gain 0 there is no frequency response to give, closed-loop or open-loop (its magnitude
// in dB would be -inf): said so, at --gain 0 as at the step of gain 0, not a division fault.
TEST(Usage, GainZeroHasNoFrequencyResponse) {
  for (const auto& [arguments, response] :
       std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"freq", "1 20", "1 0.1 5", "--gain", "0"}, "closed-loop"},
           {{"freq", "1", "1 3 2", "--gain", "-0", "--as-window"}, "closed-loop"},
           {{"bode", "1 20", "1 0.1 5", "--gain", "0"}, "open-loop"},
           {{"bode", "1", "1 3 2 0", "--step", "0", "--margins", "--json"}, "open-loop"}}) {
    const CliRun run = Cli(arguments);
    EXPECT_EQ(run.status, ExitBadInput) << arguments[0];
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vireo-cli: at gain 0 the " + response +
                           " response is 0 at every frequency and has no magnitude in dB or "
                           "phase; give a gain other than 0\n");
  }
}

// A coefficient line longer than the reader examines is refused with its length and the
// limit (an order-20 line as numpy.savetxt writes it: 21 numbers of 24 characters, 524 in
// all), the window's code kept; a line of exactly 499 characters is read.
TEST(Usage, TooLongACoefficientLineSaysHowLongItMayBe) {
  std::string savetxt;
  for (int k = 0; k < 21; ++k)
    savetxt += (k == 0 ? "" : " ") + std::string("1.000000000000000000e+00");
  ASSERT_EQ(savetxt.size(), 524u);
  const std::string limit = "a coefficient line may have at most 499";
  for (const auto& [arguments, message] :
       std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"poles", savetxt, savetxt + " 1", "--gain", "1"},
            "ERROR 2001: Invalid Numerator Coefficients: the line is 524 characters long, and "
            "a coefficient line may have at most 499\n"},
           {{"stability", "1", savetxt},
            "ERROR 2002: Invalid Denominator Coefficients: the line "
            "is 524 characters long, and " +
                limit + "\n"},
           {{"locus", "1", "1 2" + std::string(497, ' ')},
            "ERROR 2002: Invalid Denominator Coefficients: the line is 500 characters long, and " +
                limit + "\n"},
           // The denominator's length is not the reason the numerator is refused.
           {{"locus", " ", savetxt}, "ERROR 2001: Invalid Numerator Coefficients\n"},
           {{"locus", "x", savetxt},
            "ERROR 2001: Invalid Numerator Coefficients: the character \"x\" at character 1 is "
            "not part of a number (--as-window reads the line as the window does)\n"}}) {
    const CliRun run = Cli(arguments);
    EXPECT_EQ(run.status, ExitBadInput);
    EXPECT_EQ(run.err, message);
  }
  EXPECT_EQ(Cli({"locus", "1", "1 2" + std::string(496, ' ')}).status, ExitSuccess);
}

// A coefficient line a script cannot have meant is refused rather than read as the window
// reads it: its line's code, the text and its character on standard error, status 2 and
// nothing on standard output. With --as-window the same lines give the window's reading,
// written here by hand from its grammar (the dropped characters gone, a lone sign 0).
TEST(Usage, LinesAScriptCannotHaveMeantAreRefused) {
  struct Case {
    std::string numerator, denominator, message, windowNumerator, windowDenominator;
  };
  const std::string numerator = "ERROR 2001: Invalid Numerator Coefficients: ";
  const std::string denominator = "ERROR 2002: Invalid Denominator Coefficients: ";
  for (const Case& c : std::vector<Case>{
           {"1,5 2", "1 3 2",
            numerator + "the character \",\" at character 2 is not part of a number", "15 2",
            "1 3 2"},
           {"1", "1 nan 2",
            denominator + "the characters \"nan\" at character 3 are not part of a number", "1",
            "1 2"},
           {"1 inf", "1 3 2",
            numerator + "the characters \"inf\" at character 3 are not part of a number", "1",
            "1 3 2"},
           {"1", "1 -inf",
            denominator + "the characters \"inf\" at character 4 are not part of a number", "1",
            "1 0"},
           {"1x2", "1 3 2",
            numerator + "the character \"x\" at character 2 is not part of a number", "12",
            "1 3 2"},
           {"1", "1 2 abc",
            denominator + "the characters \"abc\" at character 5 are not part of a number", "1",
            "1 2"},
           {"1\t2", "1 3 2",
            numerator + "the tab at character 2 joins the numbers on either side into one; a blank "
                        "separates numbers",
            "12", "1 3 2"},
           {"1", "1 1.5.3", denominator + "the text \"1.5.3\" at character 3 is not a number", "1",
            "1 1.5"}}) {
    const CliRun run = Cli({"poles", c.numerator, c.denominator, "--gain", "2"});
    EXPECT_EQ(run.status, ExitBadInput) << c.message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message + " (--as-window reads the line as the window does)\n");
    const CliRun window = Cli({"poles", c.numerator, c.denominator, "--gain", "2", "--as-window"});
    ASSERT_EQ(window.status, ExitSuccess) << window.err;
    EXPECT_NE(window.out, "");
    EXPECT_EQ(
        window.out,
        Cli({"poles", c.windowNumerator, c.windowDenominator, "--gain", "2", "--as-window"}).out)
        << c.message;
  }
}

// Exponents, tabs beside blanks, typographic minus signs and lines in s are read as written.
TEST(Usage, LinesAsWrittenAreRead) {
  struct Case {
    std::string numerator, denominator, plainNumerator, plainDenominator;
  };
  for (const Case& c : std::vector<Case>{{"1e5", "1E-3 1", "100000", "0.001 1"},
                                         {"\t1\t", "1\t 3 2\t", "1", "1 3 2"},
                                         {"2s+1", "s^2 + 3s + 2", "2 1", "1 3 2"},
                                         {"1",
                                          "1 \xE2\x88\x92"
                                          "3 2",
                                          "1", "1 -3 2"}}) {
    const CliRun run = Cli({"poles", c.numerator, c.denominator, "--gain", "2"});
    ASSERT_EQ(run.status, ExitSuccess) << run.err;
    EXPECT_EQ(run.out, Cli({"poles", c.plainNumerator, c.plainDenominator, "--gain", "2"}).out);
  }
}

// A message of the window that sends the user to its scrollbar speaks of the command line.
TEST(Usage, MessagesSpeakOfTheCommandLine) {
  // (s + 3)/(s + 2) at gain -1: D + K·N = 1 has lost its leading term, a pole at infinity.
  // (Gain 0, where s³ has every pole at the origin, is refused before.)
  const CliRun run = Cli({"freq", "1 3", "1 2", "--gain", "-1"});
  EXPECT_EQ(run.status, ExitBadInput);
  EXPECT_NE(run.err.find("ERROR 9505"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("scrollbar"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--gain K or --step N"), std::string::npos) << run.err;
}

// Each of the tables of stability and of bode --margins can be had alone, as one plain
// tab-separated table that any reader loads.
TEST(Tables, EachTableAlone) {
  const CliRun all = Cli({"stability", "1", "1 3 2 0"});
  for (const char* name : {"crossings", "stable", "branch_points"}) {
    const CliRun one = Cli({"stability", "1", "1 3 2 0", "--table", name});
    ASSERT_EQ(one.status, ExitSuccess) << one.err;
    EXPECT_EQ(one.out.find('#'), std::string::npos) << one.out;
    const std::string section = "# " + std::string(name) + "\n";
    const auto at = all.out.find(section);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(all.out.substr(at + section.size(), one.out.size()), one.out) << name;
  }
  const CliRun crossovers =
      Cli({"bode", "0.2", "1 0.02 1 0", "--gain", "1", "--margins", "--table", "gain_crossovers"});
  ASSERT_EQ(crossovers.status, ExitSuccess) << crossovers.err;
  EXPECT_EQ(Lines(crossovers.out).size(), 4u) << crossovers.out;  // three gain crossovers
}

// Whole numbers are written one way in TSV and JSON: without a point, with an exponent
// once they are large.
TEST(Tables, WholeNumbersInOneForm) {
  std::vector<std::string> margins{"bode", "0.2",       "1 0.02 1 0", "--gain",
                                   "1",    "--margins", "--table",    "phase_crossovers"};
  // L(j) = 0.2/(-0.02) = -10: a gain margin of exactly -20 dB at 1 rad/s.
  const CliRun tsv = Cli(margins);
  ASSERT_EQ(tsv.status, ExitSuccess) << tsv.err;
  EXPECT_NE(Lines(tsv.out).at(1).find("\t1\t-20\tyes"), std::string::npos) << tsv.out;
  margins.push_back("--json");
  EXPECT_NE(Cli(margins).out.find("\"frequency_rad_s\": 1, \"gain_margin_db\": -20,"),
            std::string::npos);

  // s + 1 + K: stable over the whole range up to 1e22.
  const std::vector<std::string> wide{"stability", "1",       "1 1",   "--max",
                                      "1e22",      "--table", "stable"};
  EXPECT_EQ(Cli(wide).out, "from_gain\tto_gain\n0\t1e+22\n");
  std::vector<std::string> wideJson = wide;
  wideJson.push_back("--json");
  EXPECT_EQ(Cli(wideJson).out,
            "{\n \"stable\": [\n  {\"from_gain\": 0, \"to_gain\": 1e+22}\n ]\n}\n");
}

// With --as-window the rows are the window's sweep: the zeros and poles of the monic form,
// then every stored root with its step and gain, each number reading back exactly.
TEST(Locus, RowsAsWindowAreTheStoreOfTheWindowsSweep) {
  const CliRun run = Cli({"locus", "2 40", "1 0.1 5", "--density", "coarse", "--as-window"});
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
  EXPECT_NE(inC.out.find("1.4142135623730951"), std::string::npos) << inC.out;
}

// The coefficient lines are read by the window's rules, pasted text included: a line break
// separates numbers, a typographic minus sign is a minus sign.
TEST(Poles, PastedLinesReadAsTheWindowReadsThem) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"1 3\n2", {"-1", "-2"}},  // s² + 3s + 2, not s + 32
      {"1 \xE2\x88\x92"
       "3 2",
       {"1", "2"}},  // s² − 3s + 2 with U+2212
      {"1 \xE2\x80\x93"
       "3 2",
       {"1", "2"}},  // with the en dash
  };
  for (const auto& [denominator, reals] : cases) {
    const CliRun run = Cli({"poles", "1", denominator, "--gain", "0"});
    ASSERT_EQ(run.status, ExitSuccess) << denominator << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    std::vector<std::string> listed{Fields(lines[1])[1], Fields(lines[2])[1]};
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected = reals;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected) << denominator;
  }
}

// A loop written in s reads as its expansion, s(s+1)(s+5)(s+10) = s^4 + 16s^3 + 65s^2 + 50s:
// every table is the same.
TEST(Locus, FactoredLinesGiveTheTablesOfTheirExpansion) {
  for (const std::string command : {"locus", "stability"}) {
    const CliRun factored = Cli({command, "(s+2)", "s(s+1)(s+5)(s+10)"});
    const CliRun expanded = Cli({command, "1 2", "1 16 65 50 0"});
    ASSERT_EQ(factored.status, ExitSuccess) << factored.err;
    ASSERT_EQ(expanded.status, ExitSuccess) << expanded.err;
    EXPECT_FALSE(factored.out.empty());
    EXPECT_EQ(factored.out, expanded.out) << command;
  }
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
    EXPECT_EQ(Fields(lines[0])[9], "settling_time_s");
    EXPECT_NEAR(std::strtod(Fields(lines[1])[9].c_str(), nullptr), c.settling, 1e-4);
    EXPECT_EQ(run.err, "");
  }

  const CliRun slow = Cli({"step", "1", "1 0.000001 100", "--gain", "1", "--metrics"});
  ASSERT_EQ(slow.status, ExitSuccess);
  EXPECT_EQ(Fields(Lines(slow.out)[1])[9], "");
  EXPECT_EQ(slow.err.rfind("vireo-cli: warning: the response has not settled within the first ", 0),
            0u)
      << slow.err;
}

using Roots = std::vector<std::complex<double>>;

// A coefficient line with every digit of the doubles given, shortest form.
std::string LineOf(const std::vector<double>& coefficients, double lead = 1.0) {
  std::string line;
  for (double c : coefficients) {
    char word[32];
    const auto end = std::to_chars(word, word + sizeof word, lead * c).ptr;
    line.append(word, end) += ' ';
  }
  return line;
}

Roots Sorted(Roots roots) {
  std::sort(roots.begin(), roots.end(), [](auto a, auto b) {
    return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
  });
  return roots;
}

// The roots of the rows of one kind (zero, pole) of a locus table, in (re, im) order.
Roots RootsOfKind(const std::string& out, const std::string& kind) {
  Roots roots;
  for (const std::string& line : Lines(out)) {
    const std::vector<std::string> f = Fields(line);
    if (f[0] != kind) continue;
    roots.emplace_back(std::strtod(f[3].c_str(), nullptr), std::strtod(f[4].c_str(), nullptr));
  }
  return Sorted(roots);
}

struct KnownRootsCase {
  std::string name;
  Roots zeros;
  Roots poles;
  double numeratorLead;
  double denominatorLead;
  double tolerance;  // relative to the root's size, within the conditioning of the roots
  std::string typedDenominator = {};  // as a user types it, instead of every digit
};

void PrintTo(const KnownRootsCase& c, std::ostream* os) {
  *os << c.name;
}

void ExpectTheFactorsRoots(const CliRun& run, const KnownRootsCase& c) {
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  for (const auto& [kind, expected] :
       {std::pair{"zero", Sorted(c.zeros)}, {"pole", Sorted(c.poles)}}) {
    const Roots found = RootsOfKind(run.out, kind);
    ASSERT_EQ(found.size(), expected.size()) << kind;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_LE(std::abs(found[i] - expected[i]), c.tolerance * std::abs(expected[i]))
          << kind << " " << i << ": " << found[i] << " for " << expected[i];
    }
  }
}

class FullPrecision : public testing::TestWithParam<KnownRootsCase> {};

// The coefficients of products of known factors, typed with every digit, give back those
// factors' roots, with --as-window too (the window's working copies): nothing is cut to
// seven significant digits, which would move these roots by 1e-3 to 0.2.
TEST_P(FullPrecision, ZerosAndPolesAreTheTypedFactors) {
  const KnownRootsCase& c = GetParam();
  const std::string numerator = LineOf(test_support::FromRoots(c.zeros), c.numeratorLead);
  const std::string denominator = c.typedDenominator.empty()
                                      ? LineOf(test_support::FromRoots(c.poles), c.denominatorLead)
                                      : c.typedDenominator;
  for (const bool asWindow : {false, true}) {
    SCOPED_TRACE(asWindow ? "--as-window" : "as typed");
    std::vector<std::string> arguments{"locus", numerator, denominator, "--max", "1"};
    if (asWindow) arguments.push_back("--as-window");
    ExpectTheFactorsRoots(Cli(arguments), c);
  }
}

Roots Halves(int last) {
  Roots roots;
  for (int k = 1; k <= last; ++k) roots.emplace_back(-0.5 * k, 0.0);
  return roots;
}

INSTANTIATE_TEST_SUITE_P(
    TypedFactors, FullPrecision,
    testing::Values(
        // Three poles a thousandth apart; seven digits make them -1.003 ± 0.0014j and -1.
        KnownRootsCase{"PolesAThousandthApart",
                       {},
                       {-1.001, -1.002, -1.003},
                       1.0,
                       1.0,
                       1e-8,
                       "1 3.006 3.012011 1.006011006"},
        // (s + 0.5)(s + 1)…(s + 5): every coefficient a binary fraction, typed exactly.
        KnownRootsCase{"TenPolesHalfApart", {}, Halves(10), 1.0, 1.0, 1e-9},
        KnownRootsCase{"ZerosAThousandthApartOverThreeLeads",
                       {-1.001, -1.002, -1.003},
                       {{-1.0, 2.0}, {-1.0, -2.0}, -4.0, -7.0},
                       7.0,
                       3.0,
                       1e-8}),
    [](const testing::TestParamInfo<KnownRootsCase>& info) { return info.param.name; });

struct GainCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string column;
  std::vector<double> expected;  // the column's first values
  double tolerance;              // absolute
};

void PrintTo(const GainCase& c, std::ostream* os) {
  *os << c.name;
}

class GainsAsTyped : public testing::TestWithParam<GainCase> {};

// Every gain multiplies N/D as typed: 10/(s(s + 1)(s + 2)) turns unstable at K = 0.6, where
// |L(j√2)| = 10·K/6 = 1 (the window's monic gains would say K = 6).
TEST_P(GainsAsTyped, ValuesOfTheFunctionAsTyped) {
  const GainCase& c = GetParam();
  const CliRun run = Cli(c.arguments);
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  const std::vector<double> values = Column(run.out, c.column);
  ASSERT_GE(values.size(), c.expected.size()) << run.out;
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    EXPECT_NEAR(values[i], c.expected[i], c.tolerance) << c.column << " " << i << "\n" << run.out;
  }
}

const double Sqrt2 = std::numbers::sqrt2;
const double TwoPi = 2 * std::numbers::pi;

INSTANTIATE_TEST_SUITE_P(
    ClosedForms, GainsAsTyped,
    testing::Values(
        GainCase{
            "StabilityCrossingGains", {"stability", "10", "1 3 2 0"}, "gain", {0.0, 0.6}, 1e-13},
        GainCase{"StabilityCrossingFrequency",
                 {"stability", "10", "1 3 2 0"},
                 "frequency_rad_s",
                 {0.0, Sqrt2},
                 1e-12},
        GainCase{"StableInterval", {"stability", "10", "1 3 2 0"}, "to_gain", {0.6}, 1e-13},
        // 20·log10(6 / (10·K)) at ω = √2.
        GainCase{"GainMarginAtOne",
                 {"bode", "10", "1 3 2 0", "--gain", "1", "--margins"},
                 "gain_margin_db",
                 {20 * std::log10(0.6)},
                 1e-10},
        GainCase{"GainMarginFrequency",
                 {"bode", "10", "1 3 2 0", "--gain", "1", "--margins"},
                 "gain_margin_frequency_hz",
                 {Sqrt2 / TwoPi},
                 1e-12},
        GainCase{"GainMarginAngularFrequency",
                 {"bode", "10", "1 3 2 0", "--gain", "1", "--margins"},
                 "gain_margin_frequency_rad_s",
                 {Sqrt2},
                 1e-12},
        // Step 0 of the sweep is the minimum gain as typed, where the loop is marginal.
        GainCase{"StepZeroIsTheTypedMinimum",
                 {"bode", "10", "1 3 2 0", "--step", "0", "--min", "0.6", "--margins"},
                 "gain_margin_db",
                 {0.0},
                 1e-10},
        // 2/(s + 1) closed at K = 1: 2/(s + 3), final value 2/3, 10-90 % in ln(9)/3.
        GainCase{"StepFinalValue",
                 {"step", "2", "1 1", "--gain", "1", "--metrics"},
                 "final_value",
                 {2.0 / 3.0},
                 1e-14},
        GainCase{"StepRiseTime",
                 {"step", "2", "1 1", "--gain", "1", "--metrics"},
                 "rise_time_s",
                 {std::log(9.0) / 3.0},
                 1e-9}),
    [](const testing::TestParamInfo<GainCase>& info) { return info.param.name; });

// Every frequency is given in Hz and in rad/s, side by side: ω = 2π·f in each row of the
// frequency tables, the margins and the stability crossings.
TEST(Units, EveryFrequencyInHertzAndRadiansPerSecond) {
  struct Case {
    std::vector<std::string> arguments;
    std::string hertz;
    std::string radians;
  };
  const std::vector<std::string> loop{"10", "1 3 2 0", "--gain", "0.3"};
  const auto with = [&loop](std::string command, std::vector<std::string> more) {
    std::vector<std::string> arguments{std::move(command)};
    arguments.insert(arguments.end(), loop.begin(), loop.end());
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  };
  for (const Case& c : std::vector<Case>{
           {with("bode", {}), "frequency_hz", "frequency_rad_s"},
           {with("freq", {}), "frequency_hz", "frequency_rad_s"},
           {with("bode", {"--margins"}), "gain_margin_frequency_hz", "gain_margin_frequency_rad_s"},
           {with("bode", {"--margins"}), "phase_margin_frequency_hz",
            "phase_margin_frequency_rad_s"},
           {{"stability", "10", "1 3 2 0"}, "frequency_hz", "frequency_rad_s"}}) {
    const CliRun run = Cli(c.arguments);
    ASSERT_EQ(run.status, ExitSuccess) << run.err;
    const std::vector<double> hertz = Column(run.out, c.hertz);
    const std::vector<double> radians = Column(run.out, c.radians);
    ASSERT_EQ(hertz.size(), radians.size()) << c.radians;
    ASSERT_FALSE(hertz.empty()) << c.radians;
    for (std::size_t i = 0; i < hertz.size(); ++i) {
      EXPECT_NEAR(radians[i], TwoPi * hertz[i], 1e-15 * std::fabs(radians[i])) << c.radians << i;
    }
  }
  // The gain margin of 10·0.3/(s(s + 1)(s + 2)) is at ω = √2 rad/s.
  EXPECT_NEAR(Column(Cli(with("bode", {"--margins"})).out, "gain_margin_frequency_rad_s").at(0),
              Sqrt2, 1e-14);
}

// A gain range through zero is an analysis's to take, not the sweep's: (s + 1)³ + K is
// stable for -1 < K < 8 (Routh: 1 + K > 0 and 9 > 1 + K), crossing at ω = 0 and ω = √3.
TEST(Stability, RangeThroughZeroIsAnalysedButNotSwept) {
  const CliRun run = Cli({"stability", "1", "1 3 3 1", "--min", "-5", "--max", "20"});
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  const std::vector<double> gains = Column(run.out, "gain");
  ASSERT_EQ(gains.size(), 2u) << run.out;
  EXPECT_NEAR(gains[0], -1.0, 1e-14);
  EXPECT_NEAR(gains[1], 8.0, 1e-13);
  EXPECT_NEAR(Column(run.out, "frequency_rad_s").at(1), std::sqrt(3.0), 1e-14);
  const std::vector<double> from = Column(run.out, "from_gain");
  const std::vector<double> to = Column(run.out, "to_gain");
  ASSERT_EQ(from.size(), 1u) << run.out;
  EXPECT_NEAR(from[0], -1.0, 1e-14);
  EXPECT_NEAR(to[0], 8.0, 1e-13);

  const CliRun locus = Cli({"locus", "1", "1 3 3 1", "--min", "-5", "--max", "20"});
  EXPECT_EQ(locus.status, ExitBadInput);
  EXPECT_EQ(locus.err.rfind("ERROR 3005: ", 0), 0u) << locus.err;
}

// The step response of a second-order closed loop with complex poles, in closed form:
// b(s)/a(s) = b0 + (r1·s + r0)/(s² + a1·s + a2), whose step response is
// b0 + r0/a2 + e^(-σt)·(A·cos ωt + B·sin ωt) with A = -r0/a2 and B = (r1 + σ·A)/ω.
struct SecondOrderStep {
  double b0, r0, a2, sigma, omega, A, B;
  SecondOrderStep(std::vector<double> n, std::vector<double> d, double k) {
    n.insert(n.begin(), 3 - n.size(), 0.0);
    const double a0 = d[0] + k * n[0];
    const double a1 = (d[1] + k * n[1]) / a0;
    a2 = (d[2] + k * n[2]) / a0;
    const double b1 = k * n[1] / a0;
    b0 = k * n[0] / a0;
    r0 = k * n[2] / a0 - b0 * a2;
    const double r1 = b1 - b0 * a1;
    sigma = a1 / 2;
    omega = std::sqrt(a2 - sigma * sigma);
    A = -r0 / a2;
    B = (r1 + sigma * A) / omega;
  }
  double operator()(double t) const {
    return b0 + r0 / a2 +
           std::exp(-sigma * t) * (A * std::cos(omega * t) + B * std::sin(omega * t));
  }
};

struct MetricsCase {
  std::string name;
  std::vector<std::string> arguments;
  std::vector<double> numerator;
  std::vector<double> denominator;
  double gain;
  double band;  // the settling band, a fraction of the change
};

void PrintTo(const MetricsCase& c, std::ostream* os) {
  *os << c.name;
}

class StepMetricsByConvention : public testing::TestWithParam<MetricsCase> {};

// Every figure measured from y(0) against a dense walk (1e-5 s apart) of the closed form.
TEST_P(StepMetricsByConvention, MatchADenseWalkOfTheClosedForm) {
  const MetricsCase& c = GetParam();
  const CliRun run = Cli(c.arguments);
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  const auto value = [&run](const char* column) { return Column(run.out, column).at(0); };

  const SecondOrderStep y(c.numerator, c.denominator, c.gain);
  const double initial = y(0.0);
  const double final = y.b0 + y.r0 / y.a2;
  const double change = final - initial;
  const double sign = change < 0 ? -1.0 : 1.0;
  const double dt = 1e-5;
  const double end = 40.0 / y.sigma;
  double peak = -INFINITY, lowest = INFINITY, t10 = NAN, t90 = NAN, settling = 0.0;
  double risenLow = INFINITY;
  for (double t = 0.0; t <= end; t += dt) {
    const double v = sign * y(t);
    peak = std::max(peak, v);
    lowest = std::min(lowest, v);
    if (std::isnan(t10) && sign * (y(t) - initial - 0.1 * change) >= 0) t10 = t;
    if (std::isnan(t90) && sign * (y(t) - initial - 0.9 * change) >= 0) t90 = t;
    if (!std::isnan(t90)) risenLow = std::min(risenLow, v);
    if (std::fabs(y(t) - final) > c.band * std::fabs(change)) settling = t;
  }
  EXPECT_NEAR(value("initial_value"), initial, 1e-14);
  EXPECT_NEAR(value("final_value"), final, 1e-14);
  EXPECT_NEAR(value("peak"), sign * peak, 1e-9);
  EXPECT_NEAR(value("overshoot_percent"),
              std::max(0.0, 100 * (peak - sign * final) / std::fabs(change)), 1e-7);
  EXPECT_NEAR(value("undershoot_percent"),
              std::max(0.0, 100 * (sign * initial - lowest) / std::fabs(change)), 1e-7);
  EXPECT_NEAR(value("rise_time_s"), t90 - t10, 2 * dt);
  EXPECT_NEAR(value("settling_time_s"), settling, 2 * dt);
  EXPECT_NEAR(value("settling_min"), std::min(sign * risenLow, sign * peak), 1e-5);
  EXPECT_NEAR(value("settling_max"), std::max(sign * risenLow, sign * peak), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    ClosedForms, StepMetricsByConvention,
    testing::Values(
        // A direct feedthrough: y(0) = 1/3, overshoot 23.7 % of the change (12.7 % of the
        // final value, measured from 0).
        MetricsCase{"FromTheInitialValue",
                    {"step", "1 2 5", "1 1 1", "--gain", "0.5", "--metrics"},
                    {1, 2, 5},
                    {1, 1, 1},
                    0.5,
                    0.02},
        // -(s - 1)/(s² + s + 3): the zero in the right half-plane starts the response the
        // wrong way.
        MetricsCase{"Undershoot",
                    {"step", "1 -1", "1 2 2", "--gain", "-1", "--metrics"},
                    {1, -1},
                    {1, 2, 2},
                    -1.0,
                    0.02},
        MetricsCase{"SettlingBandOfFivePerCent",
                    {"step", "1", "1 0.6 1", "--gain", "1", "--metrics", "--settling", "5"},
                    {1},
                    {1, 0.6, 1},
                    1.0,
                    0.05},
        // The samples' span changes nothing measured on the continuous response.
        MetricsCase{"SamplesOverAnotherSpan",
                    {"step", "1", "1 0.6 1", "--gain", "1", "--metrics", "--tfinal", "3"},
                    {1},
                    {1, 0.6, 1},
                    1.0,
                    0.02}),
    [](const testing::TestParamInfo<MetricsCase>& info) { return info.param.name; });

// --tfinal sets the samples' span: 2,001 samples from 0 to T.
TEST(StepSamples, FinalTimeSetsTheirSpan) {
  const CliRun run = Cli({"step", "1", "1 0.6 1", "--gain", "1", "--tfinal", "7.5"});
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  const std::vector<double> times = Column(run.out, "time_s");
  ASSERT_EQ(times.size(), 2001u);
  EXPECT_EQ(times.front(), 0.0);
  EXPECT_NEAR(times.back(), 7.5, 1e-12);
  const SecondOrderStep y({1}, {1, 0.6, 1}, 1.0);
  const std::vector<double> output = Column(run.out, "output");
  for (std::size_t k = 0; k < times.size(); k += 250) {
    EXPECT_NEAR(output[k], y(times[k]), 1e-9) << times[k];
  }
}

// The roots of one step of a locus table, in (re, im) order, and the step's gain.
std::pair<double, Roots> StepOf(const std::string& out, const std::string& step) {
  double gain = NAN;
  Roots roots;
  for (const std::string& line : Lines(out)) {
    const std::vector<std::string> f = Fields(line);
    if (f[0] != "locus" || f[1] != step) continue;
    gain = std::strtod(f[2].c_str(), nullptr);
    roots.emplace_back(std::strtod(f[3].c_str(), nullptr), std::strtod(f[4].c_str(), nullptr));
  }
  return {gain, Sorted(roots)};
}

void ExpectRoots(const Roots& found, const Roots& expected, double tolerance) {
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_LE(std::abs(found[i] - expected[i]), tolerance) << found[i] << " for " << expected[i];
  }
}

struct PolesCase {
  std::string name;
  std::vector<std::string> arguments;
  std::vector<std::complex<double>> poles;  // factored by hand, in (re, im) order
};

void PrintTo(const PolesCase& c, std::ostream* os) {
  *os << c.name;
}

class PolesAtAGain : public testing::TestWithParam<PolesCase> {};

// Each pole p = σ + jω with ζ = cos of its angle to the negative real axis, ωn = |p| and
// τ = -1/σ, the second-order reading ζ·ωn = -σ and ωn·√(1 - ζ²) = |ω|.
TEST_P(PolesAtAGain, DampingNaturalFrequencyAndTimeConstant) {
  const PolesCase& c = GetParam();
  const CliRun run = Cli(c.arguments);
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  const std::vector<double> re = Column(run.out, "real");
  const std::vector<double> im = Column(run.out, "imag");
  const std::vector<double> zeta = Column(run.out, "damping_ratio");
  const std::vector<double> wn = Column(run.out, "natural_frequency_rad_s");
  const std::vector<double> hz = Column(run.out, "natural_frequency_hz");
  const std::vector<double> tau = Column(run.out, "time_constant_s");
  ASSERT_EQ(re.size(), c.poles.size()) << run.out;
  Roots found;
  for (std::size_t i = 0; i < re.size(); ++i) found.emplace_back(re[i], im[i]);
  ExpectRoots(Sorted(found), c.poles, 1e-12);
  for (std::size_t i = 0; i < re.size(); ++i) {
    EXPECT_NEAR(zeta[i] * wn[i], -re[i], 1e-12) << i;
    EXPECT_NEAR(wn[i] * std::sqrt(std::max(0.0, 1 - zeta[i] * zeta[i])), std::fabs(im[i]), 1e-7)
        << i;
    EXPECT_NEAR(hz[i] * TwoPi, wn[i], 1e-12) << i;
    EXPECT_NEAR(tau[i], -1.0 / re[i], 1e-12) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Factored, PolesAtAGain,
    testing::Values(
        // s² + 2s + 5 = (s + 1 - 2j)(s + 1 + 2j): ζ = 1/√5, ωn = √5, τ = 1.
        PolesCase{"ComplexPair", {"poles", "1", "1 2 0", "--gain", "5"}, {{-1, -2}, {-1, 2}}},
        // s² + 4s + 3 = (s + 1)(s + 3): ζ = 1, τ = 1 and 1/3.
        PolesCase{"RealPoles", {"poles", "1", "1 4 0", "--gain", "3"}, {{-3, 0}, {-1, 0}}},
        // s² - 2s + 5 at gain 0: growing, ζ = -1/√5 and τ = -1.
        PolesCase{"Unstable", {"poles", "1", "1 -2 5", "--gain", "0"}, {{1, -2}, {1, 2}}},
        // Gains as typed: 10/(s² + 3s) at K = 0.2 is s² + 3s + 2 = (s + 1)(s + 2).
        PolesCase{"GainAsTyped", {"poles", "10", "1 3 0", "--gain", "0.2"}, {{-2, 0}, {-1, 0}}},
        // Equal orders at K = -1: s³ + 2s² + 3s + 4 - (s³ + s² + s + 1) = s² + 2s + 3, whose
        // poles are -1 ± j√2; the third has gone to infinity and is not listed.
        PolesCase{"LeadingTermVanishes",
                  {"poles", "1 1 1 1", "1 2 3 4", "--gain", "-1"},
                  {{-1, -std::sqrt(2.0)}, {-1, std::sqrt(2.0)}}},
        // The window's gain multiplies N/2 here: the same loop.
        PolesCase{"LeadingTermVanishesAsWindow",
                  {"poles", "2 2 2 2", "1 2 3 4", "--gain", "-1", "--as-window"},
                  {{-1, -std::sqrt(2.0)}, {-1, std::sqrt(2.0)}}},
        // s² + 3s + 2 - (s² + 3s + 1) = 1: both poles at infinity, none listed.
        PolesCase{"TwoLeadingTermsVanish", {"poles", "1 3 1", "1 3 2", "--gain", "-1"}, {}}),
    [](const testing::TestParamInfo<PolesCase>& info) { return info.param.name; });

// Where a gain takes the leading term of D + K·N away, the poles gone to infinity are said
// on standard error, and every other output is that of the finite poles.
TEST(PoleAtInfinity, IsSaidAndLeftOutOfTheRows) {
  const std::string note =
      " closed-loop pole lies at infinity (the leading coefficient of D + K·N is 0) and is not "
      "listed\n";
  const CliRun poles = Cli({"poles", "1 2 5", "1 3 2", "--gain", "-1", "--json"});
  ASSERT_EQ(poles.status, ExitSuccess) << poles.err;
  EXPECT_EQ(poles.err, "vireo-cli: at the gain -1, 1" + note);
  EXPECT_NE(poles.out.find("\"real\": 3, \"imag\": 0"), std::string::npos) << poles.out;
  EXPECT_EQ(poles.out.find("inf"), std::string::npos) << poles.out;

  const CliRun both = Cli({"poles", "1 3 1", "1 3 2", "--gain", "-1"});
  ASSERT_EQ(both.status, ExitSuccess) << both.err;
  EXPECT_EQ(both.err,
            "vireo-cli: at the gain -1, 2 closed-loop poles lie at infinity (the leading "
            "coefficient of D + K·N is 0) and are not listed\n");

  // (s + 3)/(s + 2) from 0 down to -10: the closed loop (1 + K)s + 2 + 3K has its pole at
  // -(2 + 3K)/(1 + K) at every gain but -1, step 2, where it has none.
  const CliRun locus =
      Cli({"locus", "1 3", "1 2", "--min", "-10", "--max", "0", "--density", "ultra-coarse"});
  ASSERT_EQ(locus.status, ExitSuccess) << locus.err;
  EXPECT_EQ(locus.err, "vireo-cli: at step 2 (gain -1), 1" + note);
  std::vector<std::string> steps;
  for (const std::string& line : Lines(locus.out)) {
    const std::vector<std::string> f = Fields(line);
    if (f[0] != "locus") continue;
    steps.push_back(f[1]);
    const double k = std::strtod(f[2].c_str(), nullptr);
    EXPECT_NEAR(std::strtod(f[3].c_str(), nullptr), -(2 + 3 * k) / (1 + k), 1e-12) << line;
    EXPECT_EQ(f[4], "0") << line;
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"0", "1", "3", "4", "5", "6"}));
}

// At such a gain the closed loop K·N/(D + K·N) is improper: its step response begins with an
// impulse and its magnitude grows without bound, so both are refused for that reason. The
// open-loop Bode plot takes its span from the finite poles.
TEST(PoleAtInfinity, ResponsesRefuseForThatReasonAndBodeUsesTheFinitePoles) {
  const std::vector<std::string> loop = {"1 1 1 1", "1 2 3 4", "--gain", "-1"};
  const auto with = [&loop](const char* command) {
    std::vector<std::string> arguments{command};
    arguments.insert(arguments.end(), loop.begin(), loop.end());
    return Cli(arguments);
  };
  const CliRun freq = with("freq");
  EXPECT_EQ(freq.status, ExitBadInput);
  EXPECT_EQ(freq.out, "");
  EXPECT_EQ(freq.err.rfind("ERROR 9505: ", 0), 0u) << freq.err;
  EXPECT_NE(freq.err.find("a closed-loop pole lies at infinity"), std::string::npos) << freq.err;
  // The same step of a sweep.
  const CliRun freqStep = Cli({"freq", "1 3", "1 2", "--min", "-10", "--max", "0", "--density",
                               "ultra-coarse", "--step", "2"});
  EXPECT_EQ(freqStep.status, ExitBadInput);
  EXPECT_EQ(freqStep.err.rfind("ERROR 9505: ", 0), 0u) << freqStep.err;
  const CliRun step = with("step");
  EXPECT_EQ(step.status, ExitBadInput);
  EXPECT_EQ(step.err, "ERROR 8002: Highest-order denominator coefficient cannot be zero.\n");

  const CliRun bode = with("bode");
  ASSERT_EQ(bode.status, ExitSuccess) << bode.err;
  const std::vector<double> w = Column(bode.out, "frequency_rad_s");
  const std::vector<double> db = Column(bode.out, "magnitude_db");
  ASSERT_EQ(w.size(), 2001u);
  // Ten times the largest finite pole's magnitude √3, three decades lower at the start.
  EXPECT_NEAR(w.back(), 10 * std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(w.front(), 0.01 * std::sqrt(3.0), 1e-15);
  for (std::size_t i = 0; i < w.size(); i += 200) {
    const std::complex<double> s(0.0, w[i]);
    const std::complex<double> g =
        (((s + 1.0) * s + 1.0) * s + 1.0) / (((s + 2.0) * s + 3.0) * s + 4.0);
    EXPECT_NEAR(db[i], 20 * std::log10(std::abs(g)), 1e-9) << w[i];
  }
}

// A closed loop a·s^m has every pole at the origin, m of them: each is listed.
TEST(PolesAtAGain, EveryPoleAtTheOriginIsListed) {
  struct Case {
    std::vector<std::string> arguments;
    std::size_t poles;
  };
  for (const Case& c : {
           // s + 1 - 1 = s
           Case{{"poles", "1", "1 1", "--gain", "-1"}, 1},
           // s³ at K = 0
           Case{{"poles", "1", "1 0 0 0", "--gain", "0"}, 3},
           // the gain -D(0)/N(0) = -1 that puts a pole at the origin
           Case{{"poles", "1", "1 1", "--at", "0,0"}, 1},
           // s² + 2s + K·2s at K = -1 is s²
           Case{{"poles", "2 0", "1 2 0", "--gain", "-1"}, 2},
       }) {
    const CliRun run = Cli(c.arguments);
    ASSERT_EQ(run.status, ExitSuccess) << run.err;
    const std::vector<double> re = Column(run.out, "real");
    const std::vector<double> im = Column(run.out, "imag");
    ASSERT_EQ(re.size(), c.poles) << c.arguments[2] << "\n" << run.out;
    for (std::size_t i = 0; i < re.size(); ++i) {
      EXPECT_EQ(re[i], 0.0) << c.arguments[2];
      EXPECT_EQ(im[i], 0.0) << c.arguments[2];
    }
  }
}

struct PointCase {
  std::string name;
  std::vector<std::string> arguments;
  std::vector<double> gains;                 // worked by hand, in each row's comment
  std::vector<std::complex<double>> points;  // the crossings (--zeta) or every pole (--at)
};

void PrintTo(const PointCase& c, std::ostream* os) {
  *os << c.name;
}

class AnalysisAtAPoint : public testing::TestWithParam<PointCase> {};

TEST_P(AnalysisAtAPoint, GainsAndPointsOfTheClosedForm) {
  const PointCase& c = GetParam();
  const CliRun run = Cli(c.arguments);
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  const std::vector<double> gains = Column(run.out, "gain");
  const std::vector<double> re = Column(run.out, "real");
  const std::vector<double> im = Column(run.out, "imag");
  ASSERT_EQ(gains.size(), c.points.size()) << run.out;
  Roots found;
  for (std::size_t i = 0; i < re.size(); ++i) {
    EXPECT_NEAR(gains[i], c.gains[std::min(i, c.gains.size() - 1)], 1e-12) << i;
    found.emplace_back(re[i], im[i]);
  }
  ExpectRoots(Sorted(found), c.points, 1e-12);
}

const double Sqrt3 = std::sqrt(3.0);

INSTANTIATE_TEST_SUITE_P(
    ClosedForms, AnalysisAtAPoint,
    testing::Values(
        // s² + 2s + K has poles -1 ± j√(K - 1), damping ratio 1/√K: ζ = 0.5 at K = 4.
        PointCase{"DampingHalf", {"poles", "1", "1 2 0", "--zeta", "0.5"}, {4}, {{-1, Sqrt3}}},
        // s³ + 3s² + 2s + K reaches the imaginary axis (ζ = 0) at K = 6, s = j√2.
        PointCase{"DampingZeroIsTheAxisCrossing",
                  {"poles", "1", "1 3 2 0", "--zeta", "0"},
                  {6},
                  {{0, std::sqrt(2.0)}}},
        // A complex-conjugate loop whose ray of ζ = 0.8 (cos of 36.87°) it never meets:
        // s² + 2s + 2 + K has damping ratio 1/√(2 + K) < 0.71 for every K >= 0, and for
        // K < 0 it reaches 0.8 at K = 1/0.64 - 2 = -0.4375, where the poles are
        // -1 ± j·0.75: a crossing of a negative range.
        PointCase{"DampingAtANegativeGain",
                  {"poles", "1", "1 2 2", "--zeta", "0.8", "--min", "-1", "--max", "0"},
                  {-0.4375},
                  {{-1, 0.75}}},
        // -1 + j√3 is on the locus of 1/(s(s + 2)) at K = 4, with its mirror.
        PointCase{"PoleAtAComplexPoint",
                  {"poles", "1", "1 2 0", "--at", "-1,1.7320508075688772"},
                  {4},
                  {{-1, -Sqrt3}, {-1, Sqrt3}}},
        // s = -0.5 on the real axis: K = -(0.25 - 1) = 0.75, the other pole at -1.5.
        PointCase{"PoleAtARealPoint",
                  {"poles", "1", "1 2 0", "--at", "-0.5,0"},
                  {0.75},
                  {{-1.5, 0}, {-0.5, 0}}}),
    [](const testing::TestParamInfo<PointCase>& info) { return info.param.name; });

struct NearestCase {
  std::string name;
  std::vector<std::string> arguments;
  double gain;  // worked by hand, in each row's comment
  std::complex<double> nearest;
  double distance;
  std::complex<double> other;
};

void PrintTo(const NearestCase& c, std::ostream* os) {
  *os << c.name;
}

class NearestToAPointOffTheLocus : public testing::TestWithParam<NearestCase> {};

// The locus of K/(s(s + 2)) for K >= 0 is the segment [-2, 0] (K = -s(s + 2) up to 1) and
// the line Re s = -1 (poles -1 ± j√(K - 1)); for K <= 0 the real axis outside [-2, 0]. The
// point of the locus nearest s is found by geometry, and its gain from the closed form.
TEST_P(NearestToAPointOffTheLocus, GainPoleAndDistanceOfTheClosedForm) {
  const NearestCase& c = GetParam();
  const CliRun run = Cli(c.arguments);
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  EXPECT_NE(run.err.find("is not on the root locus"), std::string::npos) << run.err;
  const std::vector<double> gains = Column(run.out, "gain");
  const std::vector<double> re = Column(run.out, "real");
  const std::vector<double> im = Column(run.out, "imag");
  const std::vector<double> distance = Column(run.out, "distance");
  ASSERT_EQ(gains.size(), 2u) << run.out;
  ASSERT_EQ(distance.size(), 2u) << run.out;
  const std::vector<std::string> lines = Lines(run.out);
  const std::size_t nearest = Fields(lines[1]).back() == "yes" ? 0 : 1;
  EXPECT_EQ(Fields(lines[2 - nearest]).back(), "no") << run.out;
  const std::size_t other = 1 - nearest;
  EXPECT_NEAR(gains[0], c.gain, 1e-9 * std::max(1.0, std::fabs(c.gain)));
  EXPECT_EQ(gains[1], gains[0]);
  EXPECT_NEAR(re[nearest], c.nearest.real(), 1e-9);
  EXPECT_NEAR(im[nearest], c.nearest.imag(), 1e-9);
  EXPECT_NEAR(distance[nearest], c.distance, 1e-12);
  EXPECT_NEAR(re[other], c.other.real(), 1e-9);
  EXPECT_NEAR(im[other], c.other.imag(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    ClosedForms, NearestToAPointOffTheLocus,
    testing::Values(
        // -0.5 + j: 0.5 from the line at -1 + j (K = 1 + 1² = 2), 1 from the segment.
        NearestCase{
            "NearerTheLine", {"poles", "1", "1 2 0", "--at", "-0.5,1"}, 2, {-1, 1}, 0.5, {-1, -1}},
        // -1.5 + 0.2j: 0.2 from the segment at -1.5 (K = -(-1.5)(0.5) = 0.75), 0.5 from the line.
        NearestCase{"NearerTheSegment",
                    {"poles", "1", "1 2 0", "--at", "-1.5,0.2"},
                    0.75,
                    {-1.5, 0},
                    0.2,
                    {-0.5, 0}},
        // 0.5 + 0.5j: the segment's end at the origin, K = 0, √0.5 away: a limit of the range.
        NearestCase{"AtTheStartOfTheRange",
                    {"poles", "1", "1 2 0", "--at", "0.5,0.5"},
                    0,
                    {0, 0},
                    std::sqrt(0.5),
                    {-2, 0}},
        // -0.8 + 20j with gains up to 50: the line ends at -1 ± 7j (K = 1 + 49), √(0.2² + 13²)
        // away.
        NearestCase{"AtTheEndOfTheRange",
                    {"poles", "1", "1 2 0", "--at", "-0.8,20", "--max", "50"},
                    50,
                    {-1, 7},
                    std::hypot(0.2, 13.0),
                    {-1, -7}},
        // 1 + j over negative gains: the real axis at 1, 1 away, K = -1·3 = -3.
        NearestCase{"NegativeGains",
                    {"poles", "1", "1 2 0", "--at", "1,1", "--min", "-10", "--max", "0"},
                    -3,
                    {1, 0},
                    1,
                    {-3, 0}}),
    [](const testing::TestParamInfo<NearestCase>& info) { return info.param.name; });

// A point on the locus keeps its exact gain, with its pole there at distance 0; nothing is
// said on standard error.
TEST(AnalysisAtAPoint, PointOnTheLocusIsItsOwnNearest) {
  const CliRun run = Cli({"poles", "1", "1 2 0", "--at", "-0.5,0"});
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(Fields(lines[1]).at(1), "-0.5") << run.out;
  EXPECT_EQ(Fields(lines[1]).at(7), "0") << run.out;
  EXPECT_EQ(Fields(lines[1]).at(8), "yes") << run.out;
  EXPECT_EQ(Fields(lines[2]).at(7), "1") << run.out;
  EXPECT_EQ(Fields(lines[2]).at(8), "no") << run.out;
}

// A batch is the single runs of its loops, each row with the loop's line number first;
// a refused loop is named on standard error and the others go on.
TEST(Batch, RowsOfEachLoopWithItsLineNumber) {
  const std::string loops =
      "1; 1 2 0\n# a comment line\n10\t1 3 2 0  # and a trailing one\n\nbad\n";
  const auto batch = [&loops](std::vector<std::string> arguments) {
    return CliReading(arguments, loops);
  };
  const CliRun tsv = batch({"poles", "--batch", "-", "--gain", "0.5"});
  EXPECT_EQ(tsv.status, ExitBadInput);
  EXPECT_EQ(tsv.err,
            "loop 5: vireo-cli: needs the numerator and the denominator separated by ; or a tab\n");
  std::string expected;
  for (const auto& [number, numerator, denominator] :
       std::vector<std::tuple<std::string, std::string, std::string>>{{"1", "1", "1 2 0"},
                                                                      {"3", "10", "1 3 2 0"}}) {
    const std::vector<std::string> lines =
        Lines(Cli({"poles", numerator, denominator, "--gain", "0.5"}).out);
    if (expected.empty()) expected = "loop\t" + lines[0] + "\n";
    for (std::size_t i = 1; i < lines.size(); ++i) expected += number + "\t" + lines[i] + "\n";
  }
  EXPECT_EQ(tsv.out, expected);

  // Whole records, one a line. 1/(s(s + 2)): a pole at the origin at K = 0, stable for
  // every positive gain, the branches leaving the axis at -1 where K = -(-1)(1) = 1.
  const CliRun json = batch({"stability", "--batch", "-", "--json"});
  const std::vector<std::string> objects = Lines(json.out);
  ASSERT_EQ(objects.size(), 2u) << json.out;
  EXPECT_EQ(objects[0],
            "{\"loop\": 1, \"crossings\": [  {\"gain\": 0, \"frequency_rad_s\": 0, "
            "\"frequency_hz\": 0} ], \"stable\": [  {\"from_gain\": 0, \"to_gain\": 100} ], "
            "\"branch_points\": [  {\"kind\": \"breakaway\", \"point\": -1, \"gain\": 1} ]}");
  // The third line's record is the single run's object on one line, the loop first.
  std::string single = Cli({"stability", "10", "1 3 2 0", "--json"}).out;
  single.erase(std::remove(single.begin(), single.end(), '\n'), single.end());
  EXPECT_EQ(objects[1], "{\"loop\": 3," + single.substr(1));
  // 10/(s(s + 1)(s + 2)) turns unstable at K = 0.6 (Routh: 3·2 > 10K).
  EXPECT_NE(objects[1].find("\"to_gain\": 0.6}"), std::string::npos) << objects[1];

  const CliRun several = batch({"stability", "--batch", "-"});
  EXPECT_EQ(several.status, ExitBadInput);
  EXPECT_NE(several.err.find("needs one table: give --table NAME"), std::string::npos);
  EXPECT_EQ(Cli({"poles", "--batch", "/nonexistent/loops.txt", "--gain", "1"}).status,
            ExitBadInput);
}

// The sweep's steps are gains as typed too: it starts on the minimum and ends on the
// maximum exactly, and the default gain it takes as a step of its own is 1, the function
// as typed (the window's would be the ratio of the leading coefficients).
TEST(SweepAsTyped, StepsAreGainsOfTheFunctionAsTyped) {
  const CliRun marginal = Cli({"locus", "10", "1 3 2 0", "--min", "0.6", "--max", "1"});
  ASSERT_EQ(marginal.status, ExitSuccess) << marginal.err;
  const auto [first, atMinimum] = StepOf(marginal.out, "0");
  EXPECT_EQ(first, 0.6);
  // s³ + 3s² + 2s + 6 = (s + 3)(s² + 2).
  ExpectRoots(atMinimum, {-3.0, {0.0, -Sqrt2}, {0.0, Sqrt2}}, 1e-13);
  EXPECT_EQ(Fields(Lines(marginal.out).back())[2], "1");

  const CliRun run = Cli({"locus", "2", "1 3 0", "--max", "5"});
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  EXPECT_EQ(Fields(Lines(run.out).back())[2], "5");
  for (const std::string& line : Lines(run.out)) {
    const std::vector<std::string> f = Fields(line);
    if (f[0] != "locus" || f[2] != "1") continue;
    const auto [gain, atOne] = StepOf(run.out, f[1]);
    // s² + 3s + 2 = (s + 1)(s + 2).
    ExpectRoots(atOne, {-2.0, -1.0}, 1e-14);
    return;
  }
  ADD_FAILURE() << "no step at gain 1:\n" << run.out;
}

// Exact questions at their edges, each row a loop where a tolerance once decided wrongly;
// the expected figures are worked by hand or are the closed forms' doubles. Frequencies in Hz
// are the doubles nearest ω/(2π), worked at 60 digits (Python: decimal with π to 60 digits),
// one unit below the rounded quotient for √2 and 2/3.
struct ExactCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> rows;  // the data rows of the table, exactly
};

void PrintTo(const ExactCase& c, std::ostream* os) {
  *os << c.name;
}

class ExactAnswers : public testing::TestWithParam<ExactCase> {};

TEST_P(ExactAnswers, GiveTheDoubleNearestTheExactValue) {
  const CliRun run = Cli(GetParam().args);
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  std::vector<std::string> lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  lines.erase(lines.begin());  // the header
  EXPECT_EQ(lines, GetParam().rows) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ExactAnswers,
    testing::Values(
        // s³ + 3s² + 2s + K: Routh-Hurwitz puts the crossing at exactly K = 6, ω = √2.
        ExactCase{"CrossingAtTheUltimateGain",
                  {"stability", "1", "1 3 2 0", "--table", "crossings"},
                  {"0\t0\t0", "6\t1.4142135623730951\t0.22507907903927651"}},
        // (s² + 36)(s³ + 10s² + 36s + 40): the poles ±6j at K = 0 are one crossing.
        ExactCase{"DoubleRootIsOneCrossing",
                  {"stability", "1", "1 10 72 400 1296 1440", "--min", "-50", "--max", "50",
                   "--table", "crossings"},
                  {"0\t6\t0.954929658551372"}},
        // Poles clustered near -2^26: the branch point's gain, -16777215.875, is exact.
        ExactCase{"ClusteredPolesBranchPoint",
                  {"stability", "1", "1 134217730 4503599828697089 4503599694479360", "--min",
                   "-1e25", "--max", "0", "--table", "branch_points"},
                  {"breakaway\t-67108864.5\t-16777215.875"}},
        // (s + 2)^3 (s + 5) for negative gains: the triple pole is one branch point at K = 0.
        ExactCase{"TriplePoleNegativeGains",
                  {"stability", "1", "1 11 42 68 40", "--min", "-100", "--max", "0", "--table",
                   "branch_points"},
                  {"breakaway\t-2\t0"}},
        // ζ = 0.5 on 1/(s(s + 1)(s + 2)): r = 2/3, K = 28/27, and no row from a vanishing
        // leading coefficient; a range above 28/27 has none.
        ExactCase{"DampingRay",
                  {"poles", "1", "1 3 2 0", "--zeta", "0.5"},
                  {"1.037037037037037\t-0.3333333333333333\t0.5773502691896257\t"
                   "0.6666666666666666\t0.1061032953945969"}},
        ExactCase{"DampingRayHonoursTheRange",
                  {"poles", "1", "1 3 2 0", "--zeta", "0.5", "--min", "2"},
                  {}},
        // |L|² = 1/(1 + ω²): one crossover, at ω = 0 (a double root of the condition).
        ExactCase{"CrossoverAtZeroOnce",
                  {"bode", "1", "1 1", "--gain", "1", "--margins", "--table", "gain_crossovers"},
                  {"0\t0\t180\t\tyes"}},
        // s² + 2e-6·s + 0.9999999999999999 with K = 6e-7: |L| < 1 everywhere.
        ExactCase{"LightlyDampedNoCrossover",
                  {"bode", "1.0", "1.0 2e-06 0.9999999999999999", "--gain", "6e-07", "--margins",
                   "--table", "gain_crossovers"},
                  {}}),
    [](const testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

// 1e-6/(s(s² + 2e-6·s + 1)): the pair 1e-6 off the axis is no real root, so the one gain
// crossover lies where 1e-12 = ω²((1 - ω²)² + 4e-12·ω²), ω ≈ 1e-6(1 + 1e-12), with
// PM = 90° - atan(2e-6·ω/(1 - ω²)) ≈ 90° - 2e-12·180°/π and a delay margin PM·π/180°/ω.
TEST(BodeMargins, LightlyDampedResonanceHasOneCrossover) {
  const CliRun run = Cli(
      {"bode", "1", "1 2e-06 1 0", "--gain", "1e-06", "--margins", "--table", "gain_crossovers"});
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  const std::vector<std::string> f = Fields(lines[1]);
  EXPECT_NEAR(std::strtod(f[1].c_str(), nullptr), 1.000000000001e-6, 1e-17);
  EXPECT_NEAR(std::strtod(f[2].c_str(), nullptr), 89.99999999988541, 1e-9);
  EXPECT_NEAR(std::strtod(f[3].c_str(), nullptr), 1570796.32679, 1.0);
}

// s³ + 3s² + 2s + 6 = (s + 3)(s² + 2) and s² + 1 + 1: poles exactly on the axis, none right of
// it. The metrics say so and give no final value or figure.
TEST(StepMetrics, AMarginalLoopIsSaidSo) {
  for (const auto& [d, gain] : {std::pair{"1 3 2 0", "6"}, std::pair{"1 0 1", "1"}}) {
    const CliRun run = Cli({"step", "1", d, "--gain", gain, "--metrics"});
    ASSERT_EQ(run.status, ExitSuccess) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    const std::vector<std::string> f = Fields(lines[1]);
    EXPECT_EQ(f[1], "marginal") << d;
    EXPECT_EQ(f[3], "") << d;  // no final value
  }
}

}  // namespace
}  // namespace vireo::cli
