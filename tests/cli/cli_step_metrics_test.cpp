// `vireo-cli step --metrics` against the closed form of each loop's step response, with the
// samples over a very short, the default and a very long span: the figures are measured on
// the continuous response and must not move with the samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_capture.h"

namespace vireo::cli {
namespace {

using capture::Cli;
using capture::CliRun;
using capture::Column;
using Complex = std::complex<double>;

std::vector<double> Coefficients(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> c;
  for (double v; in >> v;) c.push_back(v);
  return c;
}

Complex Evaluate(const std::vector<double>& p, Complex s) {
  Complex sum = 0.0;
  for (double c : p) sum = sum * s + c;
  return sum;
}

std::vector<double> Derivative(const std::vector<double>& p) {
  std::vector<double> d;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    d.push_back(p[i] * static_cast<double>(p.size() - 1 - i));
  }
  return d;
}

// The step response of K·N/(D + K·N) = b/a with distinct poles p_i, by partial fractions of
// b(s)/(s·a(s)): y(t) = F + Σ r_i·e^(p_i·t) with F = b(0)/a(0) and r_i = b(p_i)/(p_i·a'(p_i)).
class ClosedFormStep {
 public:
  ClosedFormStep(const std::string& numerator, const std::string& denominator, double gain,
                 const std::vector<Complex>& poles)
      : poles_(poles) {
    const std::vector<double> n = Coefficients(numerator);
    a_ = Coefficients(denominator);
    b_.assign(a_.size(), 0.0);
    for (std::size_t i = 0; i < n.size(); ++i) {
      const std::size_t j = a_.size() - n.size() + i;
      b_[j] = gain * n[i];
      a_[j] += gain * n[i];
    }
    final_ = b_.back() / a_.back();
    const std::vector<double> slope = Derivative(a_);
    for (const Complex& p : poles_) residues_.push_back(Evaluate(b_, p) / (p * Evaluate(slope, p)));
  }
  // |a(p)| over the size of its terms, for each pole given: the check that they are a's.
  double WorstPoleResidual() const {
    double worst = 0.0;
    for (const Complex& p : poles_) {
      double size = 0.0;
      for (double c : a_) size = size * std::abs(p) + std::fabs(c);
      worst = std::max(worst, std::abs(Evaluate(a_, p)) / size);
    }
    return worst;
  }
  double Final() const { return final_; }
  double operator()(double t) const {
    Complex sum = 0.0;
    for (std::size_t i = 0; i < poles_.size(); ++i) sum += residues_[i] * std::exp(poles_[i] * t);
    return final_ + sum.real();
  }
  double Slope(double t) const {
    Complex sum = 0.0;
    for (std::size_t i = 0; i < poles_.size(); ++i) {
      sum += residues_[i] * poles_[i] * std::exp(poles_[i] * t);
    }
    return sum.real();
  }
  // Σ |r_i|·e^(Re p_i·t): |y(t) − F| never exceeds it, and it only decreases.
  double Envelope(double t) const {
    double sum = 0.0;
    for (std::size_t i = 0; i < poles_.size(); ++i) {
      sum += std::abs(residues_[i]) * std::exp(poles_[i].real() * t);
    }
    return sum;
  }

 private:
  std::vector<Complex> poles_;
  std::vector<Complex> residues_;
  std::vector<double> a_;
  std::vector<double> b_;
  double final_ = 0.0;
};

// A root of f between a and b, where f changes sign, to the resolution of doubles.
double Bisect(const std::function<double(double)>& f, double a, double b) {
  const bool negativeAtA = f(a) < 0;
  for (int i = 0; i < 200; ++i) {
    const double m = 0.5 * (a + b);
    if (m <= a || m >= b) break;
    ((f(m) < 0) == negativeAtA ? a : b) = m;
  }
  return 0.5 * (a + b);
}

// The figures read off a dense walk of the closed form, each refined by bisection on it.
struct Figures {
  double initial = 0.0;
  double final = 0.0;
  double rise = 0.0;
  double peak = 0.0;
  double peakTime = 0.0;
  double overshoot = 0.0;
  double undershoot = 0.0;
  double settling = 0.0;
  double settlingMin = 0.0;
  double settlingMax = 0.0;
};

Figures ReferenceFigures(const ClosedFormStep& y, double band) {
  Figures f;
  f.initial = y(0.0);
  f.final = y.Final();
  const double change = f.final - f.initial;
  const double size = std::fabs(change);
  const double sign = change < 0 ? -1.0 : 1.0;
  // After `inBand` the envelope alone keeps the response inside the band; the walk goes on
  // until the envelope is a millionth of the change, past any later peak or trough.
  const auto envelopeAt = [&y](double level) {
    double hi = 1.0;
    while (y.Envelope(hi) > level) hi *= 2;
    return Bisect([&](double t) { return y.Envelope(t) - level; }, 0.0, hi);
  };
  const double inBand = envelopeAt(band * size);
  const double end = envelopeAt(1e-6 * size);
  constexpr int points = 400000;
  const auto at = [end](int i) { return end * i / points; };
  int peak = 0, lowest = 0, risenLow = -1, lastOutside = -1;
  int first10 = -1, first90 = -1;
  for (int i = 0; i <= points; ++i) {
    const double v = sign * y(at(i));
    if (v > sign * y(at(peak))) peak = i;
    if (v < sign * y(at(lowest))) lowest = i;
    if (first10 < 0 && v >= sign * (f.initial + 0.1 * change)) first10 = i;
    if (first90 < 0 && v >= sign * (f.initial + 0.9 * change)) first90 = i;
    if (first90 >= 0 && (risenLow < 0 || v < sign * y(at(risenLow)))) risenLow = i;
    if (at(i) <= inBand && std::fabs(y(at(i)) - f.final) > band * size) lastOutside = i;
  }
  // A turning point near sample i: the zero of y' between its neighbours.
  const auto turn = [&](int i) {
    return Bisect([&](double t) { return y.Slope(t); }, at(i - 1), at(i + 1));
  };
  const auto reach = [&](int i, double fraction) {
    const double level = f.initial + fraction * change;
    return Bisect([&](double t) { return y(t) - level; }, at(i - 1), at(i));
  };
  f.peakTime = peak > 0 && peak < points ? turn(peak) : at(peak);
  f.peak = y(f.peakTime);
  const double low = lowest > 0 ? y(turn(lowest)) : f.initial;
  f.overshoot = std::max(0.0, 100 * sign * (f.peak - f.final) / size);
  f.undershoot = std::max(0.0, 100 * sign * (f.initial - low) / size);
  f.rise = reach(first90, 0.9) - reach(first10, 0.1);
  // Once risen, the smallest value: the 90 % level itself when the response only rises on.
  const double risen = risenLow == first90  ? f.initial + 0.9 * change
                       : risenLow == points ? y(at(risenLow))
                                            : y(turn(risenLow));
  f.settlingMin = std::min(risen, f.peak);
  f.settlingMax = std::max(risen, f.peak);
  f.settling = Bisect([&](double t) { return std::fabs(y(t) - f.final) - band * size; },
                      at(lastOutside), at(lastOutside + 1));
  return f;
}

struct MetricsLoop {
  const char* name;
  std::string numerator;
  std::string denominator;
  double gain;
  std::vector<Complex> poles;  // of D + K·N, factored by hand
};

void PrintTo(const MetricsLoop& loop, std::ostream* os) {
  *os << loop.name;
}

// Times and values agree to this fraction of their size: far below any sample interval.
constexpr double kTight = 1e-10;

void ExpectClose(double found, double expected, const char* what) {
  EXPECT_NEAR(found, expected, kTight * std::max(1.0, std::fabs(expected))) << what;
}

class StepMetricsOfTheContinuousResponse : public testing::TestWithParam<MetricsLoop> {};

TEST_P(StepMetricsOfTheContinuousResponse, AreTheClosedFormsWhateverTheSpan) {
  const MetricsLoop& loop = GetParam();
  const ClosedFormStep y(loop.numerator, loop.denominator, loop.gain, loop.poles);
  ASSERT_LT(y.WorstPoleResidual(), 1e-14) << "the poles of the table are not the loop's";
  const Figures expected = ReferenceFigures(y, 0.02);

  std::optional<std::string> first;
  for (const std::vector<std::string>& span :
       {std::vector<std::string>{"--tfinal", "0.001"}, std::vector<std::string>{},
        std::vector<std::string>{"--tfinal", "10000"}}) {
    std::vector<std::string> arguments{
        "step", loop.numerator, loop.denominator, "--gain", std::to_string(loop.gain), "--metrics"};
    arguments.insert(arguments.end(), span.begin(), span.end());
    SCOPED_TRACE(span.empty() ? "the default span" : "--tfinal " + span[1]);
    const CliRun run = Cli(arguments);
    ASSERT_EQ(run.status, ExitSuccess) << run.err;
    EXPECT_EQ(run.err, "");
    const auto value = [&run](const char* column) { return Column(run.out, column).at(0); };
    ExpectClose(value("initial_value"), expected.initial, "initial value");
    ExpectClose(value("final_value"), expected.final, "final value");
    ExpectClose(value("rise_time_s"), expected.rise, "rise time");
    ExpectClose(value("overshoot_percent"), expected.overshoot, "overshoot");
    ExpectClose(value("undershoot_percent"), expected.undershoot, "undershoot");
    ExpectClose(value("settling_time_s"), expected.settling, "settling time");
    ExpectClose(value("settling_min"), expected.settlingMin, "settling min");
    if (expected.overshoot > 0) {
      ExpectClose(value("peak"), expected.peak, "peak");
      ExpectClose(value("peak_time_s"), expected.peakTime, "peak time");
      ExpectClose(value("settling_max"), expected.settlingMax, "settling max");
    } else {
      // No overshoot: the largest value comes at the end, short of the final value by at
      // most 0.01 % of the change.
      const double change = expected.final - expected.initial;
      const double shortfall = (expected.final - value("peak")) / change;
      EXPECT_GE(shortfall, 0.0);
      EXPECT_LE(shortfall, 1e-4);
      EXPECT_EQ(value("settling_max"), value("peak"));
    }
    // Not only close: the same figures, whatever the samples.
    if (!first) first = run.out;
    EXPECT_EQ(run.out, *first);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ClosedForms, StepMetricsOfTheContinuousResponse,
    testing::Values(
        // 5/(s² + 2s + 5): ζ = 1/√5; the samples of 10000 s fall 5 s apart, past the peak.
        MetricsLoop{"ZetaOneOverRootFive", "1", "1 2 0", 5.0, {{-1, 2}, {-1, -2}}},
        MetricsLoop{
            "Zeta02", "1", "1 1.2 0", 9.0, {{-0.6, std::sqrt(8.64)}, {-0.6, -std::sqrt(8.64)}}},
        // ζ = 0.005: it settles at 78 s, long after the default ten periods (6.3 s).
        MetricsLoop{"LightlyDamped",
                    "1",
                    "1 0.1 100",
                    1.0,
                    {{-0.05, std::sqrt(101 - 0.0025)}, {-0.05, -std::sqrt(101 - 0.0025)}}},
        // -5/(s² + 1.2s + 5), heading for -1.
        MetricsLoop{"NegativeGain",
                    "1",
                    "1 1.2 10",
                    -5.0,
                    {{-0.6, std::sqrt(4.64)}, {-0.6, -std::sqrt(4.64)}}},
        // 0.3(s + 20)/(s² + 0.4s + 11): a zero, and settling at 19 s.
        MetricsLoop{"SecondOrderWithAZero",
                    "1 20",
                    "1 0.1 5",
                    0.3,
                    {{-0.2, std::sqrt(10.96)}, {-0.2, -std::sqrt(10.96)}}},
        // 2/(s + 3): no overshoot.
        MetricsLoop{"FirstOrder", "2", "1 1", 1.0, {{-3, 0}}},
        // (s + 2)/(2s + 3): a direct feedthrough, from y(0) = 1/2 to 2/3.
        MetricsLoop{"FirstOrderWithFeedthrough", "1 2", "1 1", 1.0, {{-1.5, 0}}},
        // 50/((s + 100)(s + 0.5)): the points spread out once the fast mode has died.
        MetricsLoop{"FastAndSlowPoles", "1", "1 100.5 0", 50.0, {{-100, 0}, {-0.5, 0}}},
        // 50500/((s² + 2s + 5)(s² + 20s + 10100)): a fast ringing pair over the slow one.
        MetricsLoop{"FastRingingPair",
                    "1",
                    "1 22 10145 20300 0",
                    50500.0,
                    {{-1, 2}, {-1, -2}, {-10, 100}, {-10, -100}}},
        // 896(s + 1.0078125)/((s + 1)(s² + 6s + 909)): the zero all but cancels the slow
        // pole, and the fast ring is the last to leave the band, at 1.3 s, four of its time
        // constants in.
        MetricsLoop{"FastRingSettlesLast",
                    "1 1.0078125",
                    "1 7 19 6",
                    896.0,
                    {{-1, 0}, {-3, 30}, {-3, -30}}},
        // 15/((s + 3)(s² + 2s + 5)).
        MetricsLoop{"ThirdOrder", "1", "1 5 11 0", 15.0, {{-3, 0}, {-1, 2}, {-1, -2}}},
        // 5(s + 1)/((s + 0.5)(s² + 4s + 20)): the slow real pole leads.
        MetricsLoop{"ThirdOrderSlowPole", "1 1", "1 4.5 17 5", 5.0, {{-0.5, 0}, {-2, 4}, {-2, -4}}},
        // -2(s - 2)/((s + 1)(s² + 2s + 10)): the zero in the right half-plane starts it the
        // wrong way.
        MetricsLoop{
            "ThirdOrderUndershoot", "1 -2", "1 3 14 6", -2.0, {{-1, 0}, {-1, 3}, {-1, -3}}}),
    [](const testing::TestParamInfo<MetricsLoop>& info) { return std::string(info.param.name); });

// The textbook figures of the second-order rows and the first-order one, beside the dense
// walk: for ωn²/(s² + 2ζωn·s + ωn²) the overshoot e^(-πζ/√(1-ζ²)) at π/ωd; for a/(s + a) the
// rise ln 9/a and the 2 % settling ln 50/a.
TEST(StepMetricsOfTheContinuousResponse, AgreeWithTheTextbook) {
  struct Case {
    std::vector<std::string> arguments;
    double zeta, omegaN;  // second order
  };
  for (const Case& c :
       {Case{{"step", "1", "1 2 0", "--gain", "5", "--metrics", "--tfinal", "10000"},
             1 / std::sqrt(5.0),
             std::sqrt(5.0)},
        Case{{"step", "1", "1 1.2 0", "--gain", "9", "--metrics", "--tfinal", "0.01"}, 0.2, 3.0}}) {
    const CliRun run = Cli(c.arguments);
    ASSERT_EQ(run.status, ExitSuccess) << run.err;
    const double wd = c.omegaN * std::sqrt(1 - c.zeta * c.zeta);
    ExpectClose(Column(run.out, "overshoot_percent").at(0),
                100 * std::exp(-std::numbers::pi * c.zeta / std::sqrt(1 - c.zeta * c.zeta)),
                "overshoot");
    ExpectClose(Column(run.out, "peak_time_s").at(0), std::numbers::pi / wd, "peak time");
  }
  // 2/(s + 1) closed at K = 1: 2/(s + 3).
  const CliRun first = Cli({"step", "2", "1 1", "--gain", "1", "--metrics", "--tfinal", "0.001"});
  ASSERT_EQ(first.status, ExitSuccess) << first.err;
  ExpectClose(Column(first.out, "rise_time_s").at(0), std::log(9.0) / 3, "rise time");
  ExpectClose(Column(first.out, "settling_time_s").at(0), std::log(50.0) / 3, "settling time");
}

}  // namespace
}  // namespace vireo::cli
