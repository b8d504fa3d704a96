#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "input/transfer_function.h"

// The number rules and number formats of the coefficient and gain-limit texts.
//
// Everything here goes through std::from_chars / std::to_chars rather than atof, strtod or
// printf: those follow the process locale (Qt sets it from the environment), and a decimal
// comma in a working copy would be read back as part of a number ("0,1" reads as 1). The
// character conversions are exact, so the results equal what the C library gives in the
// "C" locale.

namespace vireo {

namespace {

bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// atof skips what isspace() accepts in the "C" locale.
bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Where the first significant digit of an out-of-range decimal lies relative to the point,
// so that an overflow can be told from an underflow: > 0 means the value is at least 10.
long long DecimalMagnitude(std::string_view digitsBeforePoint, std::string_view digitsAfterPoint,
                           long long exponent) {
  const auto firstBefore = digitsBeforePoint.find_first_not_of('0');
  if (firstBefore != std::string_view::npos) {
    return static_cast<long long>(digitsBeforePoint.size() - firstBefore) - 1 + exponent;
  }
  const auto firstAfter = digitsAfterPoint.find_first_not_of('0');
  return -static_cast<long long>(firstAfter) - 1 + exponent;
}

// Text pasted from documents and web pages brings what a typed line does not: line breaks,
// which separate numbers as the blank does, and typographic minus signs, which are read as
// "-" (dropped, they turned s² − 3s + 2 into s² + 3s + 2). The lines are UTF-8.
bool IsLineBreak(char c) {
  return c == '\n' || c == '\r';
}

constexpr std::string_view MinusSign = "\xE2\x88\x92";  // U+2212
constexpr std::string_view EnDash = "\xE2\x80\x93";     // U+2013

}  // namespace

std::optional<double> ParseWholeNumber(std::string_view text) {
  double value = 0.0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (!text.empty() && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  if (end != last) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    const bool negative = first != last && *first == '-';
    const std::size_t exponent = text.find_first_of("eE");
    const bool tiny =
        exponent != std::string_view::npos && text.find('-', exponent) != std::string_view::npos;
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -HUGE_VAL : HUGE_VAL;
  }
  if (error != std::errc()) return std::nullopt;
  return value;
}

bool IsBelowTheSmallestDouble(std::string_view text) {
  const auto value = ParseWholeNumber(text);
  return value && *value == 0.0 && text.find_first_of("123456789") < text.find_first_of("eE");
}

std::size_t TypographicMinusLength(std::string_view text) {
  for (const std::string_view minus : {MinusSign, EnDash}) {
    if (text.starts_with(minus)) return minus.size();
  }
  return 0;
}

double ParseDecimal(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsCSpace(text[pos])) ++pos;

  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }

  const std::size_t bodyStart = pos;
  const std::size_t intStart = pos;
  while (pos < text.size() && IsAsciiDigit(text[pos])) ++pos;
  const std::string_view intDigits = text.substr(intStart, pos - intStart);

  std::string_view fracDigits;
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t fracStart = pos + 1;
    std::size_t end = fracStart;
    while (end < text.size() && IsAsciiDigit(text[end])) ++end;
    fracDigits = text.substr(fracStart, end - fracStart);
    // A point with no digit on either side is not a number; "1." and ".5" are.
    if (!intDigits.empty() || !fracDigits.empty()) pos = end;
  }
  if (intDigits.empty() && fracDigits.empty()) return 0.0;

  // The exponent belongs to the number only when at least one digit follows "e[sign]".
  long long exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t end = pos + 1;
    bool negativeExponent = false;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
      negativeExponent = text[end] == '-';
      ++end;
    }
    if (end < text.size() && IsAsciiDigit(text[end])) {
      while (end < text.size() && IsAsciiDigit(text[end])) {
        // Saturate: only whether the value over- or underflows matters beyond this.
        if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[end] - '0');
        ++end;
      }
      if (negativeExponent) exponent = -exponent;
      pos = end;
    }
  }

  const std::string_view body = text.substr(bodyStart, pos - bodyStart);
  double magnitude = 0.0;
  const auto result = std::from_chars(body.data(), body.data() + body.size(), magnitude,
                                      std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // atof gives HUGE_VAL on overflow and 0 when the value rounds to nothing.
    magnitude = DecimalMagnitude(intDigits, fracDigits, exponent) > 0
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
  } else if (result.ec != std::errc()) {
    magnitude = 0.0;  // cannot happen for the validated body; stay on the safe side
  }
  return negative ? -magnitude : magnitude;
}

NumberList ParseNumberList(std::string_view line) {
  NumberList list;
  std::string word;
  bool wordHasSomething = false;

  auto endWord = [&] {
    if (wordHasSomething) {
      const double value = ParseDecimal(word);
      if (!std::isfinite(value)) list.allFinite = false;
      if (list.count < PolynomialCapacity) list.values[list.count] = value;
      ++list.count;
    }
    word.clear();
    wordHasSomething = false;
  };

  // One pass over the characters and a final end-of-text position, which ends the last word.
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size()) {
      endWord();
      break;
    }
    if (const std::size_t minus = TypographicMinusLength(line.substr(i)); minus > 0) {
      word += '-';
      wordHasSomething = true;
      i += minus - 1;
      continue;
    }
    char c = line[i];
    if (c == 'e') c = 'E';  // the only upper-casing that matters to the grammar
    if (IsAsciiDigit(c) || c == 'E' || c == '-' || c == '+' || c == '.') {
      word += c;
      wordHasSomething = true;
    } else if (c == ' ' || IsLineBreak(c)) {
      endWord();
    }
    // Any other character is dropped without ending the word: "1,5" reads as 15.
  }
  return list;
}

}  // namespace vireo
