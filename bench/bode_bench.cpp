#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "bode/bode_readout.h"
#include "bode/bode_response.h"
#include "bode/drawing/bode_cursor.h"
#include "bode/drawing/bode_plot.h"
#include "support/polynomials.h"

// The Bode command's pure work at the largest order: the response of an order-20 loop at
// 2001 frequencies, its plot on the 574 x 422 picture, and one cursor step.

namespace {

using namespace vireo;

Polynomial Monic(const std::vector<std::complex<double>>& roots) {
  const std::vector<double> c = test_support::FromRoots(roots);
  Polynomial p;
  p.count = static_cast<int>(c.size());
  for (std::size_t i = 0; i < c.size(); ++i) p.c[i] = c[i];
  return p;
}

// Twenty zeros and twenty poles in conjugate pairs spread over the left half-plane.
struct OrderTwentyLoop {
  std::vector<Complex> zeros;
  std::vector<Complex> poles;
  std::vector<Complex> closedLoop;
  BodeInput input;

  OrderTwentyLoop() {
    std::vector<std::complex<double>> z;
    std::vector<std::complex<double>> p;
    for (int i = 0; i < 10; ++i) {
      const double angle = std::numbers::pi * (0.55 + 0.04 * i);
      const std::complex<double> pole = std::polar(1.0 + i, angle);
      const std::complex<double> zero = std::polar(1.5 + 0.8 * i, angle + 0.02);
      p.insert(p.end(), {pole, std::conj(pole)});
      z.insert(z.end(), {zero, std::conj(zero)});
    }
    for (const auto& r : z) zeros.push_back({r.real(), r.imag()});
    for (const auto& r : p) poles.push_back({r.real(), r.imag()});
    closedLoop = poles;
    input.numerator = Monic(z);
    input.denominator = Monic(p);
    input.zeros = zeros;
    input.openLoopPoles = poles;
    input.closedLoopPoles = closedLoop;
    input.gain = 3.0;
  }
};

void BM_ComputeBodeResponse(benchmark::State& state) {
  const OrderTwentyLoop loop;
  for (auto _ : state) {
    BodeResult result = ComputeBodeResponse(loop.input);
    benchmark::DoNotOptimize(result.response.phase.data());
  }
}
BENCHMARK(BM_ComputeBodeResponse)->Unit(benchmark::kMicrosecond);

void BM_PlotBode(benchmark::State& state) {
  const OrderTwentyLoop loop;
  const BodeResponse response = ComputeBodeResponse(loop.input).response;
  const Canvas blank(574, 422);
  Canvas canvas(574, 422);
  BodeColumns columns;
  for (auto _ : state) {
    canvas.CopyFrom(blank);  // the mode starts every plot on the blank picture
    PlotBode(canvas, response, true, columns);
    benchmark::DoNotOptimize(canvas.Pixel(300, 200));
  }
}
BENCHMARK(BM_PlotBode)->Unit(benchmark::kMicrosecond);

// Erase the old stroke, draw the new one, make the listing lines.
void BM_CursorStep(benchmark::State& state) {
  const OrderTwentyLoop loop;
  Canvas canvas(574, 422);
  BodeColumns columns;
  PlotBode(canvas, ComputeBodeResponse(loop.input).response, true, columns);
  int x = 100;
  DrawBodeCursorStroke(canvas, x);
  for (auto _ : state) {
    const int next = x == 500 ? 100 : x + 1;
    DrawBodeCursorStroke(canvas, x);
    DrawBodeCursorStroke(canvas, next);
    x = next;
    std::vector<std::string> lines = BodeReadoutLines(columns, x);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_CursorStep)->Unit(benchmark::kMicrosecond);

}  // namespace
