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
