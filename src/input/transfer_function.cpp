#include "input/transfer_function.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "format/number_format.h"

// The checks of the coefficient lines and the gain limits, and the monic working copies.

namespace vireo {

namespace {

InputError InvalidNumerator() {
  return {"Invalid Numerator Coefficients", "ERROR 2001"};
}

InputError InvalidDenominator() {
  return {"Invalid Denominator Coefficients", "ERROR 2002"};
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

TransferFunctionRead Rejected(InputError error) {
  TransferFunctionRead read;
  read.error = std::move(error);
  return read;
}

bool TooLong(std::string_view text) {
  return text.size() > static_cast<std::size_t>(MaxTextLength);
}

}  // namespace

TransferFunctionRead ReadTransferFunction(std::string_view numeratorLine,
                                          std::string_view denominatorLine) {
  // A line longer than we examine is refused rather than read in part: the part would be a
  // different transfer function from the one on the screen.
  if (TooLong(numeratorLine)) return Rejected(InvalidNumerator());
  const NumberList numerator = ParseNumberList(numeratorLine);
  if (numerator.count == 0 || !numerator.allFinite) return Rejected(InvalidNumerator());

  if (denominatorLine.empty() || TooLong(denominatorLine)) return Rejected(InvalidDenominator());
  const NumberList denominator = ParseNumberList(denominatorLine);
  if (!denominator.allFinite) return Rejected(InvalidDenominator());

  if (denominator.count < 2) {
    return Rejected({"Order Of Denominator Must Be At Least 1", "ERROR 2003"});
  }

  const double a = numerator.values[0];
  const double b = denominator.values[0];
  if ((a < 0 && b > 0) || (a > 0 && b < 0)) {
    return Rejected(
        {"The Highest-order Numerator and Denominator Coefficient Cannot Have Opposite Signs."
         "\n\nControl the Sign of the Gain By Using Appropriate GAIN LIMITS. For Example, To "
         "Select Negative Gains, You Might Let MINIMUM GAIN Be Negative and MAXIMUM GAIN Be 0.",
         "ERROR 2004"});
  }
  if (a == 0 || b == 0) {
    TransferFunctionRead read = Rejected(
        {"The Highest-order Numerator or Denominator\nCoefficient Cannot Be Zero.", "ERROR 2005"});
    read.clearDefaultGain = true;
    return read;
  }

  TransferFunctionRead read;
  read.numerator = ToPolynomial(numerator);
  read.denominator = ToPolynomial(denominator);
  // Only now are the leading coefficients known to be non-zero, so the division can be tried.
  if (!MonicFormIsFinite(read.numerator)) return Rejected(InvalidNumerator());
  if (!MonicFormIsFinite(read.denominator)) return Rejected(InvalidDenominator());
  return read;
}

double ReadGainLimit(std::string_view text) {
  return ParseDecimal(text.substr(0, static_cast<std::size_t>(MaxTextLength)));
}

std::optional<InputError> CheckOrdersAndGainLimits(int numeratorCount, int denominatorCount,
                                                   std::string_view minGainText,
                                                   std::string_view maxGainText) {
  if (numeratorCount > denominatorCount) {
    return InputError{
        "Number of Numerator Coefficients Cannot \nExceed Number of Denominator Coefficients",
        "ERROR 3001"};
  }
  if (numeratorCount >= MaxOrder + 2) {
    return InputError{"Order of Numerator Exceeds " + std::to_string(MaxOrder), "ERROR 3002"};
  }
  if (denominatorCount >= MaxOrder + 2) {
    return InputError{"Order of Denominator Exceeds " + std::to_string(MaxOrder), "ERROR 3003"};
  }

  const double minGain = ReadGainLimit(minGainText);
  const double maxGain = ReadGainLimit(maxGainText);
  if (minGain >= maxGain) {
    return InputError{"Minimum Gain Must Be Less than Maximum Gain", "ERROR 3004"};
  }
  if (minGain < 0 && maxGain > 0) {
    return InputError{
        "Gain Range May Be All Non-negative or All Non-positive But Cannot Cross Through Zero",
        "ERROR 3005"};
  }
  return std::nullopt;
}

NormalisedTransferFunction NormaliseTransferFunction(std::string_view numeratorLine,
                                                     std::string_view denominatorLine) {
  const TransferFunctionRead read = ReadTransferFunction(numeratorLine, denominatorLine);
  if (read.error) {
    return {std::string(numeratorLine), std::string(denominatorLine), 0.0, std::string()};
  }

  auto monicLine = [](const Polynomial& p) {
    // The leading coefficient is exactly 1 after the division; it is written as "1.0".
    std::string line = "1.0 ";
    for (int i = 1; i < StoredCount(p); ++i) {
      line += FormatSevenDigits(p.c[i] / p.c[0]);
      line += ' ';
    }
    return line;
  };

  NormalisedTransferFunction result;
  result.numeratorLine = monicLine(read.numerator);
  result.denominatorLine = monicLine(read.denominator);
  result.defaultGain = read.numerator.c[0] / read.denominator.c[0];
  result.defaultGainText = FormatDefaultGain(result.defaultGain);
  return result;
}

}  // namespace vireo
