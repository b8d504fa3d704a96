// Matching the sweep's steps into branches: the assignment against every permutation, the
// identity of branches on loops of known geometry (their roots given in a shuffled order),
// a branch ended by a pole at infinity, and the refinement measured on the picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>
#include <optional>
#include <random>
#include <string>

#include "app/example_table.h"
#include "locus/branch_curves.h"
#include "plot/plot_window.h"
#include "plot/zoom.h"
#include "support/backward_error.h"
#include "support/polynomials.h"
#include "support/sweep_from_text.h"

namespace vireo {
namespace {

double Distance(const Complex& a, const Complex& b) {
  return std::hypot(a.re - b.re, a.im - b.im);
}

// The least total distance of a pairing, over every way of pairing the smaller set.
double LeastTotalByPermutations(const std::vector<Complex>& from, const std::vector<Complex>& to) {
  const bool fromSmaller = from.size() <= to.size();
  const std::vector<Complex>& small = fromSmaller ? from : to;
  const std::vector<Complex>& large = fromSmaller ? to : from;
  std::vector<int> order(large.size());
  std::iota(order.begin(), order.end(), 0);
  double best = INFINITY;
  do {
    double total = 0.0;
    for (std::size_t i = 0; i < small.size(); ++i) total += Distance(small[i], large[order[i]]);
    best = std::min(best, total);
  } while (std::next_permutation(order.begin(), order.end()));
  return best;
}

double TotalOfMatch(const std::vector<Complex>& from, const std::vector<Complex>& to,
                    const std::vector<int>& match) {
  double total = 0.0;
  std::vector<bool> taken(to.size(), false);
  for (std::size_t i = 0; i < match.size(); ++i) {
    if (match[i] < 0) continue;
    EXPECT_FALSE(taken[match[i]]) << "a root of the next step taken twice";
    taken[match[i]] = true;
    total += Distance(from[i], to[match[i]]);
  }
  return total;
}

TEST(MatchRoots, FindsTheLeastTotalDistanceOfAllPairings) {
  struct Case {
    int fromCount;
    int toCount;
    double spread;  // how far the second set is moved from the first
  };
  const Case cases[] = {{1, 1, 0.1}, {3, 3, 0.5}, {5, 5, 2.0}, {7, 7, 1.0},
                        {4, 6, 0.3}, {6, 4, 0.3}, {7, 7, 10.0}};
  std::mt19937 random(30);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  for (const Case& c : cases) {
    for (int trial = 0; trial < 20; ++trial) {
      std::vector<Complex> from(c.fromCount);
      std::vector<Complex> to(c.toCount);
      for (Complex& z : from) z = {uniform(random), uniform(random)};
      for (std::size_t j = 0; j < to.size(); ++j) {
        const Complex base = from[j % from.size()];
        to[j] = {base.re + c.spread * uniform(random), base.im + c.spread * uniform(random)};
      }
      const std::vector<int> match = MatchRoots(from, to);
      const int paired =
          static_cast<int>(std::count_if(match.begin(), match.end(), [](int j) { return j >= 0; }));
      EXPECT_EQ(paired, std::min(c.fromCount, c.toCount));
      EXPECT_NEAR(TotalOfMatch(from, to, match), LeastTotalByPermutations(from, to), 1e-12)
          << c.fromCount << " to " << c.toCount << ", spread " << c.spread;
    }
  }
}

// The nearest partners MatchRoots takes where they are clearly the least-total-distance
// pairing must be the assignment's pairs: random steps near each other (mostly taken so) and
// far apart (mostly not), their roots in the same slots or shuffled, ties (a square turned by 45°,
// equal distances both ways), clusters of nearly equal roots, a pole at infinity, and the steps
// either side of a break point.
TEST(MatchRoots, TakesTheSamePairsAsTheAssignment) {
  std::mt19937 random(42);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  std::vector<std::pair<std::vector<Complex>, std::vector<Complex>>> cases;
  for (const double spread : {1e-3, 0.05, 0.5, 3.0}) {
    for (const int count : {1, 2, 5, 10, 20}) {
      for (int trial = 0; trial < 30; ++trial) {
        std::vector<Complex> from(count);
        std::vector<Complex> to(count);
        for (int j = 0; j < count; ++j) {
          from[j] = {uniform(random), uniform(random)};
          to[j] = {from[j].re + spread * uniform(random), from[j].im + spread * uniform(random)};
        }
        // In the same slots (as the root finder mostly keeps them) and shuffled.
        cases.emplace_back(from, to);
        std::shuffle(to.begin(), to.end(), random);
        cases.emplace_back(from, to);
      }
    }
  }
  const auto ring = [](int n, double radius, double turn) {
    std::vector<Complex> roots;
    for (int k = 0; k < n; ++k) {
      const double angle = turn + 2 * M_PI * k / n;
      roots.push_back({-2 + radius * std::cos(angle), radius * std::sin(angle)});
    }
    return roots;
  };
  for (const int n : {2, 3, 4, 8}) {
    cases.emplace_back(ring(n, 0.1, M_PI / n), ring(n, 0.1, 0.0));     // ties: a break point
    cases.emplace_back(ring(n, 0.1, M_PI / n), ring(n, 0.13, 0.0));    // in and out of it
    cases.emplace_back(ring(n, 1e-9, M_PI / n), ring(n, 1e-9, 0.01));  // a cluster
  }
  cases.push_back({{{1, 0}, {1, 0}, {2, 0}}, {{1, 0}, {2, 0}, {2, 0}}});  // equal roots
  cases.push_back({{{-1, 1}, {-1, -1}, PoleAtInfinity}, {{-1.01, 1}, {5, 0}, {-1, -1.01}}});
  cases.push_back({{{1e-12, 0}, {-1e-12, 0}}, {{0, 1e-12}, {0, -1e-12}}});
  for (const auto& [from, to] : cases) {
    EXPECT_EQ(MatchRoots(from, to), MatchRootsByAssignment(from, to)) << from.size() << " roots";
    EXPECT_EQ(MatchRoots(to, from), MatchRootsByAssignment(to, from)) << to.size() << " roots";
  }
}

// The roots of s² + p s + q, the upper one first.
std::vector<Complex> QuadraticRoots(double p, double q) {
  const std::complex<double> root = std::sqrt(std::complex<double>(p * p / 4 - q, 0.0));
  const std::complex<double> first = -p / 2 + root;
  const std::complex<double> second = -p / 2 - root;
  return {{first.real(), first.imag()}, {second.real(), second.imag()}};
}

// Steps of gains 0, dk, 2 dk, ... with the roots in a shuffled order.
template <typename RootsAt>
std::vector<LocusStep> ShuffledSteps(int count, double dk, RootsAt rootsAt) {
  std::mt19937 random(7);
  std::vector<LocusStep> steps;
  for (int t = 0; t < count; ++t) {
    LocusStep step{t * dk, rootsAt(t * dk)};
    std::shuffle(step.roots.begin(), step.roots.end(), random);
    steps.push_back(step);
  }
  return steps;
}

// Whether the imaginary parts of a branch's complex points keep one sign.
bool KeepsItsHalfPlane(const BranchPolyline& branch) {
  bool upper = false;
  bool lower = false;
  for (const Complex& z : branch) {
    upper = upper || z.im > 1e-9;
    lower = lower || z.im < -1e-9;
  }
  return !(upper && lower);
}

// Whether the real parts of the points from `first` to `last` move in one direction.
bool RealPartMonotonic(const BranchPolyline& branch, std::size_t first, std::size_t last) {
  bool rises = false;
  bool falls = false;
  for (std::size_t i = first + 1; i <= last && i < branch.size(); ++i) {
    rises = rises || branch[i].re > branch[i - 1].re + 1e-12;
    falls = falls || branch[i].re < branch[i - 1].re - 1e-12;
  }
  return !(rises && falls);
}

TEST(MatchBranches, TheCircleKeepsEachHalfAndThenRunsApartOnTheAxis) {
  // (s + 20)/(s² + 0.1 s + 5): s² + (0.1 + K) s + 5 + 20 K, a circle of radius √403 about -20,
  // back on the axis at K = 40 + 2√403 - 0.1 ≈ 80.05.
  const auto steps =
      ShuffledSteps(300, 0.5, [](double k) { return QuadraticRoots(0.1 + k, 5 + 20 * k); });
  const std::vector<BranchPolyline> branches = MatchBranches(steps);
  ASSERT_EQ(branches.size(), 2u);
  for (const BranchPolyline& branch : branches) {
    ASSERT_EQ(branch.size(), steps.size());
    EXPECT_TRUE(KeepsItsHalfPlane(branch));
    for (std::size_t t = 1; t < 160; ++t) {  // K < 80: on the circle
      EXPECT_NEAR(Distance(branch[t], {-20.0, 0.0}), std::sqrt(403.0), 1e-9);
    }
    EXPECT_TRUE(RealPartMonotonic(branch, 161, branch.size() - 1));  // apart on the axis
  }
}

TEST(MatchBranches, TheBreakawayPairLeavesTheAxisOnePerHalfPlane) {
  // K/(s(s + 4)): -2 ± √(4 - K), meeting at -2 for K = 4.
  const auto steps = ShuffledSteps(100, 0.1, [](double k) { return QuadraticRoots(4.0, k); });
  const std::vector<BranchPolyline> branches = MatchBranches(steps);
  ASSERT_EQ(branches.size(), 2u);
  const bool firstFromOrigin = branches[0].front().re == 0.0;
  const BranchPolyline& fromOrigin = branches[firstFromOrigin ? 0 : 1];
  const BranchPolyline& fromMinus4 = branches[firstFromOrigin ? 1 : 0];
  EXPECT_EQ(fromMinus4.front().re, -4.0);
  for (std::size_t t = 0; t < 40; ++t) {  // K < 4: each moves along the axis towards -2
    EXPECT_NEAR(fromOrigin[t].re, -2 + std::sqrt(4 - t * 0.1), 1e-9);
    EXPECT_NEAR(fromMinus4[t].re, -2 - std::sqrt(4 - t * 0.1), 1e-9);
  }
  EXPECT_TRUE(KeepsItsHalfPlane(fromOrigin));
  EXPECT_TRUE(KeepsItsHalfPlane(fromMinus4));
  // At K = 9.9 they are -2 ± j√5.9, one in each half of the plane.
  EXPECT_NEAR(fromOrigin.back().im * fromMinus4.back().im, -5.9, 1e-9);
}

// n branches meeting at a break point: 1/((s + 2)^n + c) at gains from 0 down past -c.
// With x = s + 2, x^n = -(c + K): the roots come in along the rays of angle (2k + 1)π/n,
// meet at x = 0 (s = -2) for K = -c and leave along the rays of angle 2kπ/n, at π/n to
// those they came in on. c = 4, n = 4 is 1/((s² + 2s + 2)(s² + 6s + 10)), four branches from
// -1 ± j and -3 ± j meeting at -2; n = 2 is a break-in at right angles.
struct BreakPoint {
  int n;
  double c;
  double dk;  // the gain step, negative
  int steps;
  bool onAStep;  // a step falls on the break point, where any pairing of the n equal roots
                 // with those after it is as short as any other
};

std::vector<Complex> RootsAroundBreakPoint(const BreakPoint& p, double k) {
  const double rest = -(p.c + k);  // x^n
  const double radius = std::pow(std::fabs(rest), 1.0 / p.n);
  std::vector<Complex> roots;
  for (int j = 0; j < p.n; ++j) {
    const double angle = (rest < 0 ? 2 * j + 1 : 2 * j) * M_PI / p.n;
    roots.push_back({-2 + radius * std::cos(angle), radius * std::sin(angle)});
  }
  return roots;
}

// The direction of a root seen from the break point at -2, of length 1.
Complex DirectionFromBreakPoint(const Complex& z) {
  const double length = std::hypot(z.re + 2, z.im);
  return {(z.re + 2) / length, z.im / length};
}

TEST(MatchBranches, BranchesMeetingAtABreakPointEachKeepOneRayInAndOneOut) {
  const BreakPoint cases[] = {{2, 1.0, -0.013, 160, false},
                              {3, 1.0, -0.017, 120, false},
                              {4, 4.0, -0.07, 120, false},
                              {4, 4.0, -0.05, 120, true}};
  for (const BreakPoint& p : cases) {
    SCOPED_TRACE(std::to_string(p.n) + " branches, gain step " + std::to_string(p.dk));
    const auto steps =
        ShuffledSteps(p.steps, p.dk, [&](double k) { return RootsAroundBreakPoint(p, k); });
    const std::vector<BranchPolyline> branches = MatchBranches(steps);
    ASSERT_EQ(branches.size(), static_cast<std::size_t>(p.n));
    std::vector<Complex> raysOut;
    for (const BranchPolyline& branch : branches) {
      ASSERT_EQ(branch.size(), steps.size());
      std::optional<Complex> in;
      std::optional<Complex> out;
      for (std::size_t t = 0; t < branch.size(); ++t) {
        if (Distance(branch[t], {-2.0, 0.0}) < 1e-12) continue;  // on the break point
        const Complex direction = DirectionFromBreakPoint(branch[t]);
        std::optional<Complex>& ray = steps[t].gain > -p.c ? in : out;
        if (!ray) ray = direction;
        EXPECT_NEAR(Distance(direction, *ray), 0.0, 1e-9) << "at step " << t;
      }
      ASSERT_TRUE(in && out);
      // Out on a ray next to the one it came in on: at π/n, the chord 2 sin(π/2n).
      if (!p.onAStep) EXPECT_NEAR(Distance(*in, *out), 2 * std::sin(M_PI / (2 * p.n)), 1e-9);
      for (const Complex& other : raysOut) EXPECT_GT(Distance(other, *out), 0.1);
      raysOut.push_back(*out);
    }
  }
}

TEST(MatchBranches, APairCrossingTheAxisKeepsItsHalfPlanes) {
  // K/(s(s + 1)(s + 2)) crosses the imaginary axis at ±j√2 for K = 6; its roots from the
  // sweep's solver, the matching alone under test.
  LocusStore store;
  const auto sweep =
      test_support::SweepFromText("1", "1 3 2 0", "0", "20", PlotDensity::Fine, store);
  ASSERT_FALSE(sweep.result.error);
  std::vector<LocusStep> steps = StepsOfStore(store, 3);
  std::mt19937 random(3);
  for (LocusStep& step : steps) std::shuffle(step.roots.begin(), step.roots.end(), random);
  const std::vector<BranchPolyline> branches = MatchBranches(steps);
  ASSERT_EQ(branches.size(), 3u);
  int crossing = 0;
  for (const BranchPolyline& branch : branches) {
    ASSERT_EQ(branch.size(), steps.size());
    EXPECT_TRUE(KeepsItsHalfPlane(branch));
    if (branch.back().re > 0.0) {
      ++crossing;
      EXPECT_TRUE(RealPartMonotonic(branch, branch.size() / 2, branch.size() - 1));
      // Where it crosses the axis, it crosses at ±√2.
      for (std::size_t t = 1; t < branch.size(); ++t) {
        if (branch[t - 1].re < 0.0 && branch[t].re >= 0.0) {
          EXPECT_NEAR(std::fabs(branch[t].im), std::sqrt(2.0), 0.1);
        }
      }
    }
  }
  EXPECT_EQ(crossing, 2);
}

TEST(MatchBranches, APoleAtInfinityEndsItsBranch) {
  // (s + 2) + K (s + 1): the root -(2 + K)/(1 + K), at infinity for K = -1.
  const auto root = [](double k) { return Complex{-(2 + k) / (1 + k), 0.0}; };
  const std::vector<LocusStep> steps = {{-0.5, {root(-0.5)}},
                                        {-0.9, {root(-0.9)}},
                                        {-1.0, {PoleAtInfinity}},
                                        {-1.1, {root(-1.1)}},
                                        {-2.0, {root(-2.0)}}};
  const std::vector<BranchPolyline> branches = MatchBranches(steps);
  ASSERT_EQ(branches.size(), 2u);
  EXPECT_EQ(branches[0].size(), 2u);
  EXPECT_NEAR(branches[0][1].re, -11.0, 1e-12);
  EXPECT_EQ(branches[1].size(), 2u);
  EXPECT_NEAR(branches[1][0].re, 9.0, 1e-12);
  EXPECT_NEAR(branches[1][1].re, 0.0, 1e-12);
}

// The largest distance, in pixels, between neighbours of a branch inside the plot area.
double LargestGapOnPicture(const std::vector<BranchPolyline>& branches, const PlotWindow& window,
                           const ZoomState& zoom) {
  const auto inside = [&](const PixelPoint& p) {
    return p.x >= window.left && p.x < window.right && p.y >= window.top && p.y < window.bottom;
  };
  double largest = 0.0;
  for (const BranchPolyline& branch : branches) {
    for (std::size_t i = 1; i < branch.size(); ++i) {
      const PixelPoint a = PixelOf(window, zoom, branch[i - 1]);
      const PixelPoint b = PixelOf(window, zoom, branch[i]);
      if (inside(a) && inside(b)) largest = std::max(largest, std::hypot(a.x - b.x, a.y - b.y));
    }
  }
  return largest;
}

struct RefinedLoop {
  std::string numerator;
  std::string denominator;
  std::string minGain;
  std::string maxGain;
  PlotDensity density = PlotDensity::Normal;
  bool zoomed = false;  // into a band of 120 × 90 pixels about the centre
  Complex bandCentre;
};

// Refined, the branches leave no gap over 2 pixels on the picture (where the sweep's own
// steps left some, if `sweepHasGaps`).
void ExpectRefinedSmoothly(const RefinedLoop& c, bool sweepHasGaps) {
  SCOPED_TRACE(c.numerator + " / " + c.denominator + (c.zoomed ? ", zoomed" : ""));
  LocusStore store;
  const auto sweep = test_support::SweepFromText(c.numerator, c.denominator, c.minGain, c.maxGain,
                                                 c.density, store);
  ASSERT_FALSE(sweep.result.error);
  PlotWindow window = FitPlotWindow(store.extents, 574, 422);
  ZoomState zoom;
  if (c.zoomed) {
    const PixelPoint centre = PixelOf(window, {}, c.bandCentre);
    const PixelRect band{centre.x - 60, centre.y - 45, centre.x + 60, centre.y + 45};
    const ZoomedPlot zoomed = ZoomPlotWindow(window, band, ZoomFactorFor(window, 1.0, band));
    window = zoomed.window;
    zoom = zoomed.zoom;
  }
  const std::vector<LocusStep> steps = StepsOfStore(store, sweep.polesPerStep);
  const Complex topLeft =
      PointAtPlotPosition(window, window.left + zoom.offsetX, window.top + zoom.offsetY);
  const Complex bottomRight =
      PointAtPlotPosition(window, window.right + zoom.offsetX, window.bottom + zoom.offsetY);
  const RefinementRequest request{1.0 / window.scale,
                                  {topLeft.re, bottomRight.re, bottomRight.im, topLeft.im},
                                  BranchRefinementRootBudget};
  if (sweepHasGaps) EXPECT_GT(LargestGapOnPicture(MatchBranches(steps), window, zoom), 2.0);
  const std::vector<LocusStep> refined =
      RefineSteps(steps, sweep.monic.function.numerator, sweep.monic.function.denominator, request);
  const std::vector<BranchPolyline> branches = MatchBranches(refined);
  EXPECT_LE(LargestGapOnPicture(branches, window, zoom), 2.0);
  // Matched and refined at once, on one thread or several, the same branches point for
  // point; also where a small budget runs out, on several threads.
  const Polynomial& numerator = sweep.monic.function.numerator;
  const Polynomial& denominator = sweep.monic.function.denominator;
  EXPECT_EQ(RefinedBranches(steps, numerator, denominator, request, 1), branches);
  EXPECT_EQ(RefinedBranches(steps, numerator, denominator, request, 4), branches);
  RefinementRequest small = request;
  small.rootBudget = 40 * sweep.polesPerStep;
  EXPECT_EQ(RefinedBranches(steps, numerator, denominator, small, 4),
            MatchBranches(RefineSteps(steps, numerator, denominator, small)));
  for (std::size_t t = 1; t < refined.size(); ++t) {
    ASSERT_EQ(MatchRoots(refined[t - 1].roots, refined[t].roots),
              MatchRootsByAssignment(refined[t - 1].roots, refined[t].roots))
        << "at the gain " << refined[t].gain;
  }
  EXPECT_LT(refined.size() * sweep.polesPerStep,
            steps.size() * sweep.polesPerStep + BranchRefinementRootBudget + 100);
  for (std::size_t t = 1; t < refined.size(); ++t) {
    ASSERT_LT(std::fabs(refined[t - 1].gain), std::fabs(refined[t].gain)) << "in sweep order";
  }
}

TEST(RefineSteps, LeavesNoGapOverTwoPixelsOnThePicture) {
  const std::string order10 = "(s+1)(s+2)(s+4)(s+5)(s+6)(s+7)(s+8)(s+9)(s^2+s+10)";
  const std::string order20 = order10 + "(s^2+2s+5)(s^2+4s+13)(s^2+6s+25)(s^2+2s+17)(s+10)(s+11)";
  const RefinedLoop cases[] = {
      {"1 20", "1 0.1 5", "0", "100", PlotDensity::Normal, false, {}},
      {"1 20", "1 0.1 5", "0", "100", PlotDensity::Normal, true, {-20.0, 20.07}},
      {"1 20", "1 0.1 5", "0", "100", PlotDensity::VeryCoarse, false, {}},
      {"1 3", order10, "0", "1e6", PlotDensity::Normal, false, {}},
      {"1 3", order10, "0", "1e6", PlotDensity::Normal, true, {-3.0, 0.0}},
      {"1 3", order20, "0", "1e14", PlotDensity::Normal, false, {}},
      {"1 3", order20, "0", "1e14", PlotDensity::Normal, true, {-1.0, 2.0}},
  };
  for (const RefinedLoop& c : cases) ExpectRefinedSmoothly(c, true);
}

// An example of the menu as a refinement case, zoomed about `centre` if given.
RefinedLoop ExampleLoop(const Example& example, std::optional<Complex> centre = std::nullopt) {
  return {example.numerator,
          example.denominator,
          std::to_string(example.minGain),
          std::to_string(example.maxGain),
          example.density,
          centre.has_value(),
          centre.value_or(Complex{})};
}

TEST(RefineSteps, LeavesNoGapOverTwoPixelsOnTheExamples) {
  for (const Example& example : Examples()) ExpectRefinedSmoothly(ExampleLoop(example), false);
  // Example 3 zoomed at the origin, where its steps lie far apart.
  ExpectRefinedSmoothly(ExampleLoop(GetExample(ExampleId::Example3), Complex{0.0, 0.0}), false);
}

// The roots of the steps the refinement adds, which it mostly finds by polishing roots carried
// over from the neighbouring steps, are roots of D + K·N: every residual small in long double,
// and the whole set the closed form's, also next to a break point, where two carried roots
// could fall onto one. K/(s(s+4)) breaks away at K = 4, s = -2 (roots -2 ± √(4 - K));
// K/(((s+1)²+1)((s+3)²+1)) meets four ways at K = -4, s = -2 (w = s + 2 solves w⁴ = -(4 + K)).
// The refinement is asked for a fine gap in a small window about each break point.
TEST(RefineSteps, AddedRootsSolveTheClosedLoopNextToBreakPoints) {
  struct Case {
    std::string denominator;
    std::string minGain;
    std::string maxGain;
    std::vector<std::complex<long double>> (*exactRoots)(long double gain);
  };
  const Case cases[] = {
      {"s(s+4)", "0", "8",
       [](long double k) {
         const std::complex<long double> root = std::sqrt(std::complex<long double>(4.0L - k));
         return std::vector<std::complex<long double>>{-2.0L + root, -2.0L - root};
       }},
      {"((s+1)^2+1)((s+3)^2+1)", "-8", "0",
       [](long double k) {
         const std::complex<long double> w =
             std::pow(std::complex<long double>(-(4.0L + k)), 0.25L);
         const std::complex<long double> i(0.0L, 1.0L);
         return std::vector<std::complex<long double>>{-2.0L + w, -2.0L + i * w, -2.0L - w,
                                                       -2.0L - i * w};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.denominator);
    LocusStore store;
    const auto sweep = test_support::SweepFromText("1", c.denominator, c.minGain, c.maxGain,
                                                   PlotDensity::Coarse, store);
    ASSERT_FALSE(sweep.result.error);
    const Polynomial& numerator = sweep.monic.function.numerator;
    const Polynomial& denominator = sweep.monic.function.denominator;
    const std::vector<LocusStep> steps = StepsOfStore(store, sweep.polesPerStep);
    const RefinementRequest request{1e-3, {-3.0, -1.0, -1.0, 1.0}, BranchRefinementRootBudget};
    const std::vector<LocusStep> refined = RefineSteps(steps, numerator, denominator, request);
    ASSERT_GT(refined.size(), steps.size() + 100);
    int nearBreak = 0;
    for (const LocusStep& step : refined) {
      ASSERT_EQ(step.roots.size(), static_cast<std::size_t>(sweep.polesPerStep));
      const long double k = step.gain;
      const std::vector<std::complex<long double>> exact = c.exactRoots(k);
      const std::vector<long double> loop =
          test_support::ExactClosedLoop(numerator, denominator, step.gain);
      std::vector<bool> taken(exact.size(), false);
      for (const Complex& r : step.roots) {
        const std::complex<long double> z(r.re, r.im);
        EXPECT_LE(test_support::BackwardError(loop, z), 1e-13L)
            << "K = " << step.gain << ", r = " << r.re << " + " << r.im << "i";
        // Each exact root claimed by one found root: none found twice, none left out. Next
        // to a root of multiplicity m the doubles place it only to about (ε·size)^(1/m).
        std::size_t nearest = 0;
        for (std::size_t j = 1; j < exact.size(); ++j) {
          if (!taken[j] &&
              (taken[nearest] || std::abs(z - exact[j]) < std::abs(z - exact[nearest]))) {
            nearest = j;
          }
        }
        ASSERT_FALSE(taken[nearest]);
        taken[nearest] = true;
        const long double distance = std::abs(z - exact[nearest]);
        EXPECT_LE(distance, 1e-3L) << "K = " << step.gain;
        if (std::abs(exact[nearest] + 2.0L) < 0.05L) ++nearBreak;
        // Away from the break point the roots are simple and placed to the rounding.
        if (std::abs(exact[nearest] + 2.0L) > 0.1L)
          EXPECT_LE(distance, 1e-12L) << "K = " << step.gain;
      }
    }
    EXPECT_GT(nearBreak, 40) << "the refinement reached the break point";
  }
}

}  // namespace
}  // namespace vireo
