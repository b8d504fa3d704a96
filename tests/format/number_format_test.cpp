/*
 * Pins the text that the number formatters produce, character for character. Tables of fixed cases
 * drive one parameterized suite per formatter, while two further tests take gcvt and snprintf as
 * the reference for thousands of seeded random values. The last tests format under a comma-decimal
 * locale and past a buffer's length. The locale belongs to the whole process, so the test that
 * changes it has to put "C" back for the snprintf comparison to stay valid in any test order.
 */
#include <gtest/gtest.h>

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "format/number_format.h"

namespace vireo {
namespace {

// Works for any case struct with a name member. GoogleTest needs the names to be unique within a
// table and made of letters and digits, so no spaces or dashes.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

struct FormatCase {
  const char* name;
  double value;
  const char* expected;
};

class FormatSevenDigitsTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatSevenDigitsTest, MatchesTheGeneralFormat) {
  EXPECT_EQ(FormatSevenDigits(GetParam().value), GetParam().expected);
}

// Expected texts are those of glibc's gcvt(x, 7): no trailing zeros or point, exponent form
// below 1e-4 and from 1e7 on (after rounding), a signed exponent of at least two digits.
INSTANTIATE_TEST_SUITE_P(
    Gcvt, FormatSevenDigitsTest,
    testing::Values(FormatCase{"Zero", 0.0, "0"}, FormatCase{"NegativeZero", -0.0, "-0"},
                    FormatCase{"Integer", 20.0, "20"}, FormatCase{"Hundred", 100.0, "100"},
                    FormatCase{"Tenth", 0.1, "0.1"}, FormatCase{"NegativeHalf", -0.5, "-0.5"},
                    FormatCase{"SevenDigitInteger", 1234567.0, "1234567"},
                    FormatCase{"NegativeSevenDigitInteger", -1234567.0, "-1234567"},
                    FormatCase{"LargestFixed", 9999999.0, "9999999"},
                    FormatCase{"RoundsUpIntoExponentForm", 9999999.5, "1e+07"},
                    FormatCase{"TenMillion", 1e7, "1e+07"},
                    FormatCase{"EightDigits", 12345678.0, "1.234568e+07"},
                    FormatCase{"TenThousandth", 0.0001, "0.0001"},
                    FormatCase{"SmallFixedRounded", 0.000123456789, "0.0001234568"},
                    FormatCase{"HundredThousandth", 0.00001, "1e-05"},
                    FormatCase{"RoundsUpOutOfExponentForm", 0.000099999996, "0.0001"},
                    FormatCase{"NegativeTiny", -2.5e-7, "-2.5e-07"},
                    FormatCase{"ThreeDigitExponent", 1e100, "1e+100"},
                    FormatCase{"Pi", 3.14159265, "3.141593"},
                    FormatCase{"RoundsHalfCase", 123456.75, "123456.8"},
                    FormatCase{"Subnormal", 5e-324, "4.940656e-324"}),
    CaseName<FormatCase>);

// gcvt is glibc's own; the comparison is an independent check of the rounding and of the
// choice between the two forms over the whole range of magnitudes.
TEST(FormatSevenDigits, AgreesWithGcvtOnRandomValues) {
  // The fixed seed repeats the same sequence on each run with a given standard library, so a
  // failure can be reproduced.
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  // Magnitudes reach just under 1e13 and go down past 1e-12, so both switches of form, at 1e-4 and
  // 1e7, are crossed.
  std::uniform_int_distribution<int> exponent(-12, 12);
  // gcvt takes no buffer size; seven digits with sign, point and exponent need at most 14
  // characters and the terminator.
  char expected[64];
  for (int i = 0; i < 20000; ++i) {
    double value = mantissa(random) * std::pow(10.0, exponent(random));
    // With three decimals, a value such as 12345.675 has eight digits ending in 5, the hard case
    // for rounding to seven. Values under 0.0005 in size collapse to 0 or -0, which also tests the
    // sign of zero.
    if (i % 4 == 0) value = std::round(value * 1e3) / 1e3;  // short decimals, ties near .5
    ASSERT_NE(gcvt(value, 7, expected), nullptr);
    ASSERT_EQ(FormatSevenDigits(value), expected) << value;
  }
}

// A fixture of its own, because a table instantiated on a fixture runs through each TEST_P of that
// fixture.
class FormatDefaultGainTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatDefaultGainTest, IsBlankPaddedEightDigitsWithPoint) {
  EXPECT_EQ(FormatDefaultGain(GetParam().value), GetParam().expected);
}

// The leading blank is literal and the number after it has a minimum width of nine, hence seven
// blanks before INF. Eight significant digits are kept with their zeros: 0.0001 gets eleven
// decimals, and 99999999.7 rounds to 1.0000000E+08 because its exponent then reaches the
// precision.
INSTANTIATE_TEST_SUITE_P(
    Printf, FormatDefaultGainTest,
    testing::Values(FormatCase{"Two", 2.0, " 2.0000000"}, FormatCase{"Half", 0.5, " 0.50000000"},
                    FormatCase{"Five", 5.0, " 5.0000000"},
                    FormatCase{"EightDigitIntegerKeepsPoint", 12345678.0, " 12345678."},
                    FormatCase{"NineDigitsExponentForm", 123456789.0, " 1.2345679E+08"},
                    FormatCase{"RoundsUpIntoExponentForm", 99999999.7, " 1.0000000E+08"},
                    FormatCase{"TenThousandth", 0.0001, " 0.00010000000"},
                    FormatCase{"HundredThousandth", 0.00001, " 1.0000000E-05"},
                    FormatCase{"Tiny", 2.5e-300, " 2.5000000E-300"},
                    FormatCase{"Zero", 0.0, " 0.0000000"},
                    FormatCase{"Infinite", std::numeric_limits<double>::infinity(), "       INF"}),
    CaseName<FormatCase>);

// The tests run in the "C" locale, where snprintf is the reference for " %#9.8G".
TEST(FormatDefaultGain, AgreesWithPrintfOnRandomValues) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(0.0, 10.0);
  std::uniform_int_distribution<int> exponent(-15, 15);
  char expected[64];
  for (int i = 0; i < 20000; ++i) {
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    std::snprintf(expected, sizeof expected, " %#9.8G", value);
    ASSERT_EQ(FormatDefaultGain(value), expected) << value;
  }
}

// Every format the program uses, under a comma-decimal locale: the texts keep their point.
TEST(FormatNumber, IgnoresTheProcessLocale) {
  auto all = [] {
    return FormatSevenDigits(0.1) + "|" + FormatDefaultGain(0.5) + "|" + FormatTickValue(24.0) +
           "|" + FormatComplexLine({-20.0, 0.5}) + "|" + FormatGainLine(0.066203) + "|" +
           FormatDampingLine(0.25) + "|" + FormatNumber("%g\t%g", 0.5, 1.5);
  };
  const std::string inC = all();
  // A failed setlocale leaves the locale as it was, so returning here needs no restoring.
  ASSERT_NE(setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/install-deps makes de_DE";
  char check[16];
  std::snprintf(check, sizeof check, "%.1f", 0.5);
  // Without a real decimal comma the comparison below would hold trivially. EXPECT rather than
  // ASSERT lets the test go on to restore the locale.
  EXPECT_STREQ(check, "0,5") << "the locale should write a decimal comma";
  const std::string inGerman = all();
  setlocale(LC_ALL, "C");
  EXPECT_EQ(inGerman, inC);
  // The literal catches an error that is the same under both locales.
  EXPECT_EQ(inC,
            "0.1| 0.50000000|2.4E+01| -2.0000E+01 +5.0000E-01|    GAIN = +6.6203E-02| "
            "DAMPING FACTOR = 0.25000|0.5\t1.5");
}

TEST(FormatNumber, WritesTextsLongerThanItsSmallBuffer) {
  // 0.5 prints as "0." and 150 decimals, 152 characters.
  EXPECT_EQ(FormatNumber("%.150f", 0.5).size(), 152u);
}

}  // namespace
}  // namespace vireo
