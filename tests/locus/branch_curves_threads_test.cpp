// The branches matched and refined on several threads against one thread, point for point:
// Qt-free, so that the thread sanitizer runs it beside the sweep's own threads test.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "locus/branch_curves.h"
#include "support/sweep_from_text.h"

namespace vireo {
namespace {

struct ThreadsCase {
  std::string name;
  std::string numerator;
  std::string denominator;
  std::string maxGain;
  PlotDensity density;
  double maxGap;  // in plane units, as 1 pixel over a picture's scale
};

void PrintTo(const ThreadsCase& c, std::ostream* out) {
  *out << c.name;
}

class RefinedBranchesOnThreads : public testing::TestWithParam<ThreadsCase> {};

TEST_P(RefinedBranchesOnThreads, GiveTheBranchesOfOneThread) {
  const ThreadsCase& c = GetParam();
  auto store = std::make_unique<LocusStore>();
  const test_support::TextSweep sweep =
      test_support::SweepFromText(c.numerator, c.denominator, "0", c.maxGain, c.density, *store);
  ASSERT_FALSE(sweep.result.error);
  const std::vector<LocusStep> steps = StepsOfStore(*store, sweep.polesPerStep);
  const Polynomial& numerator = sweep.monic.function.numerator;
  const Polynomial& denominator = sweep.monic.function.denominator;
  const RefinementRequest request{c.maxGap, {-50.0, 50.0, -50.0, 50.0}, 20000};
  const std::vector<BranchPolyline> one =
      RefinedBranches(steps, numerator, denominator, request, 1);
  // More than one point per step: the refinement did add gains on the threads.
  std::size_t points = 0;
  for (const BranchPolyline& branch : one) points += branch.size();
  EXPECT_GT(points, steps.size() * sweep.polesPerStep);
  EXPECT_EQ(RefinedBranches(steps, numerator, denominator, request, 3), one);
  EXPECT_EQ(RefinedBranches(steps, numerator, denominator, request, 8), one);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, RefinedBranchesOnThreads,
    testing::Values(
        ThreadsCase{"DefaultFunction", "1 20", "1 0.1 5", "1000", PlotDensity::Normal, 0.05},
        ThreadsCase{"ThirdOrderCrossing", "1", "1 3 2 0", "60", PlotDensity::Coarse, 0.01},
        ThreadsCase{"EqualOrders", "1 3 1", "1 2 5", "500", PlotDensity::Fine, 0.02}),
    [](const testing::TestParamInfo<ThreadsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vireo
