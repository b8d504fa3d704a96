/*
 * Pins the exact text of readouts, plot labels and data file lines, blanks and signs included, by
 * comparing formatted numbers with literal strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "format/response_format.h"

namespace vireo {
namespace {

// With plus set, values that are not negative get a + sign, zero included.
struct ReadoutCase {
  double value;
  bool plus;
  const char* text;
};

class ReadoutValue : public ::testing::TestWithParam<ReadoutCase> {};

// Eight characters are the minimum width, filled with blanks on the left; 0.000123456 takes ten to
// show its five digits.
TEST_P(ReadoutValue, HasFiveDigitsAPointAndEightCharacters) {
  EXPECT_EQ(FormatReadoutValue(GetParam().value, GetParam().plus), GetParam().text);
}

// Exponent form starts where the rounded value reaches 100000 or falls below 0.0001, so 12345
// stays fixed with a bare point.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadoutValue,
    ::testing::Values(ReadoutCase{0.0, false, "  0.0000"}, ReadoutCase{0.75, false, " 0.75000"},
                      ReadoutCase{1.0, false, "  1.0000"}, ReadoutCase{-12.3456, false, " -12.346"},
                      ReadoutCase{12345.0, false, "  12345."},
                      // Rounding up into exponent form keeps all five digits.
                      ReadoutCase{99999.7, false, "1.0000E+05"},
                      ReadoutCase{0.000123456, false, "0.00012346"},
                      ReadoutCase{1.23456e-5, false, "1.2346E-05"},
                      ReadoutCase{3.5, true, " +3.5000"}, ReadoutCase{-60.25, true, " -60.250"},
                      ReadoutCase{0.0, true, " +0.0000"}));

TEST(ResponseReadouts, StepAndFrequencyTexts) {
  EXPECT_EQ(FormatStepReadout(1.25, 0.0, 0.0, 1.0),
            "STEP RESPONSE: Maximum =   1.2500, Minimum =   0.0000, Initial =   0.0000, "
            "Final =   1.0000");
  // The maximum carries a plus sign, the initial value of zero none.
  EXPECT_EQ(FormatFrequencyReadout(1.5, -60.0, 0.0, -59.5),
            "FREQUENCY RESPONSE: Maximum =  +1.5000 dB, Minimum =  -60.000 dB, Initial =   "
            "0.0000 dB, Final =  -59.500 dB");
}

TEST(ResponseLabels, PlotAndDataFileTexts) {
  EXPECT_EQ(FormatStepTimeLabel(0.5), "5.00E-01 s");
  EXPECT_EQ(FormatStepValueLabel(-0.2106), "-2.11E-01");
  EXPECT_EQ(FormatDecadeLabel(0.1), "    0.1 Hz");
  // Both decade labels pad the number to seven characters, whichever form it takes.
  EXPECT_EQ(FormatDecadeLabel(100000.0), "  1E+05 Hz");
  EXPECT_EQ(FormatDecibelLabel(-20.0), " -20 dB");
  EXPECT_EQ(FormatDecibelLabel(200.0), "+200 dB");
  EXPECT_EQ(FormatResponseDataLine(0.0025, 0.75, 1), "0.0025\t0.75\t1");
  // Data lines use six significant digits without padding, and a lower-case e.
  EXPECT_EQ(FormatResponseDataLine(1234567.0, 1e-5, 2000), "1.23457e+06\t1e-05\t2000");
  EXPECT_EQ(FormatBodeDataLine(10.0, -3.0103, -45.0, 7), "10\t-3.0103\t-45\t7");
}

}  // namespace
}  // namespace vireo
