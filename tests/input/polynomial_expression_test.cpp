#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/polynomial_expression.h"
#include "input/transfer_function.h"

namespace vireo {
namespace {

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

struct ExpansionCase {
  const char* name;
  const char* text;
  std::vector<double> coefficients;  // worked by hand, highest power first
};

class ExpansionTest : public testing::TestWithParam<ExpansionCase> {};

// Each coefficient is compared exactly: a decimal literal here is the double nearest the
// exact value, which is what one rounding of the exact expansion must give.
TEST_P(ExpansionTest, ExpandsToTheCoefficientsWorkedByHand) {
  const ExpansionCase& c = GetParam();
  ASSERT_TRUE(IsPolynomialExpression(c.text));
  const ExpandedExpression expanded = ExpandPolynomialExpression(c.text);
  ASSERT_FALSE(expanded.error) << expanded.error->description;
  EXPECT_EQ(expanded.coefficients, c.coefficients);
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, ExpansionTest,
    testing::Values(ExpansionCase{"single_factor", "(s+2)", {1, 2}},
                    // s(s+1) = s² + s; (s+5)(s+10) = s² + 15s + 50;
                    // (s² + s)(s² + 15s + 50) = s⁴ + 15s³ + 50s² + s³ + 15s² + 50s.
                    ExpansionCase{"four_factors", "s(s+1)(s+5)(s+10)", {1, 16, 65, 50, 0}},
                    // (s² + s)(s² + 4s + 8) = s⁴ + 4s³ + 8s² + s³ + 4s² + 8s.
                    ExpansionCase{"quadratic_factor", "s(s+1)(s^2+4s+8)", {1, 5, 12, 8, 0}},
                    // Binomial coefficients of the third power.
                    ExpansionCase{"cube", "(s+1)^3", {1, 3, 3, 1}},
                    ExpansionCase{"number_times_s", "2s", {2, 0}},
                    ExpansionCase{"number_times_group", "10(s+2)", {10, 20}},
                    // s² + 3s + 2, then + 3.
                    ExpansionCase{"product_plus_constant", "(s+1)(s+2) + 3", {1, 3, 5}},
                    ExpansionCase{"power_zero", "s^0", {1}},
                    // s² - 1/100: the double nearest -1/100, not the rounded square of the double
                    // 0.1 (0.010000000000000002).
                    ExpansionCase{"decimals_exact", "(s + 0.1)(s - 0.1)", {1, 0, -0.01}},
                    // 0.02s² + 0.3s + 1: 0.1 + 0.2 in doubles would give 0.30000000000000004.
                    ExpansionCase{"decimal_sum_exact", "(0.1s+1)(0.2s+1)", {0.02, 0.3, 1}},
                    // The power binds before the sign: -(s²) + 3.
                    ExpansionCase{"leading_minus", "-s^2 + 3", {-1, 0, 3}},
                    ExpansionCase{"capital_s_and_exponent", "S^2*0.5 - 1e-3", {0.5, 0, -0.001}},
                    ExpansionCase{"exponent_then_s", "1.5e2s + .5", {150, 0.5}},
                    ExpansionCase{"blanks_everywhere", " ( s + 1 ) ^ 2 \n", {1, 2, 1}},
                    ExpansionCase{"power_of_power", "(s^2)^2 + s", {1, 0, 0, 1, 0}},
                    ExpansionCase{"product_of_s", "s s*s", {1, 0, 0, 0}},
                    // The order is the one written, so that a cancelled leading term is seen.
                    ExpansionCase{"cancelled_leading_term", "s^2 - s^2 + s", {0, 1, 0}},
                    // Typographic minus signs are minus signs: s - 1 and (s - 2)² = s² - 4s + 4.
                    ExpansionCase{"minus_sign", "s \xE2\x88\x92 1", {1, -1}},
                    ExpansionCase{"en_dash",
                                  "(s\xE2\x80\x93"
                                  "2)^2",
                                  {1, -4, 4}}),
    CaseName<ExpansionCase>);

struct FaultCase {
  const char* name;
  const char* text;
  const char* description;
};

class ExpressionFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(ExpressionFaultTest, SaysWhatIsWrongAndWhere) {
  const FaultCase& c = GetParam();
  const ExpandedExpression expanded = ExpandPolynomialExpression(c.text);
  ASSERT_TRUE(expanded.error);
  EXPECT_EQ(expanded.error->description, c.description);
  EXPECT_TRUE(expanded.coefficients.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ExpressionFaultTest,
    testing::Values(
        FaultCase{"closing_parenthesis_missing", "10 (s+2)(s+3",
                  "a closing parenthesis is missing after character 12"},
        FaultCase{"closing_parenthesis_missing_at_once", "(s",
                  "a closing parenthesis is missing after character 2"},
        FaultCase{"stray_closing_parenthesis", "s+1)",
                  "the closing parenthesis at character 4 has no opening one"},
        FaultCase{"negative_power", "s^-1",
                  "a whole power of 0 or more must follow the ^ at character 2"},
        FaultCase{"fractional_power", "s^1.5",
                  "a whole power of 0 or more must follow the ^ at character 2"},
        FaultCase{"power_of_s", "2^s",
                  "a whole power of 0 or more must follow the ^ at character 2"},
        FaultCase{"power_missing", "(s+1)^",
                  "a whole power of 0 or more must follow the ^ at character 6"},
        FaultCase{"trailing_plus", "s^2 +", "a term is missing after the + at character 5"},
        FaultCase{"trailing_times", "s*", "a term is missing after the * at character 2"},
        FaultCase{"two_signs", "s*-1", "a term is missing after the * at character 2"},
        FaultCase{"empty_parentheses", "s()", "the parentheses at character 2 hold nothing"},
        FaultCase{"comma", "s,1",
                  "the character \",\" at character 2 is not part of a polynomial in s"},
        FaultCase{"other_letter", "x + s",
                  "the character \"x\" at character 1 is not part of a polynomial in s"},
        // nan, inf and an e that belongs to no number are letters like any other.
        FaultCase{"nan", "s + nan",
                  "the character \"n\" at character 5 is not part of a polynomial in s"},
        FaultCase{"negative_inf", "s - inf",
                  "the character \"i\" at character 5 is not part of a polynomial in s"},
        FaultCase{"exponent_without_digits", "2e s",
                  "the character \"e\" at character 2 is not part of a polynomial in s"},
        // A list of numbers with an s in it is not a product: 1·2·s would hide the mistake.
        FaultCase{"numbers_side_by_side", "1 2 s",
                  "an operator is missing before the number at character 3"},
        FaultCase{"number_after_s", "s2",
                  "an operator is missing before the number at character 2"},
        FaultCase{"number_in_group", "(s 1)",
                  "an operator is missing before the number at character 4"},
        // The typographic minus counts as one character, not as its three bytes.
        FaultCase{"position_after_minus_sign", "\xE2\x88\x92s)",
                  "the closing parenthesis at character 3 has no opening one"},
        FaultCase{"number_beyond_doubles", "1e999s", "the number at character 1 is out of range"},
        FaultCase{"number_below_doubles", "s + 1e-999",
                  "the number at character 5 is out of range"},
        FaultCase{"order_beyond_reading", "(s+1)^201", "the order exceeds 200 at character 6"},
        FaultCase{"product_beyond_reading", "s^150 s^60", "the order exceeds 200 at character 7"},
        // 994^3384 has 10,150 digits, four times that is too many: a chain of powers would
        // otherwise take the memory of the machine.
        FaultCase{"powers_beyond_reading", "994^4^9^94^4 s",
                  "the power at character 11 makes its numbers too large to expand"}),
    CaseName<FaultCase>);

TEST(PolynomialExpressionTest, OnlyTheLetterSMakesALineAnExpression) {
  EXPECT_FALSE(IsPolynomialExpression("1 2e3 -4"));
  EXPECT_FALSE(IsPolynomialExpression("2x^2 + 5x + 1"));  // still the five numbers 22 0 5 0 1
  EXPECT_TRUE(IsPolynomialExpression("S+1"));
}

// The lines as the Calculate command reads them: the box's code, the order checks on the
// expanded coefficients, and a leading coefficient that cancels.
struct LinesCase {
  const char* name;
  const char* numerator;
  const char* denominator;
  int code;          // 0: accepted
  const char* text;  // the message, when refused while reading
};

class ExpressionLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(ExpressionLinesTest, KeepTheCodesOfTheirBoxes) {
  const LinesCase& c = GetParam();
  const TransferFunctionRead read = ReadTransferFunction(c.numerator, c.denominator);
  std::optional<UserError> error = read.error;
  if (!error) error = CheckOrdersAndGainLimits(read.function, {0, 100});
  ASSERT_EQ(error.has_value(), c.code != 0);
  if (!error) return;
  EXPECT_EQ(error->code, c.code);
  EXPECT_EQ(error->caption, "ERROR " + std::to_string(c.code));
  if (c.text != nullptr) EXPECT_EQ(error->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ExpressionLinesTest,
    testing::Values(
        LinesCase{
            "numerator_fault", "(s+2", "1 2 3", 2001,
            "Invalid Numerator Expression: a closing parenthesis is missing after character 4"},
        LinesCase{"denominator_fault", "1", "s(s+1))", 2002,
                  "Invalid Denominator Expression: the closing parenthesis at character 7 has no "
                  "opening one"},
        LinesCase{"numerator_cancels", "s^2 - s^2 + 1", "s^3 + 1", 2005, nullptr},
        LinesCase{"denominator_cancels", "1", "(s+1)^2 - s^2", 2005, nullptr},
        LinesCase{"opposite_signs", "-(s+1)", "s^2 + 1", 2004, nullptr},
        LinesCase{"expanded_numerator_longer", "s^2", "s + 1", 3001, nullptr},
        LinesCase{"expanded_order_20_accepted", "(s+1)^20", "(s+2)^20", 0, nullptr},
        LinesCase{"expanded_numerator_order_21", "(s+1)^21", "(s+2)^21", 3002, nullptr},
        LinesCase{"expanded_denominator_order_21", "(s+1)^20", "s(s+2)^20", 3003, nullptr},
        // Coefficients beyond double's range once expanded: (1e300 s)^2 = 1e600 s².
        LinesCase{"expanded_coefficient_overflows", "1", "(1e300 s)^2 + 1", 2002,
                  "Invalid Denominator Coefficients"},
        LinesCase{"mixed_with_a_number_line", "s + 2", "1 16 65 50 0", 0, nullptr}),
    CaseName<LinesCase>);

TEST(PolynomialExpressionTest, FactoredLinesReadAsTheirExpansion) {
  const TransferFunctionRead factored = ReadTransferFunction("(s+2)", "s(s+1)(s+5)(s+10)");
  const TransferFunctionRead expanded = ReadTransferFunction("1 2", "1 16 65 50 0");
  ASSERT_FALSE(factored.error);
  ASSERT_FALSE(expanded.error);
  EXPECT_EQ(factored.function.numerator, expanded.function.numerator);
  EXPECT_EQ(factored.function.denominator, expanded.function.denominator);
  EXPECT_EQ(NormaliseTransferFunction(factored.function).denominatorLine,
            NormaliseTransferFunction(expanded.function).denominatorLine);
}

}  // namespace
}  // namespace vireo
