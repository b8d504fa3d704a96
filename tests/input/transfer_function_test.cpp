/*
 * Pins the path of a typed transfer function: ReadTransferFunction turns two lines into
 * polynomials or the first error, CheckOrdersAndGainLimits judges lengths and gains, and
 * NormaliseTransferFunction writes the monic lines and the default gain. Many inputs break several
 * rules at once, so the tables fix the order of the checks as well as their results. Expected
 * errors are shared constants that include the full message text, so rewording a message means
 * changing it here too. Normalising is tested only on functions that were read without error.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "input/transfer_function.h"

namespace vireo {
namespace {

// The code alone does not identify a check: 2001 occurs below with three different texts and 2002
// with two. Comparing codes only would let one check stand in for another.
const UserError Error2001 = UserError::Coded(2001, "Invalid Numerator Coefficients");
const UserError Error2002 = UserError::Coded(2002, "Invalid Denominator Coefficients");
// Every number valid, but a ratio beyond double's range.
const UserError NumeratorRatio = UserError::Coded(
    2001,
    "The Ratio of a Numerator Coefficient to the Highest-order Numerator Coefficient Is Out of "
    "Range");
const UserError DenominatorRatio = UserError::Coded(
    2002,
    "The Ratio of a Denominator Coefficient to the Highest-order Denominator Coefficient Is Out "
    "of Range");
// This ratio involves both lines but is reported under the numerator's code, 2001.
const UserError LeadingRatio = UserError::Coded(
    2001,
    "The Ratio of the Highest-order Numerator Coefficient to the Highest-order Denominator "
    "Coefficient Is Out of Range");
const UserError Error2003 = UserError::Coded(2003, "Order Of Denominator Must Be At Least 1");
const UserError Error2004 = UserError::Coded(
    2004,
    "The Highest-order Numerator and Denominator Coefficient Cannot Have Opposite Signs.\n\n"
    "Control the Sign of the Gain By Using Appropriate GAIN LIMITS. For Example, To Select "
    "Negative Gains, You Might Let MINIMUM GAIN Be Negative and MAXIMUM GAIN Be 0.");
// One error serves a zero in either leading place, and it is also the one the read test ties to
// clearDefaultGain.
const UserError Error2005 = UserError::Coded(
    2005, "The Highest-order Numerator or Denominator\nCoefficient Cannot Be Zero.");
// The blank before the line break is part of the expected text.
const UserError Error3001 = UserError::Coded(
    3001, "Number of Numerator Coefficients Cannot \nExceed Number of Denominator Coefficients");
const UserError Error3002 = UserError::Coded(3002, "Order of Numerator Exceeds 20");
const UserError Error3003 = UserError::Coded(3003, "Order of Denominator Exceeds 20");
const UserError Error3004 = UserError::Coded(3004, "Minimum Gain Must Be Less than Maximum Gain");
const UserError Error3005 = UserError::Coded(
    3005, "Gain Range May Be All Non-negative or All Non-positive But Cannot Cross Through Zero");

// Builds a line of count equal words, each followed by a blank. The blank left at the end adds no
// number when the line is read, and a count of zero gives an empty line.
std::string Numbers(int count, const std::string& word = "1") {
  std::string line;
  for (int i = 0; i < count; ++i) line += word + " ";
  return line;
}

// Two typed lines and the first error they must give, or nullopt when they are accepted. The
// strings are owned because some lines are built at run time by PaddedTo, and a pointer into such
// a temporary would dangle.
struct ReadCase {
  std::string name;
  std::string numerator;
  std::string denominator;
  std::optional<UserError> error;
};

// GoogleTest finds this overload through the namespace of its argument and uses it to show the
// parameter. Without it the struct would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadTransferFunctionTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTransferFunctionTest, ReportsTheFirstFailingCheck) {
  const ReadCase& c = GetParam();
  const TransferFunctionRead read = ReadTransferFunction(c.numerator, c.denominator);
  // Both sides are optionals, so an accepted line pair must give no error at all, and a refused
  // one must give exactly the expected error.
  EXPECT_EQ(read.error, c.error);
  // Only the zero-leading-coefficient error empties the default-gain box.
  EXPECT_EQ(read.clearDefaultGain, c.error == Error2005);
}

// A line made of exactly MaxTextLength characters is still read.
std::string PaddedTo(std::string line, std::size_t length) {
  // Fills with blanks up to length. A line already longer than that would be cut, so callers pass
  // shorter ones.
  line.resize(length, ' ');
  return line;
}

// The two lines are not treated alike: a numerator of blanks is refused like an empty one with
// 2001, while an empty denominator gives 2002 and a blank one 2003. Overflow is reported before
// the order check, and a zero leading coefficient before the ratios. The ratio cases follow from
// the division: 2 / 1e-310 is 2e310 and too large, 1e-300 / 1e300 is 1e-600 and becomes zero, but
// 1e-300 / 1e10 is 1e-310, which a double still holds as a subnormal.
INSTANTIATE_TEST_SUITE_P(
    Checks, ReadTransferFunctionTest,
    testing::Values(
        ReadCase{"OrderZeroOverOrderOne", "5", "1 2", std::nullopt},
        ReadCase{"NegativeOverNegative", "-1 2", "-1 3", std::nullopt},
        ReadCase{"EmptyNumerator", "", "1 2", Error2001},
        ReadCase{"BlankNumerator", "   ", "1 2", Error2001},
        ReadCase{"LettersOnlyNumerator", "xyz", "1 2", Error2001},
        ReadCase{"NumeratorCheckedBeforeDenominator", "", "", Error2001},
        ReadCase{"EmptyDenominator", "1", "", Error2002},
        ReadCase{"SingleDenominatorCoefficient", "1", "7", Error2003},
        ReadCase{"BlankDenominator", "1", "   ", Error2003},
        ReadCase{"NegativeOverPositive", "-1 2", "1 3", Error2004},
        ReadCase{"PositiveOverNegative", "1 2", "-1 3", Error2004},
        ReadCase{"SignsCheckedBeforeZero", "-1", "1 0", Error2004},
        ReadCase{"ZeroLeadingNumerator", "0 1", "1 2", Error2005},
        ReadCase{"ZeroLeadingDenominator", "1", "0 1 2", Error2005},
        ReadCase{"LoneSignIsZeroLeading", "- 1", "1 2", Error2005},
        ReadCase{"OverflowingNumerator", "1 1e999", "1 2", Error2001},
        ReadCase{"OverflowingNumeratorBeforeEmptyDenominator", "1e999", "", Error2001},
        ReadCase{"OverflowingDenominator", "1", "1 -1e999", Error2002},
        ReadCase{"OverflowingDenominatorBeforeOrderCheck", "1", "1e999", Error2002},
        ReadCase{"NumeratorOverflowsWhenMadeMonic", "1e-300 1e300", "1 2", NumeratorRatio},
        ReadCase{"DenominatorOverflowsWhenMadeMonic", "1", "1e-10 1e300", DenominatorRatio},
        ReadCase{"DenormalLeadingDenominator", "1", "1e-310 2", DenominatorRatio},
        ReadCase{"MonicCheckAfterZeroCheck", "1e-300 1e300", "0 1", Error2005},
        ReadCase{"UnderflowWhenMadeMonicIsFine", "1e300 1e-300", "1 2", std::nullopt},
        // The default gain, the ratio of the leading coefficients, must be a double too.
        ReadCase{"DefaultGainOverflows", "1e300", "1e-300 1", LeadingRatio},
        ReadCase{"DefaultGainOverflowsFromOrdinaryLines", "1e300", "1e-10 2", LeadingRatio},
        ReadCase{"DefaultGainUnderflowsToZero", "1e-300", "1e300 1", LeadingRatio},
        ReadCase{"DenormalDefaultGainIsFine", "1e-300", "1e10 1", std::nullopt},
        ReadCase{"LongestNumeratorLineRead", PaddedTo("1 2", MaxTextLength), "1 2 3", std::nullopt},
        ReadCase{"OverlongNumeratorLine", PaddedTo("1 2", MaxTextLength + 1), "1 2 3", Error2001},
        ReadCase{"OverlongDenominatorLine", "1", PaddedTo("1 2", MaxTextLength + 1), Error2002}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(ReadTransferFunction, ReturnsBothPolynomialsAsTyped) {
  // The comma is dropped and does not separate, so "1,5" is the single coefficient 15 and the
  // denominator has three numbers, not four.
  const TransferFunctionRead read = ReadTransferFunction("2 40", "1,5 0.1 5");
  ASSERT_FALSE(read.error);
  EXPECT_EQ(read.function.numerator.count, 2);
  EXPECT_EQ(read.function.numerator.c[0], 2.0);
  EXPECT_EQ(read.function.numerator.c[1], 40.0);
  EXPECT_EQ(read.function.denominator.count, 3);
  EXPECT_EQ(read.function.denominator.c[0], 15.0);
  EXPECT_DOUBLE_EQ(read.function.denominator.c[1], 0.1);
  EXPECT_EQ(read.function.denominator.c[2], 5.0);
}

TEST(ReadTransferFunction, KeepsTheFullCountOfAnOverlongPolynomial) {
  // The order checks that follow must see how many numbers were typed.
  const TransferFunctionRead read = ReadTransferFunction(Numbers(25), Numbers(30));
  // Reading succeeds although the orders are 24 and 29. A result without error is therefore not
  // yet within the order limit of 20; CheckOrdersAndGainLimits decides that.
  ASSERT_FALSE(read.error);
  EXPECT_EQ(read.function.numerator.count, 25);
  EXPECT_EQ(read.function.denominator.count, 30);
}

// The polynomials are given by their number of coefficients, which is the order plus one, so a
// count of 21 is order 20. The gains are kept as typed text to take them through ReadGainRange.
struct OrderCase {
  std::string name;
  int numeratorCount;
  int denominatorCount;
  std::string minGain;
  std::string maxGain;
  std::optional<UserError> error;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}

class CheckOrdersAndGainLimitsTest : public testing::TestWithParam<OrderCase> {};

TEST_P(CheckOrdersAndGainLimitsTest, ReportsTheFirstFailingCheck) {
  const OrderCase& c = GetParam();
  // Only the counts are set, as these checks are expected to depend on lengths and gains and not
  // on coefficient values.
  TransferFunction function;
  function.numerator.count = c.numeratorCount;
  function.denominator.count = c.denominatorCount;
  EXPECT_EQ(CheckOrdersAndGainLimits(function, ReadGainRange(c.minGain, c.maxGain)), c.error);
}

// Several cases tell two readings of a gain apart. "1 00" must be 1, which is below 2; read as 100
// it would give 3004. "inf" must be 0, so -1 to 0 is allowed; read as infinity the range would
// cross zero and give 3005. The pair 99 and 101 against "1e2" brackets its value of 100. In the
// case of 23 over 22 coefficients everything is wrong at once, and the comparison of lengths must
// win.
INSTANTIATE_TEST_SUITE_P(
    Checks, CheckOrdersAndGainLimitsTest,
    testing::Values(OrderCase{"Accepted", 1, 2, "0", "100", std::nullopt},
                    OrderCase{"NumeratorLongerThanDenominator", 3, 2, "0", "100", Error3001},
                    OrderCase{"LengthsBeforeLimitsAndGains", 23, 22, "5", "-5", Error3001},
                    OrderCase{"NumeratorOrderAboveLimit", 22, 22, "0", "100", Error3002},
                    OrderCase{"DenominatorOrderAboveLimit", 21, 22, "0", "100", Error3003},
                    OrderCase{"OrdersAtLimit", 21, 21, "0", "100", std::nullopt},
                    OrderCase{"OrdersCheckedBeforeGains", 21, 22, "0", "0", Error3003},
                    OrderCase{"EqualGains", 1, 2, "0", "0", Error3004},
                    OrderCase{"ReversedGains", 1, 2, "10", "1", Error3004},
                    OrderCase{"BothEmptyReadAsZero", 1, 2, "", "", Error3004},
                    OrderCase{"RangeCrossesZero", 1, 2, "-5", "5", Error3005},
                    OrderCase{"NonPositiveRange", 1, 2, "-10", "0", std::nullopt},
                    OrderCase{"NegativeRange", 1, 2, "-100", "-10", std::nullopt},
                    OrderCase{"NonNumericMinimumIsZero", 1, 2, "abc", "10", std::nullopt},
                    OrderCase{"BlankInsideNumberEndsIt", 1, 2, "1 00", "2", std::nullopt},
                    OrderCase{"ExponentRead", 1, 2, "99", "1e2", std::nullopt},
                    OrderCase{"ExponentReadFailing", 1, 2, "101", "1e2", Error3004},
                    OrderCase{"InfinityTextIsZero", 1, 2, "-1", "inf", std::nullopt},
                    OrderCase{"HexTextIsZero", 1, 2, "1", "0x10", Error3004}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST(ReadGainLimit, ReadsOnlyTheFirstCharactersOfAnOverlongText) {
  // Leaves exactly two places before the limit, so each further blank pushes one digit out of the
  // part that is read.
  const std::string blanks(MaxTextLength - 2, ' ');
  EXPECT_EQ(ReadGainLimit(blanks + "12"), 12.0);   // exactly MaxTextLength characters
  EXPECT_EQ(ReadGainLimit(blanks + " 12"), 1.0);   // the 2 is one character too far
  EXPECT_EQ(ReadGainLimit(blanks + "  12"), 0.0);  // nothing left but blanks
  // An overflowing gain limit is passed on as infinity, unlike an overflowing coefficient, which
  // ReadTransferFunction refuses.
  EXPECT_EQ(ReadGainLimit("1e999"), std::numeric_limits<double>::infinity());
}

// A typed pair and what normalising must write for it. In the monic lines the leading coefficient
// is spelled "1.0" and each number is followed by a blank, the last one included.
struct NormaliseCase {
  std::string name;
  std::string numerator;
  std::string denominator;
  std::string monicNumerator;
  std::string monicDenominator;
  double defaultGain;
  std::string defaultGainText;
};

void PrintTo(const NormaliseCase& c, std::ostream* os) {
  *os << c.name;
}

class NormaliseTransferFunctionTest : public testing::TestWithParam<NormaliseCase> {};

TEST_P(NormaliseTransferFunctionTest, WritesMonicLinesAndDefaultGain) {
  const NormaliseCase& c = GetParam();
  const TransferFunctionRead read = ReadTransferFunction(c.numerator, c.denominator);
  // Normalising divides by the leading coefficients, so it is given only a function whose reading
  // has ruled out zero and out-of-range ratios.
  ASSERT_FALSE(read.error);
  const MonicTransferFunction n = NormaliseTransferFunction(read.function);
  // The lines are compared as text, so the spelling of the numbers and the blank at the end count,
  // not just the values.
  EXPECT_EQ(n.numeratorLine, c.monicNumerator);
  EXPECT_EQ(n.denominatorLine, c.monicDenominator);
  EXPECT_DOUBLE_EQ(n.defaultGain, c.defaultGain);
  EXPECT_EQ(n.defaultGainText, c.defaultGainText);
}

// Each line is divided by its own leading coefficient, and the gain is the ratio of the two. For
// "2 40" over "4 0.4 20" that gives 1 20, then 1 0.1 5, and a gain of 2 / 4 = 0.5. With both
// leading coefficients negative the signs of the other coefficients flip and the gain is positive.
// "1,5 3" is 15 and 3, hence 1 0.2 and a gain of 15 / 3 = 5.
INSTANTIATE_TEST_SUITE_P(
    Monic, NormaliseTransferFunctionTest,
    testing::Values(
        NormaliseCase{"OrderZeroNumerator", "5", "1 2", "1.0 ", "1.0 2 ", 5.0, " 5.0000000"},
        NormaliseCase{"AlreadyMonic", "1 20", "1 0.1 5", "1.0 20 ", "1.0 0.1 5 ", 1.0,
                      " 1.0000000"},
        NormaliseCase{"DividedByLeading", "2 40", "4 0.4 20", "1.0 20 ", "1.0 0.1 5 ", 0.5,
                      " 0.50000000"},
        NormaliseCase{"NegativeLeading", "-1 2", "-1 3", "1.0 -2 ", "1.0 -3 ", 1.0, " 1.0000000"},
        // Every digit the quotient needs to read back (the shortest texts as Python's
        // repr writes 1/3, 2e-5/3 and 1e8/3), in exponent form only where it is shorter.
        NormaliseCase{"FullPrecisionAndExponentForm", "3 1 2e-5", "3 1e8 0",
                      "1.0 0.3333333333333333 6.6666666666666675e-06 ", "1.0 33333333.333333332 0 ",
                      1.0, " 1.0000000"},
        NormaliseCase{"TypedDigitsKept", "1 9999999.5", "1 3.006 3.012011 1.006011006",
                      "1.0 9999999.5 ", "1.0 3.006 3.012011 1.006011006 ", 1.0, " 1.0000000"},
        NormaliseCase{"TypedNotation", "1,5 3", "3 6 9", "1.0 0.2 ", "1.0 2 3 ", 5.0,
                      " 5.0000000"}),
    [](const testing::TestParamInfo<NormaliseCase>& info) { return info.param.name; });

// The monic values are the quotients at full precision and exactly what the working-copy
// lines read back as, so that the computations and every later reading of the working
// copies agree to the last bit.
TEST(NormaliseTransferFunction, MonicValuesAreWhatTheWorkingCopiesReadBackAs) {
  // Sevenths have no finite binary or decimal form, so a working copy written with too few digits
  // would read back as a different double.
  const TransferFunctionRead typed = ReadTransferFunction("7 3 1", "2 9 4 1e-9 3.3333333333");
  ASSERT_FALSE(typed.error);
  const MonicTransferFunction n = NormaliseTransferFunction(typed.function);
  const TransferFunctionRead read = ReadTransferFunction(n.numeratorLine, n.denominatorLine);
  ASSERT_FALSE(read.error);
  // Compares the polynomials read back from the written lines with the values held in memory; one
  // lost digit in the text would separate them.
  EXPECT_EQ(read.function.numerator, n.function.numerator);
  EXPECT_EQ(read.function.denominator, n.function.denominator);
  // The expected values are computed by one division each. Halving a double of this size is exact,
  // so 0.5e-9 is the same double as 1e-9 / 2.
  const std::vector<double> numerator{1.0, 3.0 / 7.0, 1.0 / 7.0};
  const std::vector<double> denominator{1.0, 4.5, 2.0, 0.5e-9, 3.3333333333 / 2};
  // Exact equality is intended here; a tolerance would accept a quotient that is off in its last
  // bit.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(n.function.numerator.c[i], numerator[i]) << i;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(n.function.denominator.c[i], denominator[i]) << i;
  // The gain comes from the typed leading coefficients, 7 / 2, since the monic ones are both 1 and
  // no longer carry it.
  EXPECT_DOUBLE_EQ(n.defaultGain, 3.5);
}

}  // namespace
}  // namespace vireo
