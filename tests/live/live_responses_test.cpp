// The live responses as values: the requirement limits on the step plot, the scales of the
// plots, and the refusals written as text where there are no figures.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "live/live_plots.h"
#include "live/live_responses.h"
#include "locus/gain_sweep.h"

namespace vireo {
namespace {

// The limits, worked by hand: the overshoot line P % of the change beyond the final value,
// the band b % of the change either side of it.
struct LimitCase {
  const char* name;
  double initial, final;
  double overshootPercent, bandPercent;
  double overshootLevel, bandLow, bandHigh;
};

class StepLimitLevelsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(StepLimitLevelsTest, AreTakenOnTheChangeFromTheInitialToTheFinalValue) {
  const LimitCase& c = GetParam();
  StepMetrics metrics;
  metrics.stability = LoopStability::Stable;
  metrics.initialValue = c.initial;
  metrics.finalValue = c.final;
  Requirements requirements;
  requirements.maxOvershootPercent = c.overshootPercent;
  requirements.maxSettlingSeconds = 3.0;
  requirements.settlingBandPercent = c.bandPercent;
  const StepLimitLevels levels = StepLimitLevelsOf(metrics, requirements);
  EXPECT_DOUBLE_EQ(*levels.overshoot, c.overshootLevel);
  EXPECT_DOUBLE_EQ(*levels.bandLow, c.bandLow);
  EXPECT_DOUBLE_EQ(*levels.bandHigh, c.bandHigh);
  EXPECT_EQ(levels.settlingTime, 3.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepLimitLevelsTest,
    ::testing::Values(
        // 0 to 0.8: the line at 0.8 · 1.1, the band 0.8 ± 0.016.
        LimitCase{"from_zero", 0.0, 0.8, 10.0, 2.0, 0.88, 0.784, 0.816},
        // A direct feedthrough: 0.5 to 1, a change of 0.5; 5 % band.
        LimitCase{"feedthrough", 0.5, 1.0, 20.0, 5.0, 1.1, 0.975, 1.025},
        // A response that falls: from 0 to -2, 30 % beyond is -2.6; the band stays ±0.04.
        LimitCase{"falling", 0.0, -2.0, 30.0, 2.0, -2.6, -2.04, -1.96}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StepLimitLevels, NoLimitWithoutItsRequirementOrWithoutAFinalValue) {
  StepMetrics metrics;
  metrics.finalValue = 1.0;
  EXPECT_FALSE(StepLimitLevelsOf(metrics, Requirements{}).overshoot);
  Requirements requirements;
  requirements.maxOvershootPercent = 10.0;
  requirements.maxSettlingSeconds = 2.0;
  metrics.finalValue.reset();  // unstable: nothing to take the levels of
  const StepLimitLevels levels = StepLimitLevelsOf(metrics, requirements);
  EXPECT_FALSE(levels.overshoot);
  EXPECT_FALSE(levels.bandLow);
  EXPECT_EQ(levels.settlingTime, 2.0);  // a time needs no level
}

struct ScaleCase {
  const char* name;
  double low, high;
  double scaleLow, scaleHigh;
  std::vector<double> ticks;
};

class LinearScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(LinearScaleTest, HoldsTheSpanAtNiceTicks) {
  const ScaleCase& c = GetParam();
  const AxisScale scale = LinearScale(c.low, c.high);
  EXPECT_DOUBLE_EQ(scale.low, c.scaleLow);
  EXPECT_DOUBLE_EQ(scale.high, c.scaleHigh);
  ASSERT_EQ(scale.ticks.size(), c.ticks.size());
  for (std::size_t i = 0; i < c.ticks.size(); ++i) EXPECT_NEAR(scale.ticks[i], c.ticks[i], 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinearScaleTest,
    ::testing::Values(
        // 1.23/5 = 0.246 rounds up to a step of 0.5.
        ScaleCase{"unit", 0.0, 1.23, 0.0, 1.5, {0.0, 0.5, 1.0, 1.5}},
        // -183/5 = 36.6: a step of 50 about -180°.
        ScaleCase{"phase", -263.0, -80.0, -300.0, -50.0, {-300, -250, -200, -150, -100, -50}},
        // No width: widened by a tenth of the value each way, 0.18 / 5 → 0.05.
        ScaleCase{"flat", 0.9, 0.9, 0.8, 1.0, {0.8, 0.85, 0.9, 0.95, 1.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecadeScale, RunsOverTheSamplesLabelledAtEachDecadeWithin) {
  const AxisScale scale = DecadeScale(0.0314, 628.0);
  EXPECT_TRUE(scale.logarithmic);
  EXPECT_EQ(scale.low, 0.0314);
  EXPECT_EQ(scale.high, 628.0);
  const std::vector<double> decades = {0.1, 1.0, 10.0, 100.0};
  ASSERT_EQ(scale.ticks.size(), decades.size());
  for (std::size_t i = 0; i < decades.size(); ++i) EXPECT_NEAR(scale.ticks[i], decades[i], 1e-15);
  EXPECT_EQ(DecadeScale(1.0, 1000.0).ticks.size(), 4u);  // a decade at either end is labelled
}

// K/(s(s + 1)(s + 5)): D + K·N = s³ + 6s² + 5s + K, stable for 0 < K < 30 (Routh: 6·5 > K).
LiveResponses ThirdOrderAt(double gain, std::vector<Complex>& poles, OpenLoopRoots& roots) {
  Polynomial n;
  n.count = 1;
  n.c[0] = 1.0;
  Polynomial d;
  d.count = 4;
  d.c[0] = 1.0;
  d.c[1] = 6.0;
  d.c[2] = 5.0;
  d.c[3] = 0.0;
  roots = FindOpenLoopRoots(n, d);
  poles = ClosedLoopPolesAt(n, d, gain).poles;
  const LiveLoop loop{n, d, std::span(roots.zeros).first(0), std::span(roots.poles).first(3)};
  return ComputeLiveResponses(loop, gain, poles, DefaultSettlingBand);
}

bool HasLine(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines) {
    if (line.rfind(start, 0) == 0) return true;
  }
  return false;
}

TEST(LiveResponses, AnUnstableLoopHasNoSettlingOrOvershootButStillItsMargins) {
  std::vector<Complex> poles;
  OpenLoopRoots roots;
  const LiveResponses r = ThirdOrderAt(40.0, poles, roots);
  ASSERT_TRUE(std::holds_alternative<StepMetrics>(r.metrics));
  EXPECT_EQ(std::get<StepMetrics>(r.metrics).stability, LoopStability::Unstable);
  const std::vector<std::string> text = LiveFiguresText(r);
  EXPECT_TRUE(HasLine(text, "Unstable closed loop"));
  EXPECT_FALSE(HasLine(text, "Settling time"));
  EXPECT_FALSE(HasLine(text, "Overshoot"));
  // The phase crosses -180° at ω = √5 where |L| = K/30: the gain margin is 20·log10(30/40).
  ASSERT_TRUE(std::holds_alternative<Margins>(r.margins));
  const Margins& m = std::get<Margins>(r.margins);
  EXPECT_NEAR(*m.gainMarginDb, 20.0 * std::log10(30.0 / 40.0), 1e-12);
  EXPECT_NEAR(*m.gainMarginRadPerSecond, std::sqrt(5.0), 1e-14);
  // No settling band drawn on a loop without a final value.
  Requirements requirements;
  requirements.maxOvershootPercent = 10.0;
  requirements.maxSettlingSeconds = 4.0;
  for (const PlotMark& mark : StepPlot(r, requirements).levels) {
    EXPECT_EQ(mark.kind, MarkKind::Reference) << mark.value;
  }
}

TEST(LiveResponses, GainZeroIsRefusedAsTextInEveryPart) {
  std::vector<Complex> poles;
  OpenLoopRoots roots;
  const LiveResponses r = ThirdOrderAt(0.0, poles, roots);
  EXPECT_TRUE(std::holds_alternative<LiveRefusal>(r.step));
  EXPECT_TRUE(std::holds_alternative<LiveRefusal>(r.metrics));
  EXPECT_TRUE(std::holds_alternative<LiveRefusal>(r.bode));
  EXPECT_TRUE(std::holds_alternative<LiveRefusal>(r.margins));
  EXPECT_TRUE(StepPlot(r, {}).message);
  EXPECT_TRUE(PhasePlot(r).message);
  const std::vector<std::string> text = LiveFiguresText(r);
  EXPECT_TRUE(HasLine(text, "At gain 0 the loop is open"));
  EXPECT_FALSE(HasLine(text, "Gain margin"));
}

// The phase drawn is that of L = K·N/D whatever the sign of K: -90° - atan ω - atan(ω/5) for
// K > 0, 180° more for K < 0 (up to whole turns).
TEST(LiveResponses, ThePhaseIsThatOfTheOpenLoopWithItsGain) {
  for (const double gain : {10.0, -0.5}) {
    std::vector<Complex> poles;
    OpenLoopRoots roots;
    const LiveResponses r = ThirdOrderAt(gain, poles, roots);
    const LivePlot phase = PhasePlot(r);
    ASSERT_FALSE(phase.message);
    for (std::size_t k = 0; k < phase.x.size(); k += 400) {
      const double w = phase.x[k];
      double expected = -90.0 - (std::atan(w) + std::atan(w / 5.0)) * 180.0 / M_PI;
      if (gain < 0) expected += 180.0;
      const double turns = (phase.y[k] - expected) / 360.0;
      EXPECT_NEAR(turns, std::round(turns), 1e-9) << gain << " at " << w;
    }
  }
}

}  // namespace
}  // namespace vireo
