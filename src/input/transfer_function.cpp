#include "input/transfer_function.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "format/number_format.h"
#include "input/polynomial_expression.h"

// The checks of the coefficient lines and the gain limits, and the monic working copies.

namespace vireo {

namespace {

UserError InvalidNumerator() {
  return UserError::Coded(2001, "Invalid Numerator Coefficients");
}

UserError InvalidDenominator() {
  return UserError::Coded(2002, "Invalid Denominator Coefficients");
}

// Lines whose every number is valid, but whose ratios leave double's range: they keep their
// line's code and say which ratio it is.
UserError NumeratorRatioOutOfRange() {
  return UserError::Coded(2001,
                          "The Ratio of a Numerator Coefficient to the Highest-order Numerator "
                          "Coefficient Is Out of Range");
}

UserError DenominatorRatioOutOfRange() {
  return UserError::Coded(2002,
                          "The Ratio of a Denominator Coefficient to the Highest-order "
                          "Denominator Coefficient Is Out of Range");
}

UserError DefaultGainOutOfRange() {
  return UserError::Coded(2001,
                          "The Ratio of the Highest-order Numerator Coefficient to the "
                          "Highest-order Denominator Coefficient Is Out of Range");
}

// A coefficient line read either way: its numbers, or the coefficients of the polynomial in
// s it writes; or what is wrong with the expression.
struct CoefficientLine {
  NumberList numbers;
  std::optional<ExpressionSyntaxError> error;
};

CoefficientLine ReadCoefficientLine(std::string_view line) {
  CoefficientLine read;
  if (!IsPolynomialExpression(line)) {
    read.numbers = ParseNumberList(line);
    return read;
  }
  ExpandedExpression expanded = ExpandPolynomialExpression(line);
  if (expanded.error) {
    read.error = std::move(expanded.error);
    return read;
  }
  NumberList& list = read.numbers;
  list.count = static_cast<int>(expanded.coefficients.size());
  for (int i = 0; i < list.count; ++i) {
    const double value = expanded.coefficients[static_cast<std::size_t>(i)];
    if (!std::isfinite(value)) list.allFinite = false;
    if (i < PolynomialCapacity) list.values[static_cast<std::size_t>(i)] = value;
  }
  return read;
}

UserError InvalidExpression(int code, std::string_view line, const ExpressionSyntaxError& error) {
  return UserError::Coded(code,
                          "Invalid " + std::string(line) + " Expression: " + error.description);
}

Polynomial ToPolynomial(const NumberList& list) {
  Polynomial p;
  p.count = list.count;
  p.c = list.values;
  return p;
}

// The coefficients that are actually held; an over-long line counts more than that.
int StoredCount(const Polynomial& p) {
  return std::min(p.count, PolynomialCapacity);
}

// Dividing by a tiny leading coefficient can overflow (1e-300 1e300 gives 1e600); such a
// polynomial has no monic form the computations could use.
bool MonicFormIsFinite(const Polynomial& p) {
  for (int i = 1; i < StoredCount(p); ++i) {
    if (!std::isfinite(p.c[i] / p.c[0])) return false;
  }
  return true;
}

TransferFunctionRead Rejected(UserError error) {
  TransferFunctionRead read;
  read.error = std::move(error);
  return read;
}

bool TooLong(std::string_view text) {
  return text.size() > static_cast<std::size_t>(MaxTextLength);
}

}  // namespace

UserError OppositeLeadingSigns() {
  return UserError::Coded(
      2004,
      "The Highest-order Numerator and Denominator Coefficient Cannot Have Opposite Signs."
      "\n\nControl the Sign of the Gain By Using Appropriate GAIN LIMITS. For Example, To "
      "Select Negative Gains, You Might Let MINIMUM GAIN Be Negative and MAXIMUM GAIN Be 0.");
}

TransferFunctionRead ReadTransferFunction(std::string_view numeratorLine,
                                          std::string_view denominatorLine) {
  // A line longer than we examine is refused rather than read in part: the part would be a
  // different transfer function from the one on the screen.
  if (TooLong(numeratorLine)) return Rejected(InvalidNumerator());
  const CoefficientLine numeratorRead = ReadCoefficientLine(numeratorLine);
  if (numeratorRead.error) {
    return Rejected(InvalidExpression(2001, "Numerator", *numeratorRead.error));
  }
  const NumberList& numerator = numeratorRead.numbers;
  if (numerator.count == 0 || !numerator.allFinite) return Rejected(InvalidNumerator());

  if (denominatorLine.empty() || TooLong(denominatorLine)) return Rejected(InvalidDenominator());
  const CoefficientLine denominatorRead = ReadCoefficientLine(denominatorLine);
  if (denominatorRead.error) {
    return Rejected(InvalidExpression(2002, "Denominator", *denominatorRead.error));
  }
  const NumberList& denominator = denominatorRead.numbers;
  if (!denominator.allFinite) return Rejected(InvalidDenominator());

  if (denominator.count < 2) {
    return Rejected(UserError::Coded(2003, "Order Of Denominator Must Be At Least 1"));
  }

  const double a = numerator.values[0];
  const double b = denominator.values[0];
  if ((a < 0 && b > 0) || (a > 0 && b < 0)) {
    return Rejected(OppositeLeadingSigns());
  }
  if (a == 0 || b == 0) {
    TransferFunctionRead read = Rejected(UserError::Coded(
        2005, "The Highest-order Numerator or Denominator\nCoefficient Cannot Be Zero."));
    read.clearDefaultGain = true;
    return read;
  }

  TransferFunctionRead read;
  read.function.numerator = ToPolynomial(numerator);
  read.function.denominator = ToPolynomial(denominator);
  // Only now are the leading coefficients known to be non-zero, so the division can be tried.
  if (auto error = CheckCoefficientRatios(read.function)) return Rejected(std::move(*error));
  return read;
}

std::optional<UserError> CheckCoefficientRatios(const TransferFunction& function) {
  if (!MonicFormIsFinite(function.numerator)) return NumeratorRatioOutOfRange();
  if (!MonicFormIsFinite(function.denominator)) return DenominatorRatioOutOfRange();
  // The default gain is the ratio of the leading coefficients. Beyond double's range (1e300
  // over 1e-300) or below it (1e-300 over 1e300) there is no default gain to show or use.
  const double defaultGain = function.numerator.c[0] / function.denominator.c[0];
  if (!std::isfinite(defaultGain) || defaultGain == 0.0) return DefaultGainOutOfRange();
  return std::nullopt;
}

std::optional<UserError> CheckLinesReadAsWritten(std::string_view numeratorLine,
                                                 std::string_view denominatorLine) {
  for (const auto& [line, error] : {std::pair(numeratorLine, InvalidNumerator()),
                                    std::pair(denominatorLine, InvalidDenominator())}) {
    if (TooLong(line)) return std::nullopt;  // refused for its length, in the lines' order
    if (const auto found = FindTextNotReadAsWritten(line)) {
      UserError refused = error;
      refused.text += ": " + found->description;
      return refused;
    }
  }
  return std::nullopt;
}

double ReadGainLimit(std::string_view text) {
  return ParseDecimal(text.substr(0, static_cast<std::size_t>(MaxTextLength)));
}

GainRange ReadGainRange(std::string_view minGainText, std::string_view maxGainText) {
  return {ReadGainLimit(minGainText), ReadGainLimit(maxGainText)};
}

std::optional<UserError> CheckOrders(const TransferFunction& function) {
  const int numeratorCount = function.numerator.count;
  const int denominatorCount = function.denominator.count;
  if (numeratorCount > denominatorCount) {
    return UserError::Coded(
        3001,
        "Number of Numerator Coefficients Cannot \nExceed Number of Denominator Coefficients");
  }
  if (numeratorCount >= MaxOrder + 2) {
    return UserError::Coded(3002, "Order of Numerator Exceeds " + std::to_string(MaxOrder));
  }
  if (denominatorCount >= MaxOrder + 2) {
    return UserError::Coded(3003, "Order of Denominator Exceeds " + std::to_string(MaxOrder));
  }
  return std::nullopt;
}

std::optional<UserError> CheckOrdersAndGainLimits(const TransferFunction& function,
                                                  const GainRange& range) {
  if (auto error = CheckOrders(function)) return error;
  if (range.min >= range.max) {
    return UserError::Coded(3004, "Minimum Gain Must Be Less than Maximum Gain");
  }
  if (range.min < 0 && range.max > 0) {
    return UserError::Coded(
        3005,
        "Gain Range May Be All Non-negative or All Non-positive But Cannot Cross Through Zero");
  }
  return std::nullopt;
}

MonicTransferFunction NormaliseTransferFunction(const TransferFunction& typed) {
  MonicTransferFunction monic;
  // Each coefficient is divided by the leading one and kept at full precision: the working
  // copy writes the shortest text that reads back as the same double, so the values here
  // are the ones the working copy stands for, and a loop typed with more digits keeps its
  // poles (three poles a thousandth apart would merge at seven digits). The leading
  // coefficient is exactly 1 after the division; it is written as "1.0".
  auto normalise = [](const Polynomial& p, Polynomial& values, std::string& line) {
    values.count = p.count;
    values.c[0] = 1.0;
    line = "1.0 ";
    for (int i = 1; i < StoredCount(p); ++i) {
      values.c[i] = p.c[i] / p.c[0];
      const std::string text = FormatRoundTrip(values.c[i]);
      line += text;
      line += ' ';
    }
  };
  normalise(typed.numerator, monic.function.numerator, monic.numeratorLine);
  normalise(typed.denominator, monic.function.denominator, monic.denominatorLine);
  monic.defaultGain = typed.numerator.c[0] / typed.denominator.c[0];
  monic.defaultGainText = FormatDefaultGain(monic.defaultGain);
  return monic;
}

TransferFunctionRead WithMonicDenominator(const TransferFunction& typed) {
  TransferFunctionRead read;
  read.function = typed;
  // The denominator's quotients are its monic form, which ReadTransferFunction has found
  // finite; the numerator's are that of the numerator times the default gain.
  const double lead = typed.denominator.c[0];
  for (Polynomial* p : {&read.function.numerator, &read.function.denominator}) {
    for (int i = 0; i < StoredCount(*p); ++i) p->c[i] /= lead;
  }
  const Polynomial& n = read.function.numerator;
  if (!std::all_of(n.c.begin(), n.c.begin() + StoredCount(n),
                   [](double c) { return std::isfinite(c); })) {
    return Rejected(InvalidNumerator());
  }
  return read;
}

}  // namespace vireo
