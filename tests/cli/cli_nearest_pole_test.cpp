// vireo-cli poles --at for points off the root locus, with gain ranges of either sign: the
// gain it gives lies in the range, and no gain of a dense scan written here, whose poles are
// the eigenvalues of the closed loop's companion matrix, brings a pole nearer the point.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_capture.h"
#include "support/eigen_roots.h"

namespace vireo::cli {
namespace {

using capture::Cli;
using capture::CliRun;
using capture::Column;
using Cx = std::complex<double>;

std::vector<double> Coefficients(const std::string& text) {
  std::vector<double> c;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t used = 0;
    c.push_back(std::stod(text.substr(start), &used));
    start += used;
    while (start < text.size() && text[start] == ' ') ++start;
  }
  return c;
}

// The poles of D + K·N (highest power first, N aligned to the constant term) as the
// eigenvalues of its companion matrix.
std::vector<Cx> ClosedLoopPoles(const std::vector<double>& n, const std::vector<double>& d,
                                double gain) {
  std::vector<double> p = d;
  for (std::size_t i = 0; i < n.size(); ++i) p[d.size() - n.size() + i] += gain * n[i];
  return test_support::CompanionEigenvalues(p);
}

double NearestDistance(const std::vector<Cx>& poles, Cx s) {
  double best = std::numeric_limits<double>::infinity();
  for (const Cx& p : poles) best = std::min(best, std::abs(p - s));
  return best;
}

struct ScanMinimum {
  double gain = 0.0;
  double distance = std::numeric_limits<double>::infinity();
};

// The least distance over evenly spaced gains from min to max, both included.
ScanMinimum DenseScan(const std::vector<double>& n, const std::vector<double>& d, Cx s, double min,
                      double max, int intervals) {
  ScanMinimum best;
  for (int i = 0; i <= intervals; ++i) {
    const double gain = i == intervals ? max : min + (max - min) * i / intervals;
    const double distance = NearestDistance(ClosedLoopPoles(n, d, gain), s);
    if (distance < best.distance) best = {gain, distance};
  }
  return best;
}

std::string Text(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

struct RangeCase {
  std::string name;
  std::string numerator;
  std::string denominator;  // monic, so the gains are those of N/D as typed
  Cx point;
  double min;
  double max;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.name;
}

class NearestPoleInTheRange : public testing::TestWithParam<RangeCase> {};

TEST_P(NearestPoleInTheRange, LiesInTheRangeAndNoScannedGainComesNearer) {
  const RangeCase& c = GetParam();
  const CliRun run = Cli({"poles", c.numerator, c.denominator, "--at",
                          Text(c.point.real()) + "," + Text(c.point.imag()), "--min", Text(c.min),
                          "--max", Text(c.max)});
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  ASSERT_NE(run.err.find("is not on the root locus"), std::string::npos) << run.err;
  const std::vector<double> gains = Column(run.out, "gain");
  const std::vector<double> distances = Column(run.out, "distance");
  ASSERT_FALSE(gains.empty()) << run.out;
  const double gain = gains[0];
  EXPECT_GE(gain, c.min);
  EXPECT_LE(gain, c.max);

  const std::vector<double> n = Coefficients(c.numerator);
  const std::vector<double> d = Coefficients(c.denominator);
  // The distance it reports is that of its gain's poles.
  const double atItsGain = NearestDistance(ClosedLoopPoles(n, d, gain), c.point);
  EXPECT_NEAR(*std::min_element(distances.begin(), distances.end()), atItsGain, 1e-9);

  const int intervals = 20000;
  const ScanMinimum scan = DenseScan(n, d, c.point, c.min, c.max, intervals);
  EXPECT_LE(atItsGain, scan.distance + 1e-9)
      << "the scan found " << scan.distance << " at the gain " << scan.gain;
  // Each row has one unique minimum: the gain found lies next to the scan's.
  const double spacing = (c.max - c.min) / intervals;
  EXPECT_NEAR(gain, scan.gain, 3 * spacing + 1e-6 * std::fabs(scan.gain));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, NearestPoleInTheRange,
    testing::Values(
        // 1/(s(s + 2)): the line Re s = -1 passes -0.8 + 3j nearest at K = 10, beyond the
        // range: its end, K = 5, with the pole -1 + 2j.
        RangeCase{"LimitOfAPositiveRange", "1", "1 2 0", {-0.8, 3.0}, 2, 5},
        // Nearest at K = 1.25 (-1 + 0.5j), below the range: its start, K = 5.
        RangeCase{"BelowAPositiveRange", "1", "1 2 0", {-0.8, 0.5}, 5, 50},
        // Negative gains: the real axis outside [-2, 0]; from -1 ± √(1 - K), nearest at
        // the range's end of smaller magnitude.
        RangeCase{"LimitOfANegativeRange", "1", "1 2 0", {-1.2, 3.0}, -10, -1},
        RangeCase{"InsideANegativeRange", "1", "1 2 0", {1.5, 0.4}, -12, -0.5},
        // A pole at the origin, and a point beside it.
        RangeCase{"PoleAtTheOrigin", "1", "1 4 3 0", {0.2, 0.5}, 0, 3},
        RangeCase{"PoleAtTheOriginNegativeGains", "1", "1 4 3 0", {0.6, -0.3}, -8, 0},
        // Equal orders away from K = -1: the pole -(2 + 4K)/(1 + K) passes 3 at K = -5/7.
        RangeCase{"EqualOrdersNegativeRange", "1 4", "1 2", {3.0, 1.0}, -0.9, -0.1},
        RangeCase{"EqualOrdersSecondOrder", "1 2 5", "1 3 2", {-0.5, 1.2}, -0.8, -0.05},
        // Third order: the branches leave the real axis and cross into the right half-plane.
        RangeCase{"ThirdOrderInside", "1", "1 3 2 0", {-0.3, 1.5}, 0.5, 4},
        RangeCase{"ThirdOrderFarRange", "1", "1 3 2 0", {0.4, 2.5}, 10, 40},
        RangeCase{"ThirdOrderNegative", "1", "1 6 11 6", {0.5, 0.3}, -30, -2},
        // A range far from zero on the line Re s = -1: -1 + 8j at K = 65.
        RangeCase{"FarFromZero", "1", "1 2 0", {-0.7, 8.0}, 10, 200}),
    [](const testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vireo::cli
