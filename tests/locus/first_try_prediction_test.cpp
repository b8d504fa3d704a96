// The first-try prediction of the root finder, step by step over sweeps at the limit of
// every density: with the prediction and without it (the plain order of tries), the roots
// of every step are bit-identical wherever the prediction does not fire or the first try
// fails either way; where the prediction fires and a further try gives other roots than the
// first try would have, both sets are found whole and the new one is as accurate, each root
// judged by its backward error on D + K·N in long double (an evaluation of the test's own).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <string>
#include <vector>

#include "app/example_table.h"
#include "input/transfer_function.h"
#include "locus/closed_loop.h"
#include "locus/gain_sweep.h"
#include "support/backward_error.h"

namespace vireo {
namespace {

constexpr const char* OrderTwentyDenominator =
    "1 33 860.2 14810.4 214070.2608 2431705.637 23828060.36 193268927 1368093745 "
    "8153986855 4.252158016e+10 1.865651757e+11 7.131390735e+11 2.256398669e+12 "
    "6.154714291e+12 1.336350733e+13 2.461855755e+13 3.299393335e+13 3.706849864e+13 "
    "2.31415253e+13 1.316818944e+13";

struct Loop {
  std::string numerator;
  std::string denominator;
};

std::vector<Loop> Loops() {
  std::vector<Loop> loops{{"1 4 12 16 20", OrderTwentyDenominator},
                          {"1 3 2", "1 2 5"},  // equal orders
                          {"1 1", "1 2 3 4 5 6 7 8 9 10 11"}};
  for (const Example& example : Examples())
    loops.push_back({example.numerator, example.denominator});
  return loops;
}

// The worst backward error of the roots on D + K·N formed in long double.
long double WorstBackwardError(const Polynomial& n, const Polynomial& d, double gain,
                               const double* re, const double* im, int order) {
  const ClosedLoop loop = BuildClosedLoop(n, d, gain);
  std::vector<long double> p(order + 1);
  for (int i = 0; i <= order; ++i) {
    p[i] =
        std::fma(static_cast<long double>(gain), static_cast<long double>(loop.paddedNumerator[i]),
                 static_cast<long double>(d.c[i]));
  }
  long double worst = 0.0L;
  for (int j = 0; j < order; ++j) {
    worst = std::max(worst, test_support::BackwardError(p, {re[j], im[j]}));
  }
  return worst;
}

TEST(FirstTryPrediction, SweepsAtTheLimitKeepEveryRootOrOneAsAccurate) {
  int changedSteps = 0;
  int steps = 0;
  for (const Loop& loopText : Loops()) {
    const TransferFunctionRead read =
        ReadTransferFunction(loopText.numerator, loopText.denominator);
    ASSERT_FALSE(read.error.has_value()) << loopText.denominator;
    const MonicTransferFunction monic = NormaliseTransferFunction(read.function);
    const Polynomial& n = monic.function.numerator;
    const Polynomial& d = monic.function.denominator;
    const int order = d.count - 1;
    for (int density = 0; density < 7; ++density) {
      for (const double sign : {1.0, -1.0}) {
        // Every gain the density steps through, until the store's limit or the overflow.
        double gain = 0.0;
        for (int step = 0; step * order < MaxLocusRoots && std::fabs(gain) < 1e300; ++step) {
          const ClosedLoop loop = BuildClosedLoop(n, d, gain);
          if (!std::all_of(loop.a.begin(), loop.a.begin() + order + 1,
                           [](double c) { return std::isfinite(c); })) {
            break;
          }
          double newRe[PolynomialCapacity] = {};
          double newIm[PolynomialCapacity] = {};
          double oldRe[PolynomialCapacity] = {};
          double oldIm[PolynomialCapacity] = {};
          const FoundRoots predicted = FindClosedLoopRoots(
              loop, d, newRe, newIm, FirstTryPrediction::ScaleWherePredictedToFail);
          const FoundRoots plain =
              FindClosedLoopRoots(loop, d, oldRe, oldIm, FirstTryPrediction::AlwaysFirstTry);
          ++steps;
          ASSERT_EQ(predicted.count, plain.count) << loopText.denominator << " at " << gain;
          const bool same = std::memcmp(newRe, oldRe, sizeof newRe) == 0 &&
                            std::memcmp(newIm, oldIm, sizeof newIm) == 0;
          if (!same && plain.count == order) {
            ++changedSteps;
            const long double before = WorstBackwardError(n, d, gain, oldRe, oldIm, order);
            const long double after = WorstBackwardError(n, d, gain, newRe, newIm, order);
            EXPECT_LE(after, std::max(4.0L * before, 1e-15L))
                << loopText.denominator << " density " << density << " at " << gain;
          }
          gain = NextGain(gain, sign, PlotDensity(density));
        }
      }
    }
  }
  // The prediction fires at all (the coarse densities reach such gains), on few steps.
  EXPECT_GT(changedSteps, 0);
  EXPECT_LT(changedSteps, steps / 10);
  std::printf("%d of %d steps changed\n", changedSteps, steps);
}

}  // namespace
}  // namespace vireo
