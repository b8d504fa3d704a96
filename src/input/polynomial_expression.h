#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vireo {

// Whether a coefficient line is a polynomial in s rather than a list of numbers: it holds the
// letter s or S, which the number grammar never uses.
bool IsPolynomialExpression(std::string_view line);

// What is wrong with an expression and where, in the words of the error box: "a closing
// parenthesis is missing after character 12". Characters count from 1, a typographic minus
// sign as one.
struct ExpressionSyntaxError {
  std::string description;
};

// A polynomial in s expanded to its coefficients, highest power first. The order is the one
// written (s^2 - s^2 + 1 has three coefficients, the first 0), so that a leading coefficient
// that cancels is seen. Each coefficient is the double nearest its exact value: the numbers
// are read as the exact decimals they are written as, and all arithmetic is exact.
struct ExpandedExpression {
  std::vector<double> coefficients;
  std::optional<ExpressionSyntaxError> error;  // the first fault found; no coefficients then
};

// Reads a polynomial in s (UTF-8): numbers as in a coefficient line (2, -0.5, 1e-3), s or S,
// + - * ^ with a whole non-negative power, parentheses, blanks anywhere, and multiplication
// implied by juxtaposition (2s, 10(s+2), s(s+1)). The typographic minus signs U+2212 and
// U+2013 read as "-".
ExpandedExpression ExpandPolynomialExpression(std::string_view text);

// Orders beyond this are refused while reading: they could never pass the order checks, and
// the exact expansion of a huge power would take long.
inline constexpr int MaxExpressionOrder = 200;
// The size, in bits, that a power may raise the numbers of an expression to: some 19,700
// decimal digits, far beyond any double (1,024 bits) and what a line of 499 characters types,
// yet short of the memory a chain of powers such as 994^4^9^94 would take.
inline constexpr long MaxExpressionBits = 65536;

}  // namespace vireo
