// vireo-cli run in process: its tables, its errors and exit statuses, its files.

#include <gtest/gtest.h>
#include <locale.h>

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
            "ClosedLoopOverflows", {"locus", "1 2", "1 3 0", "--max", "1e308"}, "ERROR 3007"},
        // 2^-53 short of the gain -1 one closed-loop pole lies near -9e315, beyond the
        // largest double: no stale rows in its place.
        BadInputCase{
            "PoleBeyondTheDoubles",
            {"locus", "1 0 0 0", "1 1e300 1 1", "--min", "-0.99999999999999989", "--max", "0"},
            "ERROR 3008"},
        BadInputCase{"PoleBeyondTheDoublesAtOneGain",
                     {"step", "1 0 0 0", "1 1e300 1 1", "--gain", "-0.99999999999999989"},
                     "ERROR 3008"}),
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

// The numbers of one result row, as read back.
std::vector<double> Numbers(const std::string& line) {
  std::vector<double> numbers;
  for (const std::string& field : Fields(line))
    numbers.push_back(std::strtod(field.c_str(), nullptr));
  return numbers;
}

// L(jω) = K/(jω(jω + 1)(jω + 2)), written out for the option tests.
std::complex<double> ThirdOrderLoop(double k, double w) {
  const std::complex<double> s(0.0, w);
  return k / (s * (s + 1.0) * (s + 2.0));
}

// Each option run once with and once without (or with another value), both answers checked
// against closed forms of K/(s(s + 1)(s + 2)) and -5/(s² + 1.2s + 5), frequencies in hertz.
struct OptionCase {
  std::string name;
  std::vector<std::string> with;
  std::vector<std::string> without;
  std::function<void(const std::vector<std::string>&, const std::vector<std::string>&)> check;
};

void PrintTo(const OptionCase& c, std::ostream* os) {
  *os << c.name;
}

// K/(s(s + 1)(s + 2)): -180° at ω = √2 where |L| = K/6; |L| = 1 where ω²(ω² + 1)(ω² + 4) =
// K², and there the phase margin is 90° - atan ω - atan(ω/2).
void CheckThirdOrderMargins(const std::vector<std::string>& lines, double k) {
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "gain\tgain_margin_db\tgain_margin_frequency_hz\tphase_margin_deg\t"
            "phase_margin_frequency_hz");
  const std::vector<double> row = Numbers(lines[1]);
  ASSERT_EQ(row.size(), 5u);
  const double pi = std::numbers::pi;
  EXPECT_EQ(row[0], k);
  EXPECT_NEAR(row[1], 20 * std::log10(6 / k), 1e-9);
  EXPECT_NEAR(row[2], std::sqrt(2.0) / (2 * pi), 1e-12);
  double lo = 0.0;
  double hi = 10.0;
  for (int i = 0; i < 200; ++i) {
    const double w = 0.5 * (lo + hi);
    (w * w * (w * w + 1) * (w * w + 4) < k * k ? lo : hi) = w;
  }
  EXPECT_NEAR(row[3], 90 - (std::atan(lo) + std::atan(lo / 2)) * 180 / pi, 1e-9);
  EXPECT_NEAR(row[4], lo / (2 * pi), 1e-12);
}

// Every Bode row: the frequency in hertz, the magnitude of L there; the phase that of L up
// to whole half-turns (the sign convention of the phase is left to the picture).
void CheckThirdOrderBode(const std::vector<std::string>& lines, double k) {
  ASSERT_GT(lines.size(), 1000u);
  EXPECT_EQ(lines[0], "frequency_hz\tmagnitude_db\tphase_deg");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<double> row = Numbers(lines[i]);
    ASSERT_EQ(row.size(), 3u);
    const std::complex<double> l = ThirdOrderLoop(k, 2 * std::numbers::pi * row[0]);
    ASSERT_NEAR(row[1], 20 * std::log10(std::abs(l)), 1e-9) << lines[i];
    const double turns = (row[2] - std::arg(l) * 180 / std::numbers::pi) / 180;
    ASSERT_NEAR(turns, std::round(turns), 1e-9) << lines[i];
  }
}

class Options : public testing::TestWithParam<OptionCase> {};

TEST_P(Options, EachChangesWhatTheCliSays) {
  const CliRun with = Cli(GetParam().with);
  const CliRun without = Cli(GetParam().without);
  ASSERT_EQ(with.status, ExitSuccess) << with.err;
  ASSERT_EQ(without.status, ExitSuccess) << without.err;
  EXPECT_NE(with.out, without.out);
  GetParam().check(Lines(with.out), Lines(without.out));
}

INSTANTIATE_TEST_SUITE_P(
    EachOption, Options,
    testing::Values(OptionCase{"Gain",
                               {"bode", "1", "1 3 2 0", "--gain", "4", "--margins"},
                               {"bode", "1", "1 3 2 0", "--gain", "2", "--margins"},
                               [](const auto& with, const auto& without) {
                                 CheckThirdOrderMargins(with, 4.0);
                                 CheckThirdOrderMargins(without, 2.0);
                               }},
                    OptionCase{"Margins",
                               {"bode", "1", "1 3 2 0", "--gain", "2", "--margins"},
                               {"bode", "1", "1 3 2 0", "--gain", "2"},
                               [](const auto& with, const auto& without) {
                                 CheckThirdOrderMargins(with, 2.0);
                                 CheckThirdOrderBode(without, 2.0);
                               }},
                    // Half a turn off every phase, nothing else changed.
                    OptionCase{"Offset180",
                               {"bode", "1", "1 3 2 0", "--gain", "2", "--offset-180"},
                               {"bode", "1", "1 3 2 0", "--gain", "2"},
                               [](const auto& with, const auto& without) {
                                 CheckThirdOrderBode(with, 2.0);
                                 ASSERT_EQ(with.size(), without.size());
                                 for (std::size_t i = 1; i < with.size(); ++i) {
                                   const std::vector<double> a = Numbers(with[i]);
                                   const std::vector<double> b = Numbers(without[i]);
                                   EXPECT_EQ(a[0], b[0]);
                                   EXPECT_EQ(a[1], b[1]);
                                   ASSERT_NEAR(a[2], b[2] - 180, 1e-9) << with[i];
                                 }
                               }},
                    // -5/(s² + 1.2s + 5): y = -1 + e^(-0.6t)(cos ωd·t + (0.6/ωd) sin ωd·t), ωd =
                    // √4.64, peaking at π/ωd with the overshoot e^(-0.6π/ωd).
                    OptionCase{"Metrics",
                               {"step", "1", "1 1.2 10", "--gain", "-5", "--metrics"},
                               {"step", "1", "1 1.2 10", "--gain", "-5"},
                               [](const auto& with, const auto& without) {
                                 const double wd = std::sqrt(4.64);
                                 const auto y = [wd](double t) {
                                   return -1 + std::exp(-0.6 * t) *
                                                   (std::cos(wd * t) + 0.6 / wd * std::sin(wd * t));
                                 };
                                 ASSERT_EQ(with.size(), 2u);
                                 EXPECT_EQ(
                                     with[0],
                                     "gain\tstable\tfinal_value\trise_time_s\tpeak\tpeak_time_s\t"
                                     "overshoot_percent\tsettling_time_s");
                                 const std::vector<std::string> f = Fields(with[1]);
                                 ASSERT_EQ(f.size(), 8u);
                                 EXPECT_EQ(f[1], "yes");
                                 const std::vector<double> m = Numbers(with[1]);
                                 const double pi = std::numbers::pi;
                                 EXPECT_EQ(m[0], -5.0);
                                 EXPECT_NEAR(m[2], -1.0, 1e-12);
                                 EXPECT_NEAR(m[4], y(pi / wd), 1e-9);
                                 EXPECT_NEAR(m[5], pi / wd, 1e-7);
                                 EXPECT_NEAR(m[6], 100 * std::exp(-0.6 * pi / wd), 1e-6);

                                 ASSERT_GT(without.size(), 1000u);
                                 EXPECT_EQ(without[0], "time_s\toutput");
                                 for (std::size_t i = 1; i < without.size(); ++i) {
                                   const std::vector<double> row = Numbers(without[i]);
                                   ASSERT_NEAR(row[1], y(row[0]), 1e-9) << without[i];
                                 }
                               }}),
    [](const testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

// Where a column says hertz it holds hertz: the crossing of K/(s(s + 1)(s + 2)) at K = 6 is
// at √2 rad/s, and the closed loop at K = 2 has |2/(s³ + 3s² + 2s + 2)| at s = j2πf.
TEST(Hertz, FrequencyColumnsSayWhatTheyHold) {
  const double pi = std::numbers::pi;
  const CliRun stability = Cli({"stability", "1", "1 3 2 0"});
  ASSERT_EQ(stability.status, ExitSuccess) << stability.err;
  const std::vector<std::string> lines = Lines(stability.out);
  ASSERT_GT(lines.size(), 3u);
  const std::vector<double> crossing = Numbers(lines[3]);
  ASSERT_EQ(crossing.size(), 3u);
  EXPECT_NEAR(crossing[0], 6.0, 1e-12);
  EXPECT_NEAR(crossing[1], std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(crossing[2], std::sqrt(2.0) / (2 * pi), 1e-12);

  const CliRun freq = Cli({"freq", "1", "1 3 2 0", "--gain", "2"});
  ASSERT_EQ(freq.status, ExitSuccess) << freq.err;
  const std::vector<std::string> rows = Lines(freq.out);
  ASSERT_GT(rows.size(), 1000u);
  EXPECT_EQ(rows[0], "frequency_hz\tmagnitude_db");
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<double> row = Numbers(rows[i]);
    const std::complex<double> s(0.0, 2 * pi * row[0]);
    const double magnitude = std::abs(2.0 / (s * s * s + 3.0 * s * s + 2.0 * s + 2.0));
    ASSERT_NEAR(row[1], 20 * std::log10(magnitude), 1e-9) << rows[i];
  }
}

}  // namespace
}  // namespace vireo::cli
