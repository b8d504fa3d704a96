/*
 * Pins the exact text of the Bode plot's labels and cursor readout, blanks included. A table
 * compares formatted numbers with literal strings, and the readout tests then check which heading
 * and value lines appear for a cursor position. The readout combines both: heading lines first,
 * then three formatted lines when the cursor's column has values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bode/bode_readout.h"
#include "format/bode_format.h"
#include "format/response_format.h"

namespace vireo {
namespace {

// The text is already formatted when the row is built, so the test body just compares two strings.
struct TextCase {
  const char* name;
  std::string text;
  const char* expected;
};

class BodeTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(BodeTextTest, FollowsItsFormat) {
  EXPECT_EQ(GetParam().text, GetParam().expected);
}

// Decade labels pad the number to seven characters, decibel and degree labels to four. Readout
// lines keep four significant digits, so -179.99 shows as -180. A number too long for its field,
// such as +0.0001235, pushes the unit right instead of being cut.
INSTANTIATE_TEST_SUITE_P(
    Formats, BodeTextTest,
    testing::Values(
        TextCase{"DecadeOneHertz", FormatDecadeLabel(1.0), "      1 Hz"},
        TextCase{"DecadeHundredth", FormatDecadeLabel(0.01), "   0.01 Hz"},
        // 10^-2 as pow gives it is not exactly 0.01; five digits hide that.
        TextCase{"DecadeInexact", FormatDecadeLabel(0.010000000000000002), "   0.01 Hz"},
        TextCase{"DecadeMillion", FormatDecadeLabel(1e6), "  1E+06 Hz"},
        TextCase{"DecadeTenThousand", FormatDecadeLabel(1e4), "  10000 Hz"},
        TextCase{"DecibelTen", FormatDecibelLabel(10.0), " +10 dB"},
        TextCase{"DecibelMinus200", FormatDecibelLabel(-200.0), "-200 dB"},
        TextCase{"Degree45", FormatBodeDegreeLabel(45.0), " +45 deg"},
        TextCase{"Degree135", FormatBodeDegreeLabel(135.0), "+135 deg"},
        TextCase{"DegreeMinus360", FormatBodeDegreeLabel(-360.0), "-360 deg"},
        TextCase{"FrequencyLine", FormatBodeFrequencyLine(79.57747), "    FREQ =  +79.58 Hz"},
        TextCase{"FrequencyLineSmall", FormatBodeFrequencyLine(0.000123456),
                 "    FREQ = +0.0001235 Hz"},
        TextCase{"MagnitudeLineTwoBlanks", FormatBodeMagnitudeLine(12.5), "    DB   =   +12.5 dB"},
        TextCase{"MagnitudeLineExponent", FormatBodeMagnitudeLine(-123456.0),
                 "    DB   = -1.235E+05 dB"},
        TextCase{"PhaseLine", FormatBodePhaseLine(-179.99), "    DEG  =    -180 deg"},
        TextCase{"PhaseLineZero", FormatBodePhaseLine(0.0), "    DEG  =      +0 deg"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(BodeReadout, HeadingsAfterPlottingAndUnderTheCursor) {
  const std::vector<std::string> plotted{"", "         OPEN-LOOP", "      BODE PARAMETERS"};
  EXPECT_EQ(BodePlotHeaderLines(), plotted);
  // The cursor heading has one more blank line, which separates it from the values.
  const std::vector<std::string> cursor{"", "         OPEN-LOOP", "      BODE PARAMETERS", ""};
  EXPECT_EQ(BodeReadoutHeaderLines(), cursor);
}

TEST(BodeReadout, ListsNothingBeforeThePlotFilledTheColumns) {
  // Default columns stand for a plot not yet drawn; even x = 0 must find no column in them.
  const BodeColumns none;
  for (int x : {-1, 0, 67, 300}) EXPECT_EQ(BodeReadoutLines(none, x), BodeReadoutHeaderLines());
}

TEST(BodeReadout, ListsTheValuesOfTheColumnUnderTheCursor) {
  BodeColumns columns;
  columns.left = 67;
  columns.right = 567;
  // Values are indexed from the left edge: x = 77 with left = 67 reads entry 10.
  columns.frequency[10] = 1.5;
  columns.magnitude[10] = -3.25;
  columns.phase[10] = 91.0;
  std::vector<std::string> expected = BodeReadoutHeaderLines();
  expected.insert(expected.end(),
                  {"    FREQ =    +1.5 Hz", "    DB   =   -3.25 dB", "    DEG  =     +91 deg"});
  EXPECT_EQ(BodeReadoutLines(columns, 77), expected);
}

// The right edge lies 50 columns beyond the table, so testing x against the edges is not enough.
// Index BodeColumnCapacity gives just the four heading lines; the last valid index, one less, adds
// the three values for seven.
TEST(BodeReadout, NeverReadsPastTheTableOfAWidePicture) {
  BodeColumns columns;
  columns.left = 67;
  columns.right = 67 + BodeColumnCapacity + 50;
  EXPECT_EQ(BodeReadoutLines(columns, 67 + BodeColumnCapacity).size(), 4u);
  EXPECT_EQ(BodeReadoutLines(columns, 67 + BodeColumnCapacity - 1).size(), 7u);
}

}  // namespace
}  // namespace vireo
