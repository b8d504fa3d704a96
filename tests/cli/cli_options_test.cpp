// vireo-cli's options --gain, --metrics, --margins and --offset-180, each run with and
// without, against closed forms of two loops worked in this file:
//   A: K/(s(s + 1)(s + 2)) at K = 2, phase crossover at ω = √2 with |L| = K/6;
//   B: 5/(s² + 1.2s + 10) at K = -1, whose closed loop is -5/(s² + 1.2s + 5).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_capture.h"

namespace vireo::cli {
namespace {

using capture::Cli;
using capture::CliRun;
using capture::Column;

constexpr double Pi = std::numbers::pi;
constexpr double Degrees = 180.0 / Pi;
const double Sqrt2 = std::numbers::sqrt2;

// Loop A at K = 2: |L(jω)| = K/(ω·√(ω² + 1)·√(ω² + 4)), ∠L(jω) = -90° - atan ω - atan(ω/2).
constexpr double GainA = 2.0;
double MagnitudeA(double w) {
  return GainA / (w * std::sqrt(w * w + 1) * std::sqrt(w * w + 4));
}
double PhaseA(double w) {
  return -90.0 - (std::atan(w) + std::atan(w / 2)) * Degrees;
}
// The gain crossover: |L| falls through 1 once, found by bisection.
double CrossoverA() {
  double lo = 1e-3, hi = 10.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (MagnitudeA(mid) > 1.0 ? lo : hi) = mid;
  }
  return lo;
}

// Loop B's closed loop at K = -1: y(t) = -(1 - e^(-σt)·(cos ωt + σ/ω·sin ωt)), σ = 0.6,
// ω = √(5 - 0.36).
constexpr double SigmaB = 0.6;
const double OmegaB = std::sqrt(4.64);
double StepB(double t) {
  return -(1 -
           std::exp(-SigmaB * t) * (std::cos(OmegaB * t) + SigmaB / OmegaB * std::sin(OmegaB * t)));
}
// The time at which y first reaches `level` (between 0 and the peak -1 - e^(-σπ/ω)), by
// bisection over the first half period, where y falls monotonically.
double FirstReachingB(double level) {
  double lo = 0.0, hi = Pi / OmegaB;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (StepB(mid) > level ? lo : hi) = mid;
  }
  return lo;
}

void ExpectClose(double actual, double expected, double tolerance, const std::string& what) {
  EXPECT_NEAR(actual, expected, tolerance * std::max(1.0, std::fabs(expected))) << what;
}

// Every value of a column against its closed form at the row's rad/s (or time).
void ExpectColumn(const std::string& out, const std::string& argument, const std::string& column,
                  const std::function<double(double)>& expected, double tolerance) {
  const std::vector<double> x = Column(out, argument);
  const std::vector<double> y = Column(out, column);
  ASSERT_EQ(x.size(), y.size());
  ASSERT_FALSE(x.empty()) << column;
  for (std::size_t k = 0; k < x.size(); ++k) {
    ExpectClose(y[k], expected(x[k]), tolerance, column + " at row " + std::to_string(k));
  }
}

void ExpectOnly(const std::vector<double>& values, double expected, double tolerance,
                const std::string& what) {
  ASSERT_EQ(values.size(), 1u) << what;
  ExpectClose(values[0], expected, tolerance, what);
}

// The Hz column is the rad/s column over 2π.
void ExpectHertz(const std::string& out, const std::string& hz, const std::string& radians) {
  const std::vector<double> h = Column(out, hz);
  const std::vector<double> w = Column(out, radians);
  ASSERT_EQ(h.size(), w.size());
  for (std::size_t k = 0; k < h.size(); ++k) ExpectClose(h[k] * 2 * Pi, w[k], 1e-14, hz);
}

struct OptionCase {
  std::string name;
  std::vector<std::string> arguments;
  std::function<void(const std::string& out)> expect;
};

void PrintTo(const OptionCase& c, std::ostream* os) {
  *os << c.name;
}

class OptionsAgainstClosedForms : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionsAgainstClosedForms, SayWhatTheClosedFormSays) {
  const CliRun run = Cli(GetParam().arguments);
  ASSERT_EQ(run.status, ExitSuccess) << run.err;
  GetParam().expect(run.out);
}

// Margins of loop A at K = 2: 20·log10(6/K) at √2 rad/s; 180° + ∠L and its delay at the
// gain crossover.
void ExpectMarginsA(const std::string& out) {
  const double wc = CrossoverA();
  const double phaseMargin = 180.0 + PhaseA(wc);
  ExpectOnly(Column(out, "gain_margin_db"), 20 * std::log10(6 / GainA), 1e-12, "gain margin");
  ExpectOnly(Column(out, "gain_margin_frequency_rad_s"), Sqrt2, 1e-12, "phase crossover");
  ExpectOnly(Column(out, "phase_margin_deg"), phaseMargin, 1e-9, "phase margin");
  ExpectOnly(Column(out, "phase_margin_frequency_rad_s"), wc, 1e-9, "gain crossover");
  ExpectOnly(Column(out, "delay_margin_s"), phaseMargin / Degrees / wc, 1e-9, "delay margin");
  ExpectHertz(out, "gain_margin_frequency_hz", "gain_margin_frequency_rad_s");
  ExpectHertz(out, "phase_margin_frequency_hz", "phase_margin_frequency_rad_s");
}

INSTANTIATE_TEST_SUITE_P(
    WithAndWithout, OptionsAgainstClosedForms,
    ::testing::Values(
        // --gain K: s³ + 3s² + 2s + 6 = (s + 3)(s² + 2).
        OptionCase{"GainGiven",
                   {"poles", "1", "1 3 2 0", "--gain", "6"},
                   [](const std::string& out) {
                     EXPECT_EQ(Column(out, "gain"), std::vector<double>(3, 6.0));
                     std::vector<double> re = Column(out, "real");
                     std::vector<double> im = Column(out, "imag");
                     std::sort(re.begin(), re.end());
                     std::sort(im.begin(), im.end());
                     ASSERT_EQ(re.size(), 3u);
                     ExpectClose(re[0], -3, 1e-13, "real pole");
                     ExpectClose(re[2], 0, 1e-13, "pair on the axis");
                     ExpectClose(im[0], -Sqrt2, 1e-13, "pair");
                     ExpectClose(im[2], Sqrt2, 1e-13, "pair");
                   }},
        // Without --gain, step 2 of the sweep from 0: K = ((0 + 0.02)·1.05 + 0.02)·1.05 =
        // 0.04305, and s² + 2s + K has the poles -1 ± √(1 - K).
        OptionCase{"GainOfAStep",
                   {"poles", "1", "1 2 0", "--step", "2"},
                   [](const std::string& out) {
                     const double k = ((0 + 0.02) * 1.05 + 0.02) * 1.05;
                     EXPECT_EQ(Column(out, "gain"), std::vector<double>(2, k));
                     std::vector<double> re = Column(out, "real");
                     std::sort(re.begin(), re.end());
                     ASSERT_EQ(re.size(), 2u);
                     ExpectClose(re[0], -1 - std::sqrt(1 - k), 1e-13, "pole");
                     ExpectClose(re[1], -1 + std::sqrt(1 - k), 1e-13, "pole");
                   }},
        // --metrics: loop B's figures from its closed form, measured from y(0) = 0 toward
        // -1: the peak -1 - e^(-σπ/ω) at π/ω, then the first trough once risen at 2π/ω.
        OptionCase{"MetricsGiven",
                   {"step", "5", "1 1.2 10", "--gain", "-1", "--metrics"},
                   [](const std::string& out) {
                     const double decay = std::exp(-SigmaB * Pi / OmegaB);
                     ExpectOnly(Column(out, "initial_value"), 0, 1e-14, "initial");
                     ExpectOnly(Column(out, "final_value"), -1, 1e-14, "final");
                     ExpectOnly(Column(out, "peak"), -1 - decay, 1e-9, "peak");
                     ExpectOnly(Column(out, "peak_time_s"), Pi / OmegaB, 1e-6, "peak time");
                     ExpectOnly(Column(out, "overshoot_percent"), 100 * decay, 1e-7, "overshoot");
                     ExpectOnly(Column(out, "undershoot_percent"), 0, 1e-12, "undershoot");
                     ExpectOnly(Column(out, "rise_time_s"),
                                FirstReachingB(-0.9) - FirstReachingB(-0.1), 1e-6, "rise time");
                     ExpectOnly(Column(out, "settling_min"), -1 - decay, 1e-9, "settling min");
                     ExpectOnly(Column(out, "settling_max"), -1 + decay * decay, 1e-9,
                                "settling max");
                   }},
        // Without --metrics, the samples: the dominant pair -0.6 ± j2.154 gives ten time
        // constants, 10/0.6 s, before ten periods (29.2 s), so t = k/120 s.
        OptionCase{"MetricsAbsent",
                   {"step", "5", "1 1.2 10", "--gain", "-1"},
                   [](const std::string& out) {
                     const std::vector<double> t = Column(out, "time_s");
                     ASSERT_EQ(t.size(), 2001u);
                     for (std::size_t k = 0; k < t.size(); k += 250) {
                       ExpectClose(t[k], static_cast<double>(k) / 120, 1e-13, "time");
                     }
                     ExpectColumn(out, "time_s", "output", StepB, 1e-10);
                   }},
        // --margins, each of its three tables alone.
        OptionCase{"MarginsGiven",
                   {"bode", "1", "1 3 2 0", "--gain", "2", "--margins", "--table", "margins"},
                   ExpectMarginsA},
        OptionCase{
            "MarginsPhaseCrossovers",
            {"bode", "1", "1 3 2 0", "--gain", "2", "--margins", "--table", "phase_crossovers"},
            [](const std::string& out) {
              ExpectOnly(Column(out, "frequency_rad_s"), Sqrt2, 1e-12, "crossover");
              ExpectOnly(Column(out, "gain_margin_db"), 20 * std::log10(3.0), 1e-12, "margin");
              ExpectHertz(out, "frequency_hz", "frequency_rad_s");
            }},
        OptionCase{
            "MarginsGainCrossovers",
            {"bode", "1", "1 3 2 0", "--gain", "2", "--margins", "--table", "gain_crossovers"},
            [](const std::string& out) {
              ExpectOnly(Column(out, "frequency_rad_s"), CrossoverA(), 1e-9, "crossover");
              ExpectOnly(Column(out, "phase_margin_deg"), 180 + PhaseA(CrossoverA()), 1e-9,
                         "margin");
              ExpectHertz(out, "frequency_hz", "frequency_rad_s");
            }},
        // The offset moves the phase curve only, never the margins.
        OptionCase{"MarginsWithOffset",
                   {"bode", "1", "1 3 2 0", "--gain", "2", "--margins", "--offset-180", "--table",
                    "margins"},
                   ExpectMarginsA},
        // Without --margins, the rows of the curve: a positive gain adds the summing
        // junction's 180°.
        OptionCase{"MarginsAbsent",
                   {"bode", "1", "1 3 2 0", "--gain", "2"},
                   [](const std::string& out) {
                     EXPECT_EQ(Column(out, "frequency_rad_s").size(), 2001u);
                     ExpectHertz(out, "frequency_hz", "frequency_rad_s");
                     ExpectColumn(
                         out, "frequency_rad_s", "magnitude_db",
                         [](double w) { return 20 * std::log10(MagnitudeA(w)); }, 1e-10);
                     ExpectColumn(
                         out, "frequency_rad_s", "phase_deg",
                         [](double w) { return 180 + PhaseA(w); }, 1e-10);
                   }},
        // --offset-180: the phase of L itself.
        OptionCase{"OffsetGiven",
                   {"bode", "1", "1 3 2 0", "--gain", "2", "--offset-180"},
                   [](const std::string& out) {
                     ExpectColumn(out, "frequency_rad_s", "phase_deg", PhaseA, 1e-10);
                   }},
        // A negative gain (positive feedback) adds no 180°; the magnitude is that of |K|:
        // 5/|10 - ω² + j1.2ω| and -atan2(1.2ω, 10 - ω²).
        OptionCase{
            "NegativeGainWithoutOffset",
            {"bode", "5", "1 1.2 10", "--gain", "-1"},
            [](const std::string& out) {
              ExpectColumn(
                  out, "frequency_rad_s", "magnitude_db",
                  [](double w) { return 20 * std::log10(5 / std::hypot(10 - w * w, 1.2 * w)); },
                  1e-10);
              ExpectColumn(
                  out, "frequency_rad_s", "phase_deg",
                  [](double w) { return -std::atan2(1.2 * w, 10 - w * w) * Degrees; }, 1e-10);
            }},
        OptionCase{"NegativeGainWithOffset",
                   {"bode", "5", "1 1.2 10", "--gain", "-1", "--offset-180"},
                   [](const std::string& out) {
                     ExpectColumn(
                         out, "frequency_rad_s", "phase_deg",
                         [](double w) { return -180 - std::atan2(1.2 * w, 10 - w * w) * Degrees; },
                         1e-10);
                   }}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vireo::cli
