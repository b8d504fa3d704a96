// vireo-cli freq and bode at negative gains, chosen by --gain or as a step of a negative
// range, row by row against evaluations written here: the frequency grid from the closed-loop
// poles (the eigenvalues of the companion matrix), K·N/(D + K·N) and K·N/D at jω in long
// double, and the Bode phase as the sum of the factors' angles. Loops with equal orders and
// with a closed-loop pole at the origin among them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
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
using LongCx = std::complex<long double>;

constexpr double TwoPi = 2 * std::numbers::pi;

// The coefficients of the monic polynomial with these roots, highest power first.
std::vector<double> FromRoots(const std::vector<Cx>& roots) {
  std::vector<Cx> c{1.0};
  for (const Cx& r : roots) {
    c.push_back(0.0);
    for (std::size_t i = c.size() - 1; i > 0; --i) c[i] -= r * c[i - 1];
  }
  std::vector<double> real;
  for (const Cx& x : c) real.push_back(x.real());
  return real;
}

std::string Line(const std::vector<double>& coefficients) {
  std::string text;
  for (const double c : coefficients) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", c);
    text += (text.empty() ? "" : " ") + std::string(buffer);
  }
  return text;
}

LongCx ValueAt(const std::vector<double>& p, long double omega) {
  LongCx value = 0.0L;
  for (const double c : p) value = value * LongCx(0.0L, omega) + static_cast<long double>(c);
  return value;
}

// D + K·N, N aligned to the constant term.
std::vector<double> ClosedLoop(const std::vector<double>& n, const std::vector<double>& d,
                               double gain) {
  std::vector<double> p = d;
  for (std::size_t i = 0; i < n.size(); ++i) p[d.size() - n.size() + i] += gain * n[i];
  return p;
}

std::vector<Cx> Roots(const std::vector<double>& p) {
  return test_support::CompanionEigenvalues(p);
}

// The span of both frequency plots: up to ten times the largest closed-loop pole magnitude,
// down whole decades to below a tenth of the smallest non-zero one (a pole at the origin
// counts as the largest), in rad/s.
struct Span {
  double top = 0.0;
  int decades = 0;
};

Span SpanOf(const std::vector<Cx>& poles) {
  double largest = 0.0;
  double smallest = INFINITY;
  for (const Cx& p : poles) {
    largest = std::max(largest, std::abs(p));
    if (std::abs(p) > 1e-9) smallest = std::min(smallest, std::abs(p));
  }
  if (!std::isfinite(smallest)) smallest = largest;
  return {10 * largest, static_cast<int>(std::ceil(std::log10(10 * largest)) -
                                         std::floor(std::log10(smallest / 10)))};
}

// One loop by its roots, and how the gain is chosen.
struct NegativeGainCase {
  std::string name;
  std::vector<Cx> zeros;
  std::vector<Cx> poles;
  double gain;  // the gain the selection gives, worked by hand
  std::vector<std::string> selection;
  double inversion;  // the Bode phase's summing-junction term: 180 for a positive gain
};

void PrintTo(const NegativeGainCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<std::string> Arguments(const char* command, const NegativeGainCase& c) {
  std::vector<std::string> arguments{command, Line(FromRoots(c.zeros)), Line(FromRoots(c.poles))};
  arguments.insert(arguments.end(), c.selection.begin(), c.selection.end());
  return arguments;
}

// The grid: 2001 frequencies from the span's bottom to its top, equally spaced on a
// logarithmic scale, each in Hz and in rad/s.
void ExpectTheGrid(const CliRun& run, const Span& span) {
  const std::vector<double> hertz = Column(run.out, "frequency_hz");
  const std::vector<double> radians = Column(run.out, "frequency_rad_s");
  ASSERT_EQ(hertz.size(), 2001u) << run.err;
  ASSERT_EQ(radians.size(), 2001u);
  const double bottom = span.top / std::pow(10.0, span.decades);
  for (std::size_t k = 0; k < hertz.size(); ++k) {
    const double expected = bottom * std::pow(10.0, span.decades * (k / 2000.0));
    ASSERT_NEAR(radians[k] / expected, 1.0, 1e-12) << "row " << k;
    ASSERT_NEAR(hertz[k] * TwoPi / expected, 1.0, 1e-12) << "row " << k;
  }
}

class NegativeGain : public testing::TestWithParam<NegativeGainCase> {};

TEST_P(NegativeGain, ClosedLoopMagnitudeOnTheGridOfItsPoles) {
  const NegativeGainCase& c = GetParam();
  const std::vector<double> n = FromRoots(c.zeros);
  const std::vector<double> d = FromRoots(c.poles);
  const CliRun run = Cli(Arguments("freq", c));
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  const Span span = SpanOf(Roots(ClosedLoop(n, d, c.gain)));
  ExpectTheGrid(run, span);
  const std::vector<double> radians = Column(run.out, "frequency_rad_s");
  const std::vector<double> decibels = Column(run.out, "magnitude_db");
  ASSERT_EQ(decibels.size(), radians.size());
  const std::vector<double> closed = ClosedLoop(n, d, c.gain);
  for (std::size_t k = 0; k < radians.size(); ++k) {
    const long double w = radians[k];
    const long double size =
        std::abs(static_cast<long double>(c.gain) * ValueAt(n, w) / ValueAt(closed, w));
    ASSERT_NEAR(decibels[k], 20 * std::log10(size), 1e-9) << "row " << k;
  }
}

TEST_P(NegativeGain, BodeMagnitudeAndUnwrappedPhase) {
  const NegativeGainCase& c = GetParam();
  const std::vector<double> n = FromRoots(c.zeros);
  const std::vector<double> d = FromRoots(c.poles);
  const CliRun run = Cli(Arguments("bode", c));
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  ExpectTheGrid(run, SpanOf(Roots(ClosedLoop(n, d, c.gain))));
  const std::vector<double> radians = Column(run.out, "frequency_rad_s");
  const std::vector<double> decibels = Column(run.out, "magnitude_db");
  const std::vector<double> phase = Column(run.out, "phase_deg");
  ASSERT_EQ(phase.size(), radians.size());
  // The angle of jω - r in (-180°, 180°].
  const auto angle = [](const Cx& r, long double w) {
    return std::atan2(w - r.imag(), -static_cast<long double>(r.real())) * 180.0L /
           std::numbers::pi_v<long double>;
  };
  for (std::size_t k = 0; k < radians.size(); ++k) {
    const long double w = radians[k];
    const long double size =
        std::abs(static_cast<long double>(c.gain) * ValueAt(n, w) / ValueAt(d, w));
    ASSERT_NEAR(decibels[k], 20 * std::log10(size), 1e-9) << "row " << k;
    long double sum = c.inversion;
    for (const Cx& z : c.zeros) sum += angle(z, w);
    for (const Cx& p : c.poles) sum -= angle(p, w);
    ASSERT_NEAR(phase[k], static_cast<double>(sum), 1e-9) << "row " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Loops, NegativeGain,
    testing::Values(
        // 1/((s + 1)(s + 3)) at K = -2: s² + 4s + 1, poles -2 ± √3.
        NegativeGainCase{"SecondOrder", {}, {-1.0, -3.0}, -2, {"--gain", "-2"}, 0},
        // The same at K = +2 for the other sign of the Bode phase's inversion.
        NegativeGainCase{"SecondOrderPositive", {}, {-1.0, -3.0}, 2, {"--gain", "2"}, 180},
        // 1/((s + 1)(s + 2)) at K = -2: s² + 3s, a closed-loop pole at the origin.
        NegativeGainCase{"PoleAtTheOrigin", {}, {-1.0, -2.0}, -2, {"--gain", "-2"}, 0},
        // 1/(s(s + 2)) at K = -3: (s + 3)(s - 1), one pole in the right half-plane; the
        // open loop has a pole at the origin.
        NegativeGainCase{"OpenLoopPoleAtTheOrigin", {}, {0.0, -2.0}, -3, {"--gain", "-3"}, 0},
        // Equal orders: (s + 4)/(s + 2) at K = -0.25: 0.75s + 1.
        NegativeGainCase{"EqualOrdersFirst", {-4.0}, {-2.0}, -0.25, {"--gain", "-0.25"}, 0},
        // (s² + 2s + 5)/((s + 1)(s + 2)) at K = -0.6: 0.4s² + 1.8s - 1, poles 0.5 and -5.
        NegativeGainCase{"EqualOrdersSecond",
                         {{-1.0, 2.0}, {-1.0, -2.0}},
                         {-1.0, -2.0},
                         -0.6,
                         {"--gain", "-0.6"},
                         0},
        // A step of a negative range: from -1 by K <- (K - 0.02)·1.05, step 2 is
        // ((-1 - 0.02)·1.05 - 0.02)·1.05 = -1.14555.
        NegativeGainCase{"StepOfANegativeRange",
                         {-3.0},
                         {-1.0, {-2.0, 4.0}, {-2.0, -4.0}},
                         -1.14555,
                         {"--min", "-3", "--max", "-1", "--step", "2"},
                         0},
        // A range ending at 0 starts there; step 1 is (0 - 0.02)·1.05 = -0.021.
        NegativeGainCase{"StepOfARangeEndingAtZero",
                         {},
                         {0.0, -1.0, -5.0},
                         -0.021,
                         {"--min", "-10", "--max", "0", "--step", "1"},
                         0}),
    [](const testing::TestParamInfo<NegativeGainCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vireo::cli
