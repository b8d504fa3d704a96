/*
 * Pins how typed text becomes doubles, from one number up to a whole line of coefficients.
 * ParseDecimal is run over a table and against atof, and ParseNumberList over lines holding stray
 * characters, signs and dashes. FindTextNotReadAsWritten and CheckLinesReadAsWritten are then held
 * to naming the text which that list reader drops or reads otherwise. Lines such as "1,5 2" appear
 * both with the values they give and with the complaint they earn, so a change to the grammar
 * touches both tables. The tests share no mutable state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "format/number_format.h"
#include "input/transfer_function.h"

namespace vireo {
namespace {

// Case names are GoogleTest parameter names: letters, digits and underscores only.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// One text and the double it must read as. The sign of a zero in expected is significant, because
// the test compares sign bits as well as values.
struct DecimalCase {
  const char* name;
  const char* text;
  double expected;
};

class ParseDecimalTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(ParseDecimalTest, ReadsTheLeadingDecimalNumber) {
  const DecimalCase& c = GetParam();
  const double value = ParseDecimal(c.text);
  // EXPECT_DOUBLE_EQ accepts values up to 4 representable steps apart, and the largest finite
  // double is one step from infinity. Overflow cases therefore need exact equality, or a reader
  // that stopped at the largest double would pass.
  if (std::isinf(c.expected)) {
    EXPECT_EQ(value, c.expected);
  } else {
    EXPECT_DOUBLE_EQ(value, c.expected);
  }
  // 0.0 and -0.0 compare equal, so only the sign bit separates them. A lone "-" has no digits and
  // must give plain 0.0, while "-0.0001e-400" is a real negative number that underflows and must
  // keep its sign as -0.0.
  EXPECT_EQ(std::signbit(value), std::signbit(c.expected)) << value;
}

constexpr double Inf = std::numeric_limits<double>::infinity();

// The exponent cannot be judged apart from the digits. "0.000001e310" has an exponent beyond the
// range of a double, yet its value is 1e-6 times 1e310, which is 1e304 and fits. In the other
// direction, the 30 digits of the long mantissa are about 1.23e29, so e300 brings them to about
// 1.23e329, which is infinite. A zero mantissa stays zero however long its exponent is.
INSTANTIATE_TEST_SUITE_P(
    AtofRules, ParseDecimalTest,
    testing::Values(
        DecimalCase{"Empty", "", 0.0}, DecimalCase{"Integer", "42", 42.0},
        DecimalCase{"LeadingBlanksSkipped", "  \t\n 12", 12.0},
        DecimalCase{"NegativeFraction", "-3.25", -3.25}, DecimalCase{"ExplicitPlus", "+2", 2.0},
        DecimalCase{"LoneMinus", "-", 0.0}, DecimalCase{"LonePlus", "+", 0.0},
        DecimalCase{"LonePoint", ".", 0.0}, DecimalCase{"TrailingPoint", "1.", 1.0},
        DecimalCase{"LeadingPoint", ".5", 0.5}, DecimalCase{"Exponent", "1e2", 100.0},
        DecimalCase{"UpperNegativeExponent", "1E-1", 0.1},
        DecimalCase{"ExponentWithoutDigits", "1e", 1.0},
        DecimalCase{"ExponentSignWithoutDigits", "3e+", 3.0},
        DecimalCase{"SecondPointEndsNumber", "1.5.3", 1.5},
        DecimalCase{"BlankEndsNumber", "1 00", 1.0}, DecimalCase{"TrailingLetters", "12abc", 12.0},
        DecimalCase{"InfinityIsNotANumber", "inf", 0.0},
        DecimalCase{"InfinityWordIsNotANumber", "-infinity", 0.0},
        DecimalCase{"NanIsNotANumber", "nan", 0.0}, DecimalCase{"HexReadsOnlyTheZero", "0x10", 0.0},
        DecimalCase{"HexFloatReadsOnlyTheZero", "0x1p3", 0.0},
        DecimalCase{"SignWithoutDigits", "-abc", 0.0}, DecimalCase{"LetterFirst", "abc", 0.0},
        DecimalCase{"OverflowIsInfinite", "1e999", Inf},
        DecimalCase{"NegativeOverflow", "-1.5e400", -Inf},
        DecimalCase{"LongMantissaOverflow", "123456789012345678901234567890e300", Inf},
        DecimalCase{"UnderflowIsZero", "1e-999", 0.0},
        DecimalCase{"NegativeUnderflow", "-0.0001e-400", -0.0},
        DecimalCase{"HugeExponentOfZero", "0e99999999999999999999", 0.0},
        DecimalCase{"SmallFractionHugeExponent", "0.000001e310", 1e304},
        DecimalCase{"Subnormal", "5e-324", 5e-324}),
    CaseName<DecimalCase>);

// Over an alphabet that cannot spell "inf", "nan" or a hexadecimal prefix, our rules and the
// C library's atof (in the "C" locale the tests run in) must agree on every text.
TEST(ParseDecimal, AgreesWithAtofOnDecimalTexts) {
  const std::string alphabet = "0123456789.eE+- \t";
  // The fixed seed makes a failing text come up again on the next run with the same standard
  // library.
  std::mt19937 random(99);
  // The upper bound is inclusive, hence the size less one. With the size itself, a draw could pick
  // the string's terminating null and cut the text short for atof.
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  for (int i = 0; i < 50000; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
    const double expected = std::atof(text.c_str());
    const double value = ParseDecimal(text);
    // A NaN is unequal even to itself, so two NaN results need the second clause to count as
    // agreement. The assertion stops at the first text that differs instead of reporting up to
    // 50000 of them.
    ASSERT_TRUE(value == expected || (std::isnan(value) && std::isnan(expected)))
        << '"' << text << "\" " << value << " vs " << expected;
    ASSERT_EQ(std::signbit(value), std::signbit(expected)) << '"' << text << '"';
  }
}

// A line and every number it must give, in order. The number of values is also the expected count,
// so a line in this table must not hold more numbers than NumberList stores.
struct ListCase {
  const char* name;
  const char* line;
  std::vector<double> values;
};

class ParseNumberListTest : public testing::TestWithParam<ListCase> {};

TEST_P(ParseNumberListTest, FollowsTheLineGrammar) {
  const ListCase& c = GetParam();
  const NumberList list = ParseNumberList(c.line);
  // This has to be an assertion: the loop below runs to list.count and would index past the end of
  // c.values if the reader found more numbers than expected.
  ASSERT_EQ(list.count, static_cast<int>(c.values.size()));
  for (int i = 0; i < list.count; ++i) EXPECT_DOUBLE_EQ(list.values[i], c.values[i]) << i;
  EXPECT_TRUE(list.allFinite);
}

// Characters outside the grammar vanish before the line is split at blanks, so their neighbours
// close up. "2x^2 + 5x + 1" loses x and ^ and becomes "22 + 5 + 1", whose five pieces read 22, 0,
// 5, 0, 1 because a lone sign is zero. An e is kept since it may belong to an exponent, so "hey"
// shrinks to "e" and still counts as one number of value 0.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseNumberListTest,
    testing::Values(ListCase{"Empty", "", {}}, ListCase{"OnlyBlanks", "    ", {}},
                    ListCase{"OnlyDroppedLetters", "xyz", {}},
                    ListCase{"LetterEIsKeptAndReadsZero", "hey", {0.0}},
                    ListCase{"Simple", "1 2 3", {1, 2, 3}},
                    ListCase{"ManyBlanksLeadingAndTrailing", "   1    2   ", {1, 2}},
                    ListCase{"CommaDoesNotSeparate", "1,5 2", {15, 2}},
                    ListCase{"TabDoesNotSeparate", "1\t2", {12}},
                    ListCase{"Exponents", "1e-1 2E1", {0.1, 20}},
                    ListCase{"LoneSignsAreZero", "1 - + 2", {1, 0, 0, 2}},
                    ListCase{"SecondPointEndsValue", "1.5.3 4", {1.5, 4}},
                    ListCase{"PolynomialNotation", "2x^2 + 5x + 1", {22, 0, 5, 0, 1}},
                    ListCase{"NegativeAndFractions", "-1 .5 -2.25", {-1, 0.5, -2.25}},
                    ListCase{"NonAsciiDropped",
                             "1\xC3\xA9"
                             "5 2",
                             {15, 2}},
                    // Pasted text: line breaks separate, typographic minus signs are "-".
                    ListCase{"LineBreakSeparates", "1 3\n2 5", {1, 3, 2, 5}},
                    ListCase{"WindowsLineEndSeparates", "1 3\r\n2 5\r\n", {1, 3, 2, 5}},
                    ListCase{"MinusSign",
                             "1 \xE2\x88\x92"
                             "3 2",
                             {1, -3, 2}},
                    ListCase{"EnDash",
                             "1 \xE2\x80\x93"
                             "3 2",
                             {1, -3, 2}},
                    ListCase{"MinusSignInExponentAndAlone",
                             "2.5e\xE2\x88\x92"
                             "2 \xE2\x88\x92 7",
                             {0.025, 0, 7}},
                    ListCase{"OtherDashDropped",
                             "1 \xE2\x80\x94"
                             "3",
                             {1, 3}}),
    CaseName<ListCase>);

TEST(ParseNumberList, CountsEveryNumberButKeepsOnlyWhatFits) {
  std::string line;
  // Number i lands at index i - 1, which is why the last stored value must equal
  // PolynomialCapacity. The line has to stay longer than that capacity for the test to show that
  // count goes on after storage is full, so callers cannot use count alone as a bound for values.
  for (int i = 1; i <= 30; ++i) line += std::to_string(i) + " ";
  const NumberList list = ParseNumberList(line);
  EXPECT_EQ(list.count, 30);
  EXPECT_EQ(list.values[0], 1.0);
  EXPECT_EQ(list.values[PolynomialCapacity - 1], PolynomialCapacity);
}

TEST(ParseNumberList, FlagsOverflowingNumbers) {
  EXPECT_FALSE(ParseNumberList("1 1e999 2").allFinite);
  EXPECT_FALSE(ParseNumberList("-1e400").allFinite);
  // Beyond the stored values too: the line must not pass as finite because of where it is.
  std::string line;
  // The overflowing number is the 26th on its line. It tests the flag past the end of storage only
  // while PolynomialCapacity is 25 or less.
  for (int i = 0; i < 25; ++i) line += "1 ";
  EXPECT_FALSE(ParseNumberList(line + "1e999").allFinite);
  // Underflow is not an error here: 1e-400 reads as zero, which is finite.
  EXPECT_TRUE(ParseNumberList("1e300 1e-400").allFinite);
}

// A line and the first piece of text in it that must be reported. Positions count from 1, which
// leaves 0 free to mark a line without any such text; text and description are then not looked at.
struct NotAsWrittenCase {
  const char* name;
  const char* line;
  std::size_t character;  // 0: the line reads as written
  const char* text;
  const char* description;
};

class FindTextNotReadAsWrittenTest : public testing::TestWithParam<NotAsWrittenCase> {};

// What the grammar above drops or reads otherwise, found with its place; the positions count
// characters by hand, a typographic minus sign or a two-byte letter as one.
TEST_P(FindTextNotReadAsWrittenTest, NamesTheTextAndWhereItIs) {
  const NotAsWrittenCase& c = GetParam();
  const auto found = FindTextNotReadAsWritten(c.line);
  if (c.character == 0) {
    // The message is evaluated only when the expectation fails, and in that case found holds a
    // value, so the dereference is valid.
    EXPECT_FALSE(found) << found->description;
    return;
  }
  // Stops the test when nothing was found, since the lines below dereference found.
  ASSERT_TRUE(found);
  EXPECT_EQ(found->character, c.character);
  EXPECT_EQ(found->text, c.text);
  EXPECT_EQ(found->description, c.description);
}

// Positions are characters, not bytes. In the two-byte letter case the minus sign is 1, the digit
// 2, the blank 3 and the letter 4, although the letter starts at the sixth byte. A run of tabs is
// reported at its first tab, and for "-inf" the report starts after the sign, at the i.
INSTANTIATE_TEST_SUITE_P(
    Lines, FindTextNotReadAsWrittenTest,
    testing::Values(
        NotAsWrittenCase{"Comma", "1,5 2", 2, ",",
                         "the character \",\" at character 2 is not part of a number"},
        NotAsWrittenCase{"Nan", "1 nan", 3, "nan",
                         "the characters \"nan\" at character 3 are not part of a number"},
        NotAsWrittenCase{"Inf", "inf 1", 1, "inf",
                         "the characters \"inf\" at character 1 are not part of a number"},
        NotAsWrittenCase{"NegativeInf", "1 -inf", 4, "inf",
                         "the characters \"inf\" at character 4 are not part of a number"},
        NotAsWrittenCase{"LetterBetweenDigits", "1x2", 2, "x",
                         "the character \"x\" at character 2 is not part of a number"},
        NotAsWrittenCase{"TrailingWord", "1 2 abc", 5, "abc",
                         "the characters \"abc\" at character 5 are not part of a number"},
        // The e of "one" is named with the rest of the word.
        NotAsWrittenCase{"WordWithAnE", "1 one", 3, "one",
                         "the characters \"one\" at character 3 are not part of a number"},
        NotAsWrittenCase{"TwoByteLetterCountsOnce",
                         "\xE2\x88\x92"
                         "1 \xC2\xB5",
                         4, "\xC2\xB5",
                         "the character \"\xC2\xB5\" at character 4 is not part of a number"},
        NotAsWrittenCase{"ControlCharacter", "1 2\x01", 4, "\x01",
                         "a control character at character 4 is not part of a number"},
        NotAsWrittenCase{"TabInsideANumber", "1 1\t\t2", 4, "\t",
                         "the tab at character 4 joins the numbers on either side into one; a "
                         "blank separates numbers"},
        NotAsWrittenCase{"SecondPoint", "1 1.5.3", 3, "1.5.3",
                         "the text \"1.5.3\" at character 3 is not a number"},
        NotAsWrittenCase{"LoneSign", "1 - 2", 3, "-",
                         "the text \"-\" at character 3 is not a number"},
        NotAsWrittenCase{"ExponentWithoutDigits", "2 1e", 3, "1e",
                         "the text \"1e\" at character 3 is not a number"},
        NotAsWrittenCase{"SignInsideAWord",
                         "1 2\xE2\x88\x92"
                         "3",
                         3,
                         "2\xE2\x88\x92"
                         "3",
                         "the text \"2\xE2\x88\x92"
                         "3\" at character 3 is not a number"},
        // Lines that read as written.
        NotAsWrittenCase{"Numbers", "1 0.1 5", 0, "", ""},
        NotAsWrittenCase{"TabsBesideBlanksAndAtTheEnds", "\t1\t 2 \t3\t", 0, "", ""},
        NotAsWrittenCase{"Exponents", "1e5 1E-3 +.5 5.", 0, "", ""},
        NotAsWrittenCase{"TypographicMinusSigns",
                         "\xE2\x88\x92"
                         "1 \xE2\x80\x93"
                         "2 3e\xE2\x88\x92"
                         "1",
                         0, "", ""},
        NotAsWrittenCase{"LineBreaks", "1 3\r\n2", 0, "", ""},
        // Out of the doubles' range is one number still; the line's own check refuses it.
        NotAsWrittenCase{"BeyondTheDoubles", "1 1e999", 0, "", ""},
        NotAsWrittenCase{"Empty", "", 0, "", ""},
        // An expression's reader refuses what it does not know itself.
        NotAsWrittenCase{"Expression", "2s+1", 0, "", ""}),
    CaseName<NotAsWrittenCase>);

// Either line's first such text is its line's error; a line too long to examine is the
// length check's to refuse, in the lines' order.
TEST(CheckLinesReadAsWritten, GivesTheLinesCodeAndTheFirstText) {
  // The numerator is examined first and its fault is returned under 2001; the denominator's fault
  // comes back under 2002 only when the numerator has none.
  EXPECT_EQ(CheckLinesReadAsWritten("1,5", "1 x"),
            UserError::Coded(2001,
                             "Invalid Numerator Coefficients: the character \",\" at "
                             "character 2 is not part of a number"));
  EXPECT_EQ(CheckLinesReadAsWritten("1", "1 x"),
            UserError::Coded(2002,
                             "Invalid Denominator Coefficients: the character \"x\" at "
                             "character 3 is not part of a number"));
  EXPECT_EQ(CheckLinesReadAsWritten("1", "(s+1)(s+2)"), std::nullopt);
  const std::string tooLong(MaxTextLength + 1, '1');
  // The x in the denominator must not be reported here, because the overlong numerator comes first
  // and its length error would otherwise be hidden by a later line's complaint.
  EXPECT_EQ(CheckLinesReadAsWritten(tooLong, "1 x"), std::nullopt);
  // The reverse order: the numerator's own fault precedes the overlong denominator, so it is
  // returned. The last check below puts the x inside the overlong line itself, which is not
  // examined.
  EXPECT_EQ(CheckLinesReadAsWritten("x", tooLong + "x")->code, 2001);
  EXPECT_EQ(CheckLinesReadAsWritten("1", tooLong + "x"), std::nullopt);
}

TEST(FormatSevenDigits, ReadsBackAsTheRoundedValue) {
  // The values cover both signs, a tiny magnitude and one with more than seven digits before
  // rounding.
  for (const double value : {1.0 / 3.0, -2.0 / 7.0, 1e-9 / 3.0, 12345678.9}) {
    const double back = ParseDecimal(FormatSevenDigits(value));
    // Rounding to seven significant digits moves a value by at most half a unit of the seventh
    // digit, which is at most 5e-7 of the value. For 12345678.9 the allowance is about 6.17, so
    // the tolerance has to scale with the value.
    EXPECT_NEAR(back, value, std::fabs(value) * 5e-7) << value;
  }
}

}  // namespace
}  // namespace vireo
