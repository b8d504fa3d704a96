// Where the root finder's roots are not the polynomial's, the exactly rounded roots take
// over: the faults of the root finder on crowded roots against references of their own
// (mpmath at 120 digits for the table, Eigen's eigenvalues in long double for the sweep).

#include "locus/exact_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "exact/exact_polynomial.h"
#include "locus/gain_sweep.h"
#include "locus/real_polynomial.h"
#include "roots/root_finder_rescale.h"
#include "support/crowded_polynomials.h"
#include "support/eigen_roots.h"
#include "support/polynomials.h"
#include "types/gain_range.h"

namespace vireo {

namespace test_support {
void PrintTo(const CrowdedPolynomial& p, std::ostream* os) {
  *os << p.name;
}
}  // namespace test_support

namespace {

using test_support::CrowdedPolynomial;
using test_support::CrowdedPolynomials;
using Cx = std::complex<double>;

// Within 2^-40 of the size of the largest root (or of 1): the rounding of a root set that
// rebuilds its polynomial, where the faults are off by 1e-4 of the roots and more.
long double Tolerance(const std::vector<Cx>& reference) {
  double size = 1.0;
  for (const Cx& r : reference) size = std::max(size, std::abs(r));
  return 0x1p-40L * size;
}

long double WorstMatch(const std::vector<Cx>& reference, const std::vector<Cx>& delivered) {
  std::vector<std::complex<long double>> wide;
  for (const Cx& r : reference) wide.emplace_back(r.real(), r.imag());
  return test_support::WorstMatch(wide, delivered);
}

std::vector<Cx> Sorted(std::vector<Cx> roots) {
  std::sort(roots.begin(), roots.end(), [](const Cx& a, const Cx& b) {
    return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
  });
  return roots;
}

// The root finder's form: a pair's members side by side, the positive imaginary part first.
void ExpectPairsInOrder(const std::vector<Cx>& roots) {
  for (std::size_t j = 0; j < roots.size(); ++j) {
    if (roots[j].imag() == 0.0) continue;
    ASSERT_GT(roots[j].imag(), 0.0) << "root " << j;
    ASSERT_LT(j + 1, roots.size());
    EXPECT_EQ(roots[j + 1], std::conj(roots[j]));
    ++j;
  }
}

bool RootFinderAloneFindsThem(const std::vector<double>& p) {
  const int n = static_cast<int>(p.size()) - 1;
  std::vector<double> re(n), im(n);
  return FindAllPolynomialRoots(p.data(), n, re.data(), im.data()).AllOf(n);
}

// The roots of the row three ways: as the zeros or poles of a loop, as a closed loop at
// the gain 0 (`poles 1 "..." --gain 0`), and as a polynomial an analysis solves.
std::vector<std::vector<Cx>> DeliveredThreeWays(const CrowdedPolynomial& row) {
  const std::vector<double>& p = row.coefficients;
  const int n = static_cast<int>(p.size()) - 1;
  std::vector<std::vector<Cx>> ways;
  std::vector<double> re(n), im(n);
  if (FindAllRootsOrExactly(p.data(), n, re.data(), im.data()).AllOf(n)) {
    std::vector<Cx> roots;
    for (int j = 0; j < n; ++j) roots.emplace_back(re[j], im[j]);
    ways.push_back(roots);
  }
  Polynomial denominator;
  for (double c : p) denominator.c[denominator.count++] = c;
  const ClosedLoopPoles poles = ClosedLoopPolesAt(test_support::Poly({1.0}), denominator, 0.0);
  if (!poles.error) {
    std::vector<Cx> roots;
    for (const Complex& z : poles.poles) roots.emplace_back(z.re, z.im);
    ways.push_back(roots);
  }
  ways.push_back(Roots(p));
  return ways;
}

class CrowdedRoots : public testing::TestWithParam<CrowdedPolynomial> {};

TEST_P(CrowdedRoots, EveryRootIsFoundWithinTheRoundingAndExactlyWhereTheRootFinderFails) {
  const CrowdedPolynomial& row = GetParam();
  const bool exactTry = !RootFinderAloneFindsThem(row.coefficients);
  const std::vector<std::vector<Cx>> ways = DeliveredThreeWays(row);
  ASSERT_EQ(ways.size(), 3u) << "a way refused the polynomial";
  for (const std::vector<Cx>& roots : ways) {
    EXPECT_LE(WorstMatch(row.roots, roots), Tolerance(row.roots));
    ExpectPairsInOrder(roots);
    // The exactly rounded roots are the doubles nearest the exact ones, every one.
    if (exactTry) EXPECT_EQ(Sorted(roots), Sorted(row.roots));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CrowdedRoots, testing::ValuesIn(CrowdedPolynomials()),
                         [](const testing::TestParamInfo<CrowdedPolynomial>& info) {
                           return "Row" + std::to_string(info.index);
                         });

// The table reaches the exact try, not only the root finder's own tries.
TEST(CrowdedRootsTable, HoldsPolynomialsWhoseRootsOnlyTheExactTryFinds) {
  int exact = 0;
  for (const CrowdedPolynomial& row : CrowdedPolynomials()) {
    exact += RootFinderAloneFindsThem(row.coefficients) ? 0 : 1;
  }
  EXPECT_GE(exact, 3);
}

// At step 447 of the Ultra Fine sweep of (s⁴ + 4s³ + 12s² + 16s + 20) / Π(s + k/4), k = 1 ..
// 20, gains 0 to 70, at full precision (`vireo-cli locus`), the sweep listed the real poles
// -4.383 and -4.438 for the pair -4.424 ± 0.077j.
TEST(CrowdedRootsSweep, TheStepPolesAreThoseOfTheClosedLoop) {
  // Π(s + k/4), each coefficient the double nearest the exact one.
  const Polynomial denominator = test_support::Poly({1,
                                                     52.5,
                                                     1288.4375,
                                                     19638.28125,
                                                     208312.2890625,
                                                     1633086.73828125,
                                                     9807561.433105469,
                                                     46149364.28833008,
                                                     172581130.91096497,
                                                     517216426.4661026,
                                                     1246962557.35435,
                                                     2418112722.7572083,
                                                     3756929165.0828657,
                                                     4639232801.815728,
                                                     4495113357.0834,
                                                     3352742193.2179546,
                                                     1871448900.2351303,
                                                     749186801.5583016,
                                                     200871141.76772162,
                                                     31843039.457313716,
                                                     2212711.4863693714});
  const Polynomial numerator = test_support::Poly({1, 4, 12, 16, 20});
  LocusStore store;
  const GainSweepResult sweep = ComputeGainSweep(
      {numerator, denominator, GainRange{0.0, 70.0}, PlotDensity::UltraFine, 1.0}, store);
  ASSERT_FALSE(sweep.error) << sweep.error->text;
  constexpr int kStep = 447;
  constexpr int kPerStep = 20;
  ASSERT_GE(sweep.lastStep, kStep);
  const double gain = store.gains[kStep * kPerStep];
  ASSERT_EQ(gain, 0.72279662264865496);
  std::vector<Cx> poles;
  for (int j = 0; j < kPerStep; ++j) {
    const Complex& z = store.roots[kStep * kPerStep + j];
    poles.emplace_back(z.re, z.im);
  }
  const std::vector<std::complex<long double>> reference =
      test_support::EigenRoots(test_support::ExactClosedLoop(numerator, denominator, gain));
  // These poles move by 1e-9 for a rounding of the coefficients, and long double's
  // eigenvalues are good to about 2e-6 here; the fault was 0.08 off.
  EXPECT_LE(test_support::WorstMatch(reference, poles), 1e-5L);
  const auto pair = std::find_if(poles.begin(), poles.end(), [](const Cx& z) {
    return std::abs(z - Cx(-4.424, 0.077)) < 1e-3;
  });
  ASSERT_NE(pair, poles.end());
  ASSERT_NE(pair + 1, poles.end());
  EXPECT_EQ(*(pair + 1), std::conj(*pair));
}

// The rounding-level check passes the exactly rounded roots (root_set_check.cpp proves it
// to first order): measured on crowded polynomials whose roots the root finder's own tries
// do not give, each is solved, and by them.
TEST(ExactlyRoundedRoots, PassTheChecksWhereTheRootFindersTriesFail) {
  std::mt19937_64 random(25);
  std::uniform_real_distribution<double> realPart(-5.0, -0.01);
  std::uniform_real_distribution<double> imagPart(0.0, 0.1);
  int solved = 0;
  for (int trial = 0; trial < 400 && solved < 40; ++trial) {
    const int degree = 8 + trial % 13;
    std::vector<Cx> roots;
    while (static_cast<int>(roots.size()) < degree) {
      const double x = realPart(random);
      if (static_cast<int>(roots.size()) < degree - 1 && trial % 2 == 1) {
        const double y = imagPart(random);
        roots.emplace_back(x, y);
        roots.emplace_back(x, -y);
      } else {
        roots.emplace_back(x);
      }
    }
    const std::vector<double> p = test_support::FromRoots(roots);
    if (RootFinderAloneFindsThem(p)) continue;
    SCOPED_TRACE("trial " + std::to_string(trial));
    std::vector<double> re(degree), im(degree);
    ASSERT_TRUE(RoundedExactRoots(ExactPolynomial(p), degree, re.data(), im.data()));
    EXPECT_TRUE(RootsPassChecks(p.data(), degree, re.data(), im.data()));
    ++solved;
  }
  EXPECT_EQ(solved, 40);
}

}  // namespace
}  // namespace vireo
