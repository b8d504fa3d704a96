// vireo-cli design, and poles --wn and --sigma, against closed forms worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli_capture.h"
#include "format/number_format.h"

namespace vireo::cli {
namespace {

using capture::Cli;
using capture::CliRun;
using capture::Fields;
using capture::Lines;

// The rows of the table introduced by "# name", each split into its fields (header first).
std::vector<std::vector<std::string>> Table(const std::string& out, const std::string& name) {
  std::vector<std::vector<std::string>> rows;
  bool inside = false;
  for (const std::string& line : Lines(out)) {
    if (line.rfind("# ", 0) == 0) {
      inside = line == "# " + name;
      continue;
    }
    if (inside && !line.empty()) rows.push_back(Fields(line));
  }
  return rows;
}

using Rows = std::vector<std::vector<std::string>>;

// K(s + 3)/(s(s + 1)) and |s| >= 3: s² + (1 + K)s + 3K has s = 3 at K = -2 (9 + 3 + 6K = 0),
// and a pair of |s|² = 3K on the circle |s + 3| = √6, which meets |s| = 3 at -2 ± j√5 at
// K = 3; the zero -3 lies on the circle and is no crossing. From K = 3 on every pole meets it
// (the real poles beyond the break-in lie left of -3). For K < 0 one pole is positive below
// s = 3 and the other tends to the zero from inside the circle.
TEST(Design, WritesTheThreeTables) {
  const CliRun run =
      Cli({"design", "1 3", "s(s+1)", "--min-wn", "3", "--min", "-5", "--max", "20"});
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  EXPECT_EQ(Table(run.out, "requirements"),
            (Rows{{"name", "value", "band_percent", "region", "bound"},
                  {"natural_frequency", "3", "", "|s| >= 3", "3"}}));
  EXPECT_EQ(Table(run.out, "gains"),
            (Rows{{"from_gain", "from_included", "from_boundary", "to_gain", "to_included",
                   "to_boundary"},
                  {"3", "yes", "natural_frequency", "20", "yes", "range_limit"}}));
  EXPECT_EQ(Table(run.out, "boundaries"),
            (Rows{{"gain", "requirement", "real", "imag"},
                  {"-2", "natural_frequency", "3", "0"},
                  {"3", "natural_frequency", "-2", FormatRoundTrip(std::sqrt(5.0))}}));
}

// K/((s + 1)(s + 5)): the pair -3 ± j√(K - 4) has ζ = 3/√(5 + K), 0.6 at K = 20 (-3 ± 4j); a
// settling time of ln(50)/T puts the line at -1/T·ln(50)... here T = ln(50)/2 would not be
// exact, so the band is chosen for σ = 2 exactly: ln(100/b) = 2T with T = 1, b = 100/e².
// The right real pole -3 + √(4 - K) reaches -2 at K = 3. Overshoot and settling both: from
// K = 3 (settling) to the ζ of 10 % overshoot, K = 9/ζ² - 5.
TEST(Design, TwoRequirementsAndTheirIntervalsEnds) {
  const double band = 100.0 / std::exp(2.0);
  const double zeta = -std::log(0.1) / std::sqrt(M_PI * M_PI + std::log(0.1) * std::log(0.1));
  const CliRun run = Cli({"design", "1", "1 6 5", "--overshoot", "10", "--settling-time", "1",
                          "--band", FormatRoundTrip(band), "--table", "gains"});
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  const std::vector<std::string> row = Fields(lines[1]);
  EXPECT_NEAR(std::stod(row[0]), 3.0, 1e-12);
  EXPECT_EQ(row[2], "settling_time");
  EXPECT_NEAR(std::stod(row[3]), 9.0 / (zeta * zeta) - 5.0, 1e-11);
  EXPECT_EQ(row[5], "overshoot");
  // The settling requirement with its band, and the line Re s = -ln(100/b)/T = -2 it becomes.
  const CliRun all = Cli({"design", "1", "1 6 5", "--overshoot", "10", "--settling-time", "1",
                          "--band", FormatRoundTrip(band), "--table", "requirements"});
  const std::vector<std::string> settling = Fields(Lines(all.out).at(2));
  EXPECT_EQ(settling, (std::vector<std::string>{"settling_time", "1", FormatRoundTrip(band),
                                                "re(s) <= " + settling[4], settling[4]}));
  EXPECT_NEAR(std::stod(settling[4]), -2.0, 1e-15);
}

TEST(Design, NegativeGainsAndJson) {
  // For K < 0 the right pole of K/((s + 1)(s + 5)) runs out along the real axis: s = 4 at
  // K = -45 (16 + 24 + 5 + K = 0); the left one stays beyond -5.
  const CliRun run =
      Cli({"design", "1", "1 6 5", "--min", "-60", "--max", "0", "--min-wn", "4", "--json"});
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  EXPECT_NE(run.out.find("\"gains\": [\n  {\"from_gain\": -60, \"from_included\": \"yes\", "
                         "\"from_boundary\": \"range_limit\", \"to_gain\": -45, "
                         "\"to_included\": \"yes\", \"to_boundary\": \"natural_frequency\"}"),
            std::string::npos)
      << run.out;
}

TEST(Design, RefusesWhatItCannotAnswer) {
  const struct {
    std::vector<std::string> arguments;
    const char* said;
  } refused[] = {
      {{"design", "1", "1 3 2 0"}, "design needs at least one requirement"},
      {{"design", "1", "1 3 2 0", "--band", "5", "--min-zeta", "0.5"}, "--band is the band"},
      {{"design", "1", "1 3 2 0", "--overshoot", "100"}, "--overshoot needs a per cent"},
      {{"design", "1", "1 3 2 0", "--min-zeta", "1"}, "--min-zeta needs a damping ratio"},
      {{"design", "1", "1 3 2 0", "--min-wn", "0"}, "--min-wn needs"},
      {{"design", "1", "1 3 2 0", "--min-wn", "1", "--gain", "2"}, "--gain is not an option"},
      {{"step", "1", "1 3 2 0", "--gain", "1", "--overshoot", "5"}, "not an option of step"},
      {{"poles", "1", "1 3 2 0", "--wn", "1", "--zeta", "0.5"}, "give only one of"},
      // K/s³ at K < 0 keeps its pair on the ζ = 0.5 rays: no single crossing.
      {{"design", "1", "1 0 0 0", "--min", "-2", "--max", "-1", "--min-zeta", "0.5"}, "ERROR 3009"},
  };
  for (const auto& r : refused) {
    const CliRun run = Cli(r.arguments);
    EXPECT_EQ(run.status, ExitBadInput) << r.said;
    EXPECT_NE(run.err.find(r.said), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

// poles --wn and --sigma on K/((s + 1)(s + 5)) and K(s + 3)/(s(s + 1)): the circle |s| = 4 is
// crossed by the pair at K = 11 (|s|² = 5 + K), -3 + j√7, and by the left real pole at -4, K = 3;
// the line Re s = -2 by the pair -2 ± j√5 at K = 3 (Re s = -(1 + K)/2).
TEST(PolesOnCurves, CircleAndLineCrossings) {
  const CliRun circle = Cli({"poles", "1", "1 6 5", "--wn", "4"});
  ASSERT_EQ(circle.status, ExitSuccess) << circle.err;
  const std::string hertz = FormatRoundTrip(4.0 / (2.0 * M_PI));
  EXPECT_EQ(
      Lines(circle.out),
      (std::vector<std::string>{"gain\treal\timag\tnatural_frequency_rad_s\tnatural_frequency_hz",
                                "11\t-3\t" + FormatRoundTrip(std::sqrt(7.0)) + "\t4\t" + hertz,
                                "3\t-4\t0\t4\t" + hertz}));
  const CliRun line = Cli({"poles", "1 3", "1 1 0", "--sigma", "2", "--max", "20"});
  ASSERT_EQ(line.status, ExitSuccess) << line.err;
  const std::vector<std::string> lines = Lines(line.out);
  ASSERT_EQ(lines.size(), 2u) << line.out;
  EXPECT_EQ(Fields(lines[1]), (std::vector<std::string>{"3", "-2", FormatRoundTrip(std::sqrt(5.0)),
                                                        "3", FormatRoundTrip(3.0 / (2.0 * M_PI))}));
  // Below the range's start: none.
  EXPECT_EQ(Lines(Cli({"poles", "1 3", "1 1 0", "--sigma", "2", "--max", "2"}).out).size(), 1u);
}

}  // namespace
}  // namespace vireo::cli
