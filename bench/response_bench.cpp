// The closed-loop responses of an order-20 loop, 2,001 samples, each beside its reference:
// the step response against Eigen's matrix exponential (Padé, scaling and squaring) with the
// same simulation, the frequency response against direct complex evaluation, and the two
// plots. The accuracy of the step samples against the long-double reference, for every
// order, is reported as counters of BM_StepAccuracy.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <chrono>
#include <complex>
#include <numbers>
#include <random>
#include <unsupported/Eigen/MatrixFunctions>
#include <vector>

#include "locus/closed_loop.h"
#include "platform/canvas.h"
#include "response/drawing/frequency_plot.h"
#include "response/drawing/step_plot.h"
#include "response/frequency_response.h"
#include "response/step_interval.h"
#include "response/step_metrics.h"
#include "response/step_response.h"

#include "response/reference_response.h"

namespace {

using namespace vireo;
using test_support::LoopCase;

const LoopCase& Order20(bool unstable) {
  static const LoopCase stable = [] {
    std::mt19937_64 random(20);
    return test_support::RandomLoop(random, 20, false);
  }();
  static const LoopCase growing = [] {
    std::mt19937_64 random(21);
    return test_support::RandomLoop(random, 20, true);
  }();
  return unstable ? growing : stable;
}

void BM_StepResponse(benchmark::State& state) {
  const LoopCase& loop = Order20(state.range(0) != 0);
  for (auto _ : state) {
    StepResponseResult result =
        ComputeStepResponse(loop.numerator, loop.denominator, loop.gain, loop.poles);
    benchmark::DoNotOptimize(result.response.y.data());
  }
}
BENCHMARK(BM_StepResponse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// `vireo-cli step --metrics` beside the plain step above: the samples (for a picture and
// the refusals) and the metrics measured on the continuous response until it has settled.
// The second alone.
void BM_StepResponseWithMetrics(benchmark::State& state) {
  const LoopCase& loop = Order20(false);
  for (auto _ : state) {
    StepResponseResult result =
        ComputeStepResponse(loop.numerator, loop.denominator, loop.gain, loop.poles);
    benchmark::DoNotOptimize(result.response.y.data());
    const StepMetrics metrics =
        ComputeStepMetrics(loop.numerator, loop.denominator, loop.gain, loop.poles);
    benchmark::DoNotOptimize(metrics.settlingTime);
  }
}
BENCHMARK(BM_StepResponseWithMetrics)->Unit(benchmark::kMicrosecond);

// `vireo-cli step --metrics` over the plain step, measured side by side in one run (goal:
// within 3×): the random order-20 loop above (0), and one whose dominant pair is lightly
// damped (ζ = 0.001 at 1 rad/s, 18 further random stable poles), followed for thousands of
// seconds until it settles or the work allowed is done (1).
const LoopCase& LightlyDampedOrder20() {
  static const LoopCase loop = [] {
    std::mt19937_64 random(22);
    std::vector<std::complex<double>> poles = test_support::RandomRoots(random, 18, false);
    poles.insert(poles.begin(), {{-0.001, 1.0}, {-0.001, -1.0}});
    return test_support::MakeLoop(poles, {}, 1.0);
  }();
  return loop;
}

void BM_StepMetricsOverPlainStep(benchmark::State& state) {
  const LoopCase& loop = state.range(0) == 0 ? Order20(false) : LightlyDampedOrder20();
  using Clock = std::chrono::steady_clock;
  Clock::duration plain{};
  Clock::duration withMetrics{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    StepResponseResult result =
        ComputeStepResponse(loop.numerator, loop.denominator, loop.gain, loop.poles);
    benchmark::DoNotOptimize(result.response.y.data());
    const Clock::time_point stepped = Clock::now();
    result = ComputeStepResponse(loop.numerator, loop.denominator, loop.gain, loop.poles);
    benchmark::DoNotOptimize(result.response.y.data());
    const StepMetrics metrics =
        ComputeStepMetrics(loop.numerator, loop.denominator, loop.gain, loop.poles);
    benchmark::DoNotOptimize(metrics.settlingTime);
    const Clock::time_point measured = Clock::now();
    plain += stepped - start;
    withMetrics += measured - stepped;
  }
  const auto milliseconds = [&state](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() /
           static_cast<double>(state.iterations());
  };
  state.counters["step_ms"] = milliseconds(plain);
  state.counters["step_metrics_ms"] = milliseconds(withMetrics);
  state.counters["ratio"] = milliseconds(withMetrics) / milliseconds(plain);
}
BENCHMARK(BM_StepMetricsOverPlainStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StepMetrics(benchmark::State& state) {
  const LoopCase& loop = Order20(false);
  for (auto _ : state) {
    const StepMetrics metrics =
        ComputeStepMetrics(loop.numerator, loop.denominator, loop.gain, loop.poles);
    benchmark::DoNotOptimize(metrics.settlingTime);
  }
}
BENCHMARK(BM_StepMetrics)->Unit(benchmark::kMicrosecond);

// The reference computation: Eigen's exponential of M·dt in double and the same 2,001-sample
// simulation.
void BM_StepResponseEigenReference(benchmark::State& state) {
  const LoopCase& loop = Order20(state.range(0) != 0);
  for (auto _ : state) {
    const ClosedLoop closed = BuildClosedLoop(loop.numerator, loop.denominator, loop.gain);
    const double dt = ChooseStepInterval(loop.poles);
    const Eigen::MatrixXd m = test_support::LongSystemMatrix(closed).cast<double>();
    const Eigen::MatrixXd phi = (m * dt).exp();
    const double b0 = closed.b[0] / closed.a[0];
    Eigen::VectorXd z = Eigen::VectorXd::Zero(closed.order + 1);
    std::vector<double> y(ResponseSampleCount);
    for (int k = 0; k < ResponseSampleCount; ++k) {
      z(0) = 1.0;
      y[k] = z(1) + b0;
      z = phi * z;
    }
    benchmark::DoNotOptimize(y.data());
  }
}
BENCHMARK(BM_StepResponseEigenReference)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FrequencyResponse(benchmark::State& state) {
  const LoopCase& loop = Order20(false);
  for (auto _ : state) {
    FrequencyResponseResult result =
        ComputeFrequencyResponse(loop.numerator, loop.denominator, loop.gain, loop.poles);
    benchmark::DoNotOptimize(result.response.decibels.data());
  }
}
BENCHMARK(BM_FrequencyResponse)->Unit(benchmark::kMicrosecond);

// The reference: K·N(jω)/(D(jω) + K·N(jω)) by direct complex evaluation at the same
// frequencies, term by term with complex powers.
void BM_FrequencyResponseDirectReference(benchmark::State& state) {
  const LoopCase& loop = Order20(false);
  const auto span = FrequencySpanOf(loop.poles);
  for (auto _ : state) {
    std::vector<double> m(ResponseSampleCount);
    for (int k = 0; k < ResponseSampleCount; ++k) {
      const double f = std::pow(10.0, span->decades * k / 2000.0) * span->lowest;
      const std::complex<double> s(0.0, 2 * std::numbers::pi * f);
      const auto evaluate = [&s](const Polynomial& p) {
        std::complex<double> sum = 0.0;
        for (int i = 0; i < p.count; ++i) sum += p.c[i] * std::pow(s, p.count - 1 - i);
        return sum;
      };
      const std::complex<double> kn = loop.gain * evaluate(loop.numerator);
      m[k] = 20.0 * std::log10(std::abs(kn / (evaluate(loop.denominator) + kn)));
    }
    benchmark::DoNotOptimize(m.data());
  }
}
BENCHMARK(BM_FrequencyResponseDirectReference)->Unit(benchmark::kMicrosecond);

void BM_PlotStepResponse(benchmark::State& state) {
  const LoopCase& loop = Order20(false);
  const StepResponse step =
      ComputeStepResponse(loop.numerator, loop.denominator, loop.gain, loop.poles).response;
  Canvas canvas(574, 422);
  for (auto _ : state) {
    canvas.Fill(colors::White);
    benchmark::DoNotOptimize(PlotStepResponse(canvas, step.dt, step.y, true));
  }
}
BENCHMARK(BM_PlotStepResponse)->Unit(benchmark::kMicrosecond);

void BM_PlotFrequencyResponse(benchmark::State& state) {
  const LoopCase& loop = Order20(false);
  const FrequencyResponse response =
      ComputeFrequencyResponse(loop.numerator, loop.denominator, loop.gain, loop.poles).response;
  Canvas canvas(574, 422);
  for (auto _ : state) {
    canvas.Fill(colors::White);
    benchmark::DoNotOptimize(
        PlotFrequencyResponse(canvas, response.hertz, response.decibels, true));
  }
}
BENCHMARK(BM_PlotFrequencyResponse)->Unit(benchmark::kMicrosecond);

// Largest distance of the step samples from the long-double reference, relative to the
// response's range, over ten random loops of the order (stable, or with one unstable
// pole), for ours and for Eigen's exponential in double.
void BM_StepAccuracy(benchmark::State& state) {
  const int order = static_cast<int>(state.range(0));
  const bool unstable = state.range(1) != 0;
  double ours = 0.0;
  double eigen = 0.0;
  for (auto _ : state) {
    std::mt19937_64 random(1000 + order * 2 + (unstable ? 1 : 0));
    for (int trial = 0; trial < 10; ++trial) {
      const LoopCase loop = test_support::RandomLoop(random, order, unstable);
      const StepResponse step =
          ComputeStepResponse(loop.numerator, loop.denominator, loop.gain, loop.poles).response;
      const ClosedLoop closed = BuildClosedLoop(loop.numerator, loop.denominator, loop.gain);
      const auto reference = test_support::ReferenceStepResponse(closed, step.dt, 2001);
      ours = std::max(ours, test_support::RelativeToRange(step.y, reference));

      const Eigen::MatrixXd phi =
          (test_support::LongSystemMatrix(closed).cast<double>() * step.dt).exp();
      Eigen::VectorXd z = Eigen::VectorXd::Zero(order + 1);
      std::vector<double> y(2001);
      for (int k = 0; k < 2001; ++k) {
        z(0) = 1.0;
        y[k] = z(1) + closed.b[0] / closed.a[0];
        z = phi * z;
      }
      eigen = std::max(eigen, test_support::RelativeToRange(y, reference));
    }
  }
  state.counters["ours"] = ours;
  state.counters["eigen_double"] = eigen;
}
BENCHMARK(BM_StepAccuracy)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 20, 1), {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
