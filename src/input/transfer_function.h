#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "types/polynomial.h"

namespace vireo {

// The longest coefficient line or gain-limit text that is examined, in characters (bytes of
// the 8-bit text). A longer coefficient line is rejected; of a longer gain-limit text only
// this many characters are read.
inline constexpr int MaxTextLength = 499;

// An input error as the user sees it: message text and caption, shown in an error box.
struct InputError {
  std::string text;
  std::string caption;
  friend bool operator==(const InputError&, const InputError&) = default;
};

// The numbers of one coefficient line: how many there were, and the first ones' values.
struct NumberList {
  int count = 0;
  std::array<double, PolynomialCapacity> values{};
  bool allFinite = true;  // false when a number overflowed to infinity (1e999)
};

// A decimal number by the C library's atof rules, restricted to decimal notation: the
// longest leading part (after blanks) that forms [sign] digits [. digits] [e [sign] digits];
// anything else (no such part, "inf", "nan", hexadecimal) gives 0.
double ParseDecimal(std::string_view text);

// The numbers of a coefficient line: only the blank separates them; digits, e/E, signs and
// points make up a number word, any other character is dropped without ending the word.
NumberList ParseNumberList(std::string_view line);

struct TransferFunctionRead {
  std::optional<InputError> error;  // set when the lines were rejected
  bool clearDefaultGain = false;    // the rejection empties the default-gain box first
  Polynomial numerator;
  Polynomial denominator;
};

// Parses and checks the two working-copy lines, in the order the user is told about them.
// Beyond the sign and zero checks, a line that is too long or holds a coefficient that is not
// a finite number (as typed, or once divided by its leading coefficient) is rejected with
// its line's error, ERROR 2001 or ERROR 2002.
TransferFunctionRead ReadTransferFunction(std::string_view numeratorLine,
                                          std::string_view denominatorLine);

// A gain-limit text, whole, by the ParseDecimal rules; only its first MaxTextLength
// characters are read. Empty or non-numeric text gives 0.
double ReadGainLimit(std::string_view text);

// Orders against each other and the limit, then the gain range; nothing when all pass.
std::optional<InputError> CheckOrdersAndGainLimits(int numeratorCount, int denominatorCount,
                                                   std::string_view minGainText,
                                                   std::string_view maxGainText);

struct NormalisedTransferFunction {
  std::string numeratorLine;    // monic, e.g. "1.0 20 "
  std::string denominatorLine;  // monic, e.g. "1.0 0.1 5 "
  double defaultGain = 0.0;     // leading numerator / leading denominator coefficient
  std::string defaultGainText;  // " %#9.8G" of defaultGain
};

// Brings two lines that passed ReadTransferFunction to monic form. Lines that do not pass
// are returned unchanged, with a default gain of 0 and an empty default-gain text.
NormalisedTransferFunction NormaliseTransferFunction(std::string_view numeratorLine,
                                                     std::string_view denominatorLine);

}  // namespace vireo
