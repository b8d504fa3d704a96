#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "types/gain_range.h"
#include "types/polynomial.h"
#include "types/user_error.h"

namespace vireo {

// The longest coefficient line or gain-limit text that is examined, in characters (bytes of
// the 8-bit text). A longer coefficient line is rejected; of a longer gain-limit text only
// this many characters are read.
inline constexpr int MaxTextLength = 499;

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

// A number text read whole in the C locale's form ("1e3", "-0.5", "+2"), as the command
// line's options and the window's box for one exact gain take it: nothing when a character
// is left over. A number beyond the doubles reads as the infinity of its sign, and one too
// small for them as 0, so that the caller's check of its range says what is wrong with it.
std::optional<double> ParseWholeNumber(std::string_view text);

// Whether `text` is a number other than 0 that lies nearer 0 than any double (1e-400),
// which ParseWholeNumber reads as 0.
bool IsBelowTheSmallestDouble(std::string_view text);

// A number typed alone in a box of a dialog: read whole as ParseWholeNumber reads it, with
// blanks around it and a typographic minus sign taken. None for what is no number, for NaN,
// and for a number other than 0 that lies nearer 0 than any double.
std::optional<double> ParseNumberBox(std::string_view text);

// The length in bytes of the typographic minus sign (U+2212 or U+2013, UTF-8) at the start of
// `text`, 0 when there is none: pasted text brings them, and they read as "-".
std::size_t TypographicMinusLength(std::string_view text);

// The numbers of a coefficient line (UTF-8) without the letter s: the blank and the line break
// separate them; digits, e/E, signs and points make up a number word, and so do the typographic
// minus signs U+2212 and U+2013, read as "-"; any other character (a tab, a comma) is dropped
// without ending the word.
NumberList ParseNumberList(std::string_view line);

// Text of a coefficient line that ParseNumberList would drop or read other than as it is
// written, for a reader that must not guess what was meant.
struct TextNotReadAsWritten {
  std::size_t character = 0;  // where it starts, counted from 1, a typographic minus sign as one
  std::string text;           // as written
  std::string description;    // what is wrong and where: the character "," at character 2 ...
};

// The first such text of a line of numbers: a character the grammar drops (a comma, a letter
// other than e and E, the letters of "nan" and "inf"), a tab between the characters of a word
// (which would join two numbers), or a word that is not wholly one number ("1.5.3", "1e", a
// lone sign). A tab beside a blank or at either end is harmless. Nothing for a line with the
// letter s: the expression's reader refuses what it does not know itself.
std::optional<TextNotReadAsWritten> FindTextNotReadAsWritten(std::string_view line);

// The open-loop function N(s) / D(s) as two polynomials.
struct TransferFunction {
  Polynomial numerator;
  Polynomial denominator;
};

struct TransferFunctionRead {
  std::optional<UserError> error;  // set when the lines were rejected
  bool clearDefaultGain = false;   // the rejection empties the default-gain box first
  TransferFunction function;       // the polynomials as typed, when accepted
};

// Parses and checks the two coefficient lines, in the order the user is told about them. A
// line with the letter s is a polynomial in s (see ExpandPolynomialExpression), whose
// expanded coefficients are checked as a line of numbers is; a fault in it keeps its line's
// code, ERROR 2001 or ERROR 2002, and the message says what and where.
// Beyond the sign and zero checks, a line that is too long or holds a number beyond double's
// range is rejected as invalid with its line's code, ERROR 2001 or ERROR 2002. A line whose
// coefficients overflow once divided by its leading one keeps its line's code, and so does
// a numerator whose leading coefficient over the denominator's, the default gain, overflows
// or underflows to 0 (ERROR 2001); their messages name the ratio that is out of range.
TransferFunctionRead ReadTransferFunction(std::string_view numeratorLine,
                                          std::string_view denominatorLine);

// The first text of either coefficient line, numerator first, that FindTextNotReadAsWritten
// finds, as its line's error (ERROR 2001 or ERROR 2002) with the description; nothing when
// both lines read as written. A line too long to be examined ends the search: it is
// ReadTransferFunction's to refuse.
std::optional<UserError> CheckLinesReadAsWritten(std::string_view numeratorLine,
                                                 std::string_view denominatorLine);

// A gain-limit text, whole, by the ParseDecimal rules; only its first MaxTextLength
// characters are read. Empty or non-numeric text gives 0.
double ReadGainLimit(std::string_view text);

// Both gain-limit texts.
GainRange ReadGainRange(std::string_view minGainText, std::string_view maxGainText);

// ERROR 2004: the leading coefficients of N and D have opposite signs, which the gain limits
// choose instead.
UserError OppositeLeadingSigns();

// A function whose leading coefficients are not zero, checked as ReadTransferFunction checks
// the lines: each polynomial divided by its leading coefficient, and the default gain (the
// ratio of the leading coefficients), stay within double's range (ERROR 2001, ERROR 2002).
std::optional<UserError> CheckCoefficientRatios(const TransferFunction& function);

// The orders against each other and the limit (ERROR 3001-3003); nothing when they pass.
std::optional<UserError> CheckOrders(const TransferFunction& function);

// Orders against each other and the limit, then the gain range; nothing when all pass.
std::optional<UserError> CheckOrdersAndGainLimits(const TransferFunction& function,
                                                  const GainRange& range);

// The transfer function in the monic form every computation works on, and the texts that
// show it: each polynomial divided by its leading coefficient at full precision, written as
// the shortest text that reads back as each coefficient.
struct MonicTransferFunction {
  TransferFunction function;    // leading coefficients 1
  std::string numeratorLine;    // the working copy, e.g. "1.0 20 "
  std::string denominatorLine;  // e.g. "1.0 0.1 5 "
  double defaultGain = 0.0;     // leading numerator / leading denominator coefficient as typed
  std::string defaultGainText;  // " %#9.8G" of defaultGain
};

// Brings a transfer function that passed ReadTransferFunction to monic form.
MonicTransferFunction NormaliseTransferFunction(const TransferFunction& typed);

// A transfer function that passed ReadTransferFunction at full precision, both polynomials
// divided by the denominator's leading coefficient: the denominator is monic, which the
// computations are built for, while N/D, and so every gain that multiplies it, stays the
// function as typed. Rejected with ERROR 2001 when a numerator coefficient leaves double's
// range on the way (1 1e300 over 1e-10 1).
TransferFunctionRead WithMonicDenominator(const TransferFunction& typed);

}  // namespace vireo
