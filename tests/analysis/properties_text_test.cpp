// The lines of the Locus Properties text that carry a gain the user can select: each branch
// point and each imaginary-axis crossing (the pole through the origin too), and no other,
// with the gain worked out here by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/locus_properties.h"
#include "analysis/properties_text.h"
#include "format/number_format.h"
#include "input/transfer_function.h"

namespace vireo {
namespace {

struct GainLine {
  std::string start;  // how the line begins, its indentation included
  double gain = 0.0;
};

struct GainLinesCase {
  const char* name = "";
  const char* numerator = "";
  const char* denominator = "";
  GainRange range;
  std::vector<GainLine> lines;
};

void PrintTo(const GainLinesCase& loop, std::ostream* out) {
  *out << loop.name;
}

std::vector<GainLinesCase> Cases() {
  const double u = 1.0 / std::sqrt(3.0);
  const double r6 = std::sqrt(6.0);
  return {
      // s³ + 3s² + 2s + K: dK/ds = -(3s² + 6s + 2) = 0 at s = -1 ± u, u = 1/√3, where
      // K = -s(s + 1)(s + 2) = ∓u(u² - 1): 2u/3 at -1 + u, -2u/3 at -1 - u. The Routh array
      // puts a pair on the axis at K = 3·2 = 6, and a pole is at the origin at K = 0.
      {"ThreeIntegratingPoles",
       "1",
       "1 3 2 0",
       {0.0, 100.0},
       {{"  Breakaway at s = -0.4226497", 2.0 * u / 3.0},
        {"  K = 0: a real pole at the origin", 0.0},
        {"  K = 6: s = \u00B1j\u03C9 with \u03C9 = 1.414213562", 6.0}}},
      {"ThreeIntegratingPolesPositiveFeedback",
       "1",
       "1 3 2 0",
       {-10.0, 0.0},
       {{"  Breakaway at s = -1.5773502", -2.0 * u / 3.0},
        {"  K = 0: a real pole at the origin", 0.0}}},
      // (s + 3)/(s² + s): K = -(s² + s)/(s + 3), dK/ds = 0 where s² + 6s + 3 = 0, at
      // s = -3 ± √6, with K = 5 ∓ 2√6: a breakaway between the poles, a break-in beyond the
      // zero. s² + (1 + K)s + 3K is stable for every K > 0. Branch points stand along the
      // real axis from the left.
      {"BreakawayAndBreakIn",
       "1 3",
       "1 1 0",
       {0.0, 100.0},
       {{"  Break-in at s = -5.4494897", 5.0 + 2.0 * r6},
        {"  Breakaway at s = -0.5505102", 5.0 - 2.0 * r6},
        {"  K = 0: a real pole at the origin", 0.0}}},
      // (s + 2)/(s² + 2s + 2): dK/ds = 0 where s² + 4s + 2 = 0, at s = -2 ± √2, with
      // K = -(s² + 2s + 2)/(s + 2) = -(4 ∓ 2√2)/(±√2) = 2 ∓ 2√2: below 0 at -2 + √2, out
      // of the range, and a break-in at -2 - √2. No crossing: stable for every K > -1.
      {"BreakInOnly",
       "1 2",
       "1 2 2",
       {0.0, 100.0},
       {{"  Break-in at s = -3.414213562", 2.0 * std::sqrt(2.0) + 2.0}}},
  };
}

LocusCalculation Calculate(const GainLinesCase& loop) {
  const TransferFunctionRead read = ReadTransferFunction(loop.numerator, loop.denominator);
  const MonicTransferFunction monic = NormaliseTransferFunction(read.function);
  std::unique_ptr<LocusStore> store;
  CalculationOutcome outcome = CalculateLocus(
      {monic.function, loop.range, PlotDensity::Normal, monic.defaultGain, 574, 422}, store);
  return std::move(*outcome.calculation);
}

class GainLinesTable : public testing::TestWithParam<GainLinesCase> {};

TEST_P(GainLinesTable, OnlyLinesOfOneGainCarryIt) {
  const GainLinesCase& loop = GetParam();
  const LocusCalculation calculation = Calculate(loop);
  std::vector<PropertyLine> carrying;
  for (const TextSection& section : LocusPropertiesText(calculation, AnalyseLocus(calculation))) {
    for (const PropertyLine& line : section.lines) {
      if (line.gain) carrying.push_back(line);
    }
  }
  ASSERT_EQ(carrying.size(), loop.lines.size());
  for (std::size_t i = 0; i < loop.lines.size(); ++i) {
    EXPECT_EQ(carrying[i].text.substr(0, loop.lines[i].start.size()), loop.lines[i].start);
    EXPECT_NEAR(*carrying[i].gain, loop.lines[i].gain,
                1e-14 * std::max(1.0, std::fabs(loop.lines[i].gain)))
        << carrying[i].text;
  }
}

INSTANTIATE_TEST_SUITE_P(Loops, GainLinesTable, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<GainLinesCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vireo

namespace vireo {
namespace {

std::vector<std::string> TextsOf(const TextSection& section) {
  std::vector<std::string> texts;
  for (const PropertyLine& line : section.lines) texts.push_back(line.text);
  return texts;
}

const TextSection* Named(const std::vector<TextSection>& text, const std::string& heading) {
  for (const TextSection& s : text) {
    if (s.heading == heading) return &s;
  }
  return nullptr;
}

// K/(s(s+1)(s+2)) with ζ >= 0.5 and an overshoot of 10 % (ζ >= 0.5911550338): the pair
// reaches the ζ of the overshoot first; the end at the range's limit K = 0 carries no gain,
// the one at the crossing carries it. Without requirements the text has no such section.
TEST(RequirementsText, RegionsAndTheIntervalsEnds) {
  GainLinesCase loop{"", "1", "1 3 2 0", {0.0, 10.0}, {}};
  const LocusCalculation calculation = Calculate(loop);
  const LocusProperties properties = AnalyseLocus(calculation);
  EXPECT_EQ(Named(LocusPropertiesText(calculation, properties), "REQUIREMENTS"), nullptr);

  RequirementsFound found;
  found.requirements.maxOvershootPercent = 10.0;
  found.requirements.minDampingRatio = 0.5;
  found.analysis = AnalyseRequirements(calculation.WorkingFunction.numerator,
                                       calculation.WorkingFunction.denominator, calculation.Range,
                                       found.requirements);
  const std::vector<TextSection> text = LocusPropertiesText(calculation, properties, found);
  ASSERT_EQ(text.size(), 8u);
  EXPECT_EQ(text[4].heading, "STABLE GAINS");
  const TextSection& section = text[5];
  ASSERT_EQ(section.heading, "REQUIREMENTS");
  // The pair's ζ = 0.5911550338 at K: from the ray's condition worked in the analysis' test,
  // here read off the line that carries it.
  ASSERT_EQ(section.lines.size(), 7u);
  // K = (a²/ζ²)(3 - 2a), worked below, to ten digits.
  const std::string k = "0.8360550211";
  EXPECT_EQ(TextsOf(section),
            (std::vector<std::string>{
                "  Overshoot \u2264 10 %: damping ratio \u03B6 \u2265 0.5911550338",
                "  Damping ratio \u03B6 \u2265 0.5", "",
                "  Every closed-loop pole meets all of them:", "    for 0 \u2264 K \u2264 " + k,
                "      from K = 0 (included), the end of the gain range",
                "      to K = " + k +
                    " (included), where a pole crosses the ray of damping (the overshoot)"}));
  EXPECT_FALSE(section.lines[5].gain);
  // The pair s² + 2as + a²/ζ² times (s + 3 - 2a): its s coefficient a²/ζ² + 2a(3 - 2a) = 2
  // gives a, and K = (a²/ζ²)(3 - 2a).
  const double z = 0.5911550337988976, c = 1.0 / (z * z) - 4.0;
  const double a = (-6.0 + std::sqrt(36.0 + 8.0 * c)) / (2.0 * c);
  EXPECT_NEAR(*section.lines[6].gain, a * a / (z * z) * (3.0 - 2.0 * a), 1e-12);

  found.requirements = {};
  found.requirements.minNaturalFrequency = 10.0;
  found.analysis = AnalyseRequirements(calculation.WorkingFunction.numerator,
                                       calculation.WorkingFunction.denominator, calculation.Range,
                                       found.requirements);
  EXPECT_EQ(TextsOf(RequirementsSection(found)),
            (std::vector<std::string>{
                "Natural frequency \u03C9n \u2265 10 rad/s: |s| \u2265 10", "",
                "Every closed-loop pole meets all of them:", "  None in the gain range."}));
}

}  // namespace
}  // namespace vireo
