// The first-try prediction of the root finder: which polynomials it picks, and that on the
// closed loops of a few loops at gains on both sides of it, of either sign, the roots are
// bit-identical to those of the plain order of tries wherever it does not fire, and every
// root is accurate wherever it does, judged by its Newton step |p(r) / p'(r)| on D + K·N
// formed and evaluated in long double by the test itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "input/transfer_function.h"
#include "locus/closed_loop.h"
#include "roots/root_finder_rescale.h"
#include "support/polynomials.h"

namespace vireo {
namespace {

// Coefficients, highest power first, of (s^2 + 2s + 5)·(s^roots + sign·2^(roots·log2Modulus)):
// a cluster of `roots` roots of modulus 2^log2Modulus beside two of modulus √5.
std::vector<double> WithCluster(int roots, double log2Modulus, double sign) {
  std::vector<double> cluster(roots + 1, 0.0);
  cluster[0] = 1.0;
  cluster[roots] = sign * std::exp2(roots * log2Modulus);
  const double quadratic[3] = {1.0, 2.0, 5.0};
  std::vector<double> product(roots + 3, 0.0);
  for (int i = 0; i <= roots; ++i) {
    for (int j = 0; j < 3; ++j) product[i + j] += cluster[i] * quadratic[j];
  }
  return product;
}

TEST(FirstTryPrediction, FiresOnClustersOfFiveOrMoreBeyondTheirSizesThreshold) {
  struct Case {
    int roots;
    double log2Modulus;
    double sign;
    std::optional<long> expected;
  };
  // The threshold is 2^(29 + 32/roots): 2^31 for sixteen roots, 2^35.4 for five.
  const Case cases[] = {
      {16, 30.9, 1.0, std::nullopt},
      {16, 31.1, 1.0, 31},
      {16, 31.1, -1.0, 31},
      {5, 35.3, -1.0, std::nullopt},
      {5, 35.6, 1.0, 36},
      {8, 33.1, 1.0, 33},
      {8, 32.9, 1.0, std::nullopt},
      {4, 200.0, 1.0, std::nullopt},
      {16, -40.0, 1.0, std::nullopt},
      {16, 60.0, -1.0, 60},
  };
  for (const Case& c : cases) {
    const std::vector<double> a = WithCluster(c.roots, c.log2Modulus, c.sign);
    EXPECT_EQ(PublishedShiftsPredictedToFail(a.data(), static_cast<int>(a.size()) - 1), c.expected)
        << c.roots << " roots at 2^" << c.log2Modulus << " sign " << c.sign;
  }
}

constexpr const char* OrderTwentyDenominator =
    "1 33 860.2 14810.4 214070.2608 2431705.637 23828060.36 193268927 1368093745 "
    "8153986855 4.252158016e+10 1.865651757e+11 7.131390735e+11 2.256398669e+12 "
    "6.154714291e+12 1.336350733e+13 2.461855755e+13 3.299393335e+13 3.706849864e+13 "
    "2.31415253e+13 1.316818944e+13";

using Complex = std::complex<long double>;

// The Newton step of r on D + K·N, formed by the test in long double (not by the closed loop
// under test), relative to max(|r|, 1).
long double RelativeNewtonStep(const std::vector<long double>& closedLoop, Complex r) {
  Complex value = 0.0L;
  Complex slope = 0.0L;
  for (const long double c : closedLoop) {
    slope = slope * r + value;
    value = value * r + c;
  }
  return std::abs(value / slope) / std::max(std::abs(r), 1.0L);
}

TEST(FirstTryPrediction, KeepsTheRootsWhereItDoesNotFireAndFindsThemAccuratelyWhereItDoes) {
  struct Loop {
    const char* numerator;
    const char* denominator;
  };
  const Loop loops[] = {{"1 4 12 16 20", OrderTwentyDenominator},  // sixteen to infinity
                        {"1 1", "1 2 3 4 5 6 7 8 9 10 11"},        // nine
                        {"2 0 1", "1 0.5 3 0.2 4 1 0.1"},          // four: never fires
                        {"1 3 2", "1 2 5"}};                       // none
  const double gains[] = {1e2, 1e60, 1e120, 1e140, 1e150, 1e160, 1e200, 1e240, 1e280, 1e300};
  int fired = 0;
  int kept = 0;
  for (const Loop& text : loops) {
    const TransferFunctionRead read = ReadTransferFunction(text.numerator, text.denominator);
    ASSERT_FALSE(read.error.has_value()) << text.denominator;
    const MonicTransferFunction monic = NormaliseTransferFunction(read.function);
    const Polynomial& n = monic.function.numerator;
    const Polynomial& d = monic.function.denominator;
    for (const double gain : gains) {
      for (const double sign : {1.0, -1.0}) {
        const ClosedLoop loop = BuildClosedLoop(n, d, sign * gain);
        const int order = loop.order;
        const bool fires = PublishedShiftsPredictedToFail(loop.a.data(), order).has_value();
        double newRe[PolynomialCapacity] = {};
        double newIm[PolynomialCapacity] = {};
        double oldRe[PolynomialCapacity] = {};
        double oldIm[PolynomialCapacity] = {};
        const FoundRoots predicted = FindClosedLoopRoots(
            loop, d, newRe, newIm, FirstTryPrediction::ScaleWherePredictedToFail);
        const FoundRoots plain =
            FindClosedLoopRoots(loop, d, oldRe, oldIm, FirstTryPrediction::AlwaysFirstTry);
        const std::string where =
            std::string(text.denominator).substr(0, 12) + " at " + std::to_string(sign * gain);
        ASSERT_EQ(predicted.count, order) << where;
        ASSERT_EQ(plain.count, order) << where;
        if (fires) {
          ++fired;
        } else {
          ++kept;
          EXPECT_EQ(std::memcmp(newRe, oldRe, sizeof newRe), 0) << where;
          EXPECT_EQ(std::memcmp(newIm, oldIm, sizeof newIm), 0) << where;
        }
        const std::vector<long double> formed = test_support::ExactClosedLoop(n, d, sign * gain);
        for (int j = 0; j < order; ++j) {
          EXPECT_LE(RelativeNewtonStep(formed, {newRe[j], newIm[j]}), 1e-9L)
              << where << " root " << newRe[j] << " " << newIm[j];
        }
      }
    }
  }
  // The gains lie on both sides of the prediction.
  EXPECT_GE(fired, 20);
  EXPECT_GE(kept, 20);
}

}  // namespace
}  // namespace vireo
