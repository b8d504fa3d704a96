#include "calculation/locus_calculation.h"

#include <gtest/gtest.h>

#include <complex>
#include <limits>
#include <memory>

namespace vireo {
namespace {

TransferFunction Function(std::initializer_list<double> numerator,
                          std::initializer_list<double> denominator) {
  TransferFunction f;
  for (double c : numerator) f.numerator.c[f.numerator.count++] = c;
  for (double c : denominator) f.denominator.c[f.denominator.count++] = c;
  return f;
}

// |D(r) + K·N(r)| against the size of its terms, evaluated here by Horner's rule.
double BackwardError(const TransferFunction& f, double gain, const Complex& root) {
  const std::complex<double> s(root.re, root.im);
  const int n = f.denominator.count;
  const int offset = n - f.numerator.count;
  std::complex<double> value = 0.0;
  double size = 0.0;
  for (int i = 0; i < n; ++i) {
    const double c = f.denominator.c[i] + (i >= offset ? gain * f.numerator.c[i - offset] : 0.0);
    value = value * s + c;
    size = size * std::abs(s) + std::abs(c);
  }
  return size == 0.0 ? std::abs(value) : std::abs(value) / size;  // a root at 0: c_n = 0
}

// (s + 2)(s + 3) over s(s + 1)(s^2 + 2s + 2) for gains 0 to 40: two zeros, four poles.
TEST(LocusCalculation, OneValueHoldsTheLocusAndItsOpenLoopRoots) {
  const TransferFunction f = Function({1, 5, 6}, {1, 3, 4, 2, 0});
  std::unique_ptr<LocusStore> store;
  const CalculationOutcome outcome =
      CalculateLocus({f, {0.0, 40.0}, PlotDensity::Normal, 1.0, 574, 422}, store);
  ASSERT_FALSE(outcome.error);
  ASSERT_TRUE(outcome.calculation);
  EXPECT_EQ(store, nullptr);  // the calculation took the store it swept into
  const LocusCalculation& c = *outcome.calculation;

  ASSERT_EQ(c.Zeros().size(), 2u);
  ASSERT_EQ(c.OpenLoopPoles().size(), 4u);
  EXPECT_EQ(c.PoleCount(), 4);
  for (const Complex& zero : c.Zeros())
    EXPECT_LT(BackwardError(Function({1}, {1, 5, 6}), 0.0, zero), 1e-14);
  for (const Complex& pole : c.OpenLoopPoles()) EXPECT_LT(BackwardError(f, 0.0, pole), 1e-14);

  EXPECT_EQ(c.GainOfStep(0), 0.0);
  EXPECT_EQ(c.GainOfStep(c.GainStepCount), 40.0);
  ASSERT_TRUE(c.DefaultGainStep);
  EXPECT_EQ(c.GainOfStep(*c.DefaultGainStep), 1.0);
  EXPECT_EQ(c.Store->rootCount, (c.GainStepCount + 1) * 4);
  for (int step : {0, 1, c.GainStepCount / 2, c.GainStepCount}) {
    ASSERT_EQ(c.PolesOfStep(step).size(), 4u);
    for (const Complex& pole : c.PolesOfStep(step)) {
      EXPECT_LT(BackwardError(f, c.GainOfStep(step), pole), 1e-13) << "step " << step;
    }
  }
  // The plot window is fitted to the picture asked for.
  EXPECT_EQ(c.Plot.right, 574 - 67);
  EXPECT_EQ(c.Plot.bottom, 422 - 20);
}

// A refused calculation gives no value and leaves the store with the caller, so that the
// calculation before it, with its own store, stays whole.
TEST(LocusCalculation, ARefusalLeavesTheStoreToTheCaller) {
  std::unique_ptr<LocusStore> store = std::make_unique<LocusStore>();
  const LocusStore* mine = store.get();
  TransferFunction order20;
  order20.numerator = {1, {1}};
  order20.denominator.count = 21;
  order20.denominator.c.fill(1.0);
  order20.denominator.c[21] = order20.denominator.c[22] = 0.0;
  const CalculationOutcome outcome =
      CalculateLocus({order20, {0.0, 100.0}, PlotDensity::UltraFine, 1.0, 574, 422}, store);
  EXPECT_FALSE(outcome.calculation);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->code, 3006);
  EXPECT_EQ(store.get(), mine);
}

}  // namespace
}  // namespace vireo
