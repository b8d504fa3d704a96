#include "response/step_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace vireo {
namespace {

// The closed loop ωn²/(s² + 2ζωn·s + ωn²), made by K = ωn² over s(s + 2ζωn), and its
// step response in closed form.
struct SecondOrder {
  double zeta;
  double wn;
  double Wd() const { return wn * std::sqrt(1 - zeta * zeta); }
  double Y(double t) const {
    const double s = zeta / std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-zeta * wn * t) * (std::cos(Wd() * t) + s * std::sin(Wd() * t));
  }
};

double Bisect(const std::function<double(double)>& f, double a, double b) {
  for (int i = 0; i < 200; ++i) {
    const double m = 0.5 * (a + b);
    if (m <= a || m >= b) break;
    ((f(m) < 0) == (f(a) < 0) ? a : b) = m;
  }
  return 0.5 * (a + b);
}

// The first time f becomes >= 0 on a fine grid, refined by bisection.
double FirstTime(const std::function<double(double)>& f, double end) {
  for (int i = 1; i <= 1000000; ++i) {
    const double t = end * i / 1000000;
    if (f(t) >= 0) return Bisect(f, end * (i - 1) / 1000000, t);
  }
  return NAN;
}

TEST(ComputeStepMetrics, SecondOrderLoopsMatchTheirClosedForms) {
  for (const SecondOrder loop :
       {SecondOrder{0.2, 3.0}, SecondOrder{0.5, 1.0}, SecondOrder{0.7, 10.0}}) {
    SCOPED_TRACE(loop.zeta);
    Polynomial n;
    n.count = 1;
    n.c[0] = 1.0;
    Polynomial d;
    d.count = 3;
    d.c = {1.0, 2 * loop.zeta * loop.wn, 0.0};
    const double gain = loop.wn * loop.wn;
    const std::vector<Complex> poles{{-loop.zeta * loop.wn, loop.Wd()},
                                     {-loop.zeta * loop.wn, -loop.Wd()}};
    const StepResponseResult step = ComputeStepResponse(n, d, gain, poles);
    ASSERT_FALSE(step.error);
    const StepMetrics m = ComputeStepMetrics(n, d, gain, poles, step.response);
    ASSERT_TRUE(m.stable);
    ASSERT_TRUE(m.finalValue && m.overshoot && m.riseTime && m.settlingTime);
    EXPECT_NEAR(*m.finalValue, 1.0, 1e-12);

    const double overshoot =
        100 * std::exp(-std::numbers::pi * loop.zeta / std::sqrt(1 - loop.zeta * loop.zeta));
    EXPECT_NEAR(*m.overshoot, overshoot, 1e-6 * overshoot);
    const double peakTime = std::numbers::pi / loop.Wd();
    EXPECT_NEAR(m.peakTime, peakTime, 1e-6 * peakTime);

    const double end = 2000 * step.response.dt;
    const double rise = FirstTime([&](double t) { return loop.Y(t) - 0.9; }, end) -
                        FirstTime([&](double t) { return loop.Y(t) - 0.1; }, end);
    EXPECT_NEAR(*m.riseTime, rise, 1e-6 * rise);

    // Settling: the last time the response is 2 % away, found backwards on a fine grid.
    double settling = 0;
    for (int i = 1000000; i > 0; --i) {
      const double t = end * i / 1000000;
      if (std::fabs(loop.Y(t) - 1) > 0.02) {
        settling = Bisect([&](double x) { return std::fabs(loop.Y(x) - 1) - 0.02; }, t,
                          end * (i + 1) / 1000000);
        break;
      }
    }
    EXPECT_NEAR(*m.settlingTime, settling, 1e-6 * settling);
  }
}

TEST(ComputeStepMetrics, AnUnstableLoopHasNoFinalValue) {
  Polynomial n;
  n.count = 1;
  n.c[0] = 1.0;
  Polynomial d;
  d.count = 2;
  d.c[0] = 1.0;
  d.c[1] = -1.0;  // K/(s - 1) at K = 0.5: the pole stays at +0.5
  const std::vector<Complex> poles{{0.5, 0.0}};
  const StepResponseResult step = ComputeStepResponse(n, d, 0.5, poles);
  ASSERT_FALSE(step.error);
  const StepMetrics m = ComputeStepMetrics(n, d, 0.5, poles, step.response);
  EXPECT_FALSE(m.stable);
  EXPECT_FALSE(m.finalValue);
  EXPECT_FALSE(m.settlingTime);
}

}  // namespace
}  // namespace vireo
