// The Examples menu's data: every example must load, pass the input checks and plot, and
// its comment must open as designed and tell the truth about the locus it shows.

#include "app/example_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "input/transfer_function.h"
#include "locus/gain_sweep.h"
#include "locus/locus_store.h"
#include "support/sweep_from_text.h"

namespace vireo {
namespace {

// Gains are written into the gain boxes in decimal.
std::string GainText(int gain) {
  return std::to_string(gain);
}

struct Sweep {
  test_support::TextSweep text;
  GainSweepResult result;
  std::unique_ptr<LocusStore> store = std::make_unique<LocusStore>();
};

// The sweep of Calculate from the example's texts.
Sweep Calculate(const Example& example) {
  Sweep sweep;
  sweep.text =
      test_support::SweepFromText(example.numerator, example.denominator, GainText(example.minGain),
                                  GainText(example.maxGain), example.density, *sweep.store);
  sweep.result = sweep.text.result;
  return sweep;
}

// Per gain step: its gain and whether any closed-loop pole lies in the right half-plane.
struct Step {
  double gain = 0.0;
  bool unstable = false;
};

std::vector<Step> Steps(const Sweep& sweep) {
  const int poles = sweep.text.polesPerStep;
  std::vector<Step> steps;
  for (int t = 0; t <= sweep.result.lastStep; ++t) {
    Step step{sweep.store->gains[poles * t], false};
    for (int j = 0; j < poles; ++j) {
      // An open-loop pole at the origin may come out a rounding error to its right.
      if (sweep.store->roots[poles * t + j].re > 1e-9) step.unstable = true;
    }
    steps.push_back(step);
  }
  return steps;
}

// The gain of the first step with a pole in the right half-plane, after the stable ones.
double FirstUnstableGain(const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (step.unstable) return step.gain;
  }
  return NAN;
}

int StabilityChanges(const std::vector<Step>& steps) {
  int changes = 0;
  for (std::size_t t = 1; t < steps.size(); ++t) {
    if (steps[t].unstable != steps[t - 1].unstable) ++changes;
  }
  return changes;
}

TEST(ExampleTable, CommentsOpenWithTheirHeadingAndFirstSentence) {
  const char* firstSentences[ExampleCount] = {
      "EXAMPLE 1 computes a locus for a system that is unconditionally stable.",
      "EXAMPLE 2 computes a locus for a system that is unstable over some ranges of gain but "
      "stable over other ranges of gain.",
      "The plot will not look significant.",
      "EXAMPLE 4 provides an opportunity to show how the nature of the root locus can change "
      "with only a small change in the value of a coefficient.",
      "EXAMPLE 5 computes a locus for a system that is unstable at the starting gain "
      "(Gain = K = 0) and unstable when the gain goes to infinity.",
      "EXAMPLE 6A is associated with EXAMPLE 6B.",
      "EXAMPLE 6B is an extension of EXAMPLE 6A.",
  };
  const char* names[ExampleCount] = {"1", "2", "3", "4", "5", "6A", "6B"};
  for (int i = 0; i < ExampleCount; ++i) {
    const Example& example = Examples()[i];
    const std::string name = names[i];
    SCOPED_TRACE(example.commentCaption);
    EXPECT_EQ(std::string(example.commentCaption), "EXAMPLE " + name);
    // The menu item names the same example: "Example &1", "Example 6&A".
    std::string menu = example.menuCaption;
    std::erase(menu, '&');
    EXPECT_EQ(menu, "Example " + name);

    const std::string comment = example.comment;
    const std::string opening = "A COMMENT ABOUT EXAMPLE " + name + ":\n\n" + firstSentences[i];
    EXPECT_EQ(comment.substr(0, opening.size()), opening);
    // A few short paragraphs follow the first sentence, and the text ends with one.
    EXPECT_GT(comment.size(), opening.size() + 80);
    EXPECT_NE(comment.back(), '\n');
  }
}

TEST(ExampleTable, EveryExamplePassesTheInputChecksAndPlots) {
  for (const Example& example : Examples()) {
    SCOPED_TRACE(example.commentCaption);
    const TransferFunctionRead read = ReadTransferFunction(example.numerator, example.denominator);
    ASSERT_FALSE(read.error.has_value()) << read.error->text;
    const std::optional<UserError> limits = CheckOrdersAndGainLimits(
        read.function, ReadGainRange(GainText(example.minGain), GainText(example.maxGain)));
    EXPECT_FALSE(limits.has_value()) << limits->text;

    // The sweep at the example's density fits the locus store: the plot is not refused.
    const Sweep sweep = Calculate(example);
    EXPECT_FALSE(sweep.result.error.has_value()) << sweep.result.error->text;
    EXPECT_GT(sweep.result.lastStep, 0);
  }
}

TEST(ExampleTable, ExampleThreeDefaultGainLiesInsideItsRange) {
  const Example& example = GetExample(ExampleId::Example3);
  const MonicTransferFunction normalised = NormaliseTransferFunction(
      ReadTransferFunction(example.numerator, example.denominator).function);
  EXPECT_NEAR(normalised.defaultGain, 8.26458e6 / 136350.0, 1e-9);
  EXPECT_GT(normalised.defaultGain, example.minGain);
  EXPECT_LT(normalised.defaultGain, example.maxGain);
}

// What the comments tell the user about stability is what the computed locus shows.
TEST(ExampleTable, CommentsDescribeTheLocusTheExampleDraws) {
  const std::vector<Step> one = Steps(Calculate(GetExample(ExampleId::Example1)));
  for (const Step& step : one) EXPECT_FALSE(step.unstable) << "gain " << step.gain;

  // Stable and unstable ranges alternate more than once.
  const std::vector<Step> two = Steps(Calculate(GetExample(ExampleId::Example2)));
  EXPECT_GE(StabilityChanges(two), 2);

  // Unstable at K = 0 and at the top of the range, stable in between.
  const std::vector<Step> five = Steps(Calculate(GetExample(ExampleId::Example5)));
  ASSERT_FALSE(five.empty());
  EXPECT_TRUE(five.front().unstable);
  EXPECT_TRUE(five.back().unstable);
  EXPECT_EQ(StabilityChanges(five), 2);

  // Stable from 0 to about +2.5152 with negative feedback, to about -1.9214 with positive.
  const std::vector<Step> sixA = Steps(Calculate(GetExample(ExampleId::Example6A)));
  const std::vector<Step> sixB = Steps(Calculate(GetExample(ExampleId::Example6B)));
  EXPECT_EQ(StabilityChanges(sixA), 1);
  EXPECT_EQ(StabilityChanges(sixB), 1);
  EXPECT_NEAR(FirstUnstableGain(sixA), 2.5152, 0.01);
  EXPECT_NEAR(FirstUnstableGain(sixB), -1.9214, 0.01);
}

}  // namespace
}  // namespace vireo
