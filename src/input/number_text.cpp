#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "input/polynomial_expression.h"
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

std::optional<double> ParseNumberBox(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  std::string number(text.substr(first, text.find_last_not_of(" \t") - first + 1));
  if (const std::size_t minus = TypographicMinusLength(number)) number.replace(0, minus, "-");
  const std::optional<double> value = ParseWholeNumber(number);
  if (!value || std::isnan(*value) || IsBelowTheSmallestDouble(number)) return std::nullopt;
  return *value;
}

std::size_t TypographicMinusLength(std::string_view text) {
  for (const std::string_view minus : {MinusSign, EnDash}) {
    if (text.starts_with(minus)) return minus.size();
  }
  return 0;
}

namespace {

// A decimal number by the atof rules, and how many characters of the text it took (0 when
// the text starts with no number).
struct DecimalRead {
  double value = 0.0;
  std::size_t length = 0;
};

DecimalRead ReadDecimal(std::string_view text) {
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
  if (intDigits.empty() && fracDigits.empty()) return {};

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
  return {negative ? -magnitude : magnitude, pos};
}

// What the grammar of a coefficient line makes of one character.
enum class LineCharacterRole {
  NumberPart,  // goes into the number word
  Separator,   // ends the word
  Dropped,     // dropped without ending the word
};

struct LineCharacter {
  LineCharacterRole role = LineCharacterRole::Dropped;
  std::size_t bytes = 1;  // a typographic minus sign is one character of several bytes
  char asRead = 0;        // for a number part: what the word gets
};

LineCharacter ClassifyLineCharacter(std::string_view rest) {
  if (const std::size_t minus = TypographicMinusLength(rest); minus > 0) {
    return {LineCharacterRole::NumberPart, minus, '-'};
  }
  const char c = rest.front();
  if (c == ' ' || IsLineBreak(c)) return {LineCharacterRole::Separator, 1, c};
  if (IsAsciiDigit(c) || c == 'e' || c == 'E' || c == '-' || c == '+' || c == '.') {
    // "e" is the only upper-casing that matters to the grammar.
    return {LineCharacterRole::NumberPart, 1, c == 'e' ? 'E' : c};
  }
  return {};
}

}  // namespace

double ParseDecimal(std::string_view text) {
  return ReadDecimal(text).value;
}

NumberList ParseNumberList(std::string_view line) {
  NumberList list;
  std::string word;
  auto endWord = [&] {
    if (!word.empty()) {
      const double value = ParseDecimal(word);
      if (!std::isfinite(value)) list.allFinite = false;
      if (list.count < PolynomialCapacity) list.values[list.count] = value;
      ++list.count;
    }
    word.clear();
  };
  for (std::size_t i = 0; i < line.size();) {
    const LineCharacter c = ClassifyLineCharacter(line.substr(i));
    if (c.role == LineCharacterRole::NumberPart) {
      word += c.asRead;
    } else if (c.role == LineCharacterRole::Separator) {
      endWord();
    }
    // Any other character is dropped without ending the word: "1,5" reads as 15.
    i += c.bytes;
  }
  endWord();
  return list;
}

namespace {

bool IsExponentLetter(char c) {
  return c == 'e' || c == 'E';
}

bool IsUtf8Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The characters the grammar would drop, from `first` on, with the letters e and E about them
// (a word such as "one" or "inf" is named whole), as far as the next part of a number or
// separator.
TextNotReadAsWritten DroppedText(std::string_view line, std::size_t first, std::size_t character) {
  std::size_t begin = first;
  while (begin > 0 && IsExponentLetter(line[begin - 1])) --begin;
  std::size_t end = first;
  while (end < line.size()) {
    const LineCharacter c = ClassifyLineCharacter(line.substr(end));
    const bool dropped = c.role == LineCharacterRole::Dropped && line[end] != '\t';
    if (!dropped && !IsExponentLetter(line[end])) break;
    end += c.bytes;
  }
  TextNotReadAsWritten found;
  found.character = character - (first - begin);
  found.text = std::string(line.substr(begin, end - begin));
  const bool printable = std::all_of(found.text.begin(), found.text.end(), [](char c) {
    return static_cast<unsigned char>(c) > 0x20 && c != 0x7F;
  });
  const auto characters = std::count_if(found.text.begin(), found.text.end(),
                                        [](char c) { return !IsUtf8Continuation(c); });
  const std::string where = " at character " + std::to_string(found.character);
  if (!printable) {
    found.description = "a control character" + where + " is not part of a number";
  } else if (characters == 1) {
    found.description = "the character \"" + found.text + "\"" + where + " is not part of a number";
  } else {
    found.description =
        "the characters \"" + found.text + "\"" + where + " are not part of a number";
  }
  return found;
}

}  // namespace

std::optional<TextNotReadAsWritten> FindTextNotReadAsWritten(std::string_view line) {
  if (IsPolynomialExpression(line)) return std::nullopt;
  std::string word;           // as the grammar reads it
  std::size_t wordBegin = 0;  // where it starts and ends in the line, in bytes
  std::size_t wordEnd = 0;
  std::size_t wordCharacter = 0;  // and in characters, from 1
  std::size_t tabInWord = 0;      // the character of a tab after the word's start, 0 for none
  std::size_t character = 1;
  auto wordIsOneNumber = [&]() -> std::optional<TextNotReadAsWritten> {
    if (word.empty() || ReadDecimal(word).length == word.size()) return std::nullopt;
    TextNotReadAsWritten found;
    found.character = wordCharacter;
    found.text = std::string(line.substr(wordBegin, wordEnd - wordBegin));
    found.description = "the text \"" + found.text + "\" at character " +
                        std::to_string(wordCharacter) + " is not a number";
    return found;
  };
  for (std::size_t i = 0; i < line.size(); ++character) {
    const LineCharacter c = ClassifyLineCharacter(line.substr(i));
    if (c.role == LineCharacterRole::NumberPart) {
      // A tab inside a word is dropped, and "1<tab>2" reads as 12.
      if (tabInWord != 0) {
        return TextNotReadAsWritten{
            tabInWord, "\t",
            "the tab at character " + std::to_string(tabInWord) +
                " joins the numbers on either side into one; a blank separates numbers"};
      }
      if (word.empty()) {
        wordBegin = i;
        wordCharacter = character;
      }
      word += c.asRead;
      wordEnd = i + c.bytes;
    } else if (c.role == LineCharacterRole::Separator) {
      if (auto found = wordIsOneNumber()) return found;
      word.clear();
      tabInWord = 0;
    } else if (line[i] == '\t') {
      // Beside a blank or at either end of the line a tab changes nothing.
      if (!word.empty() && tabInWord == 0) tabInWord = character;
    } else {
      return DroppedText(line, i, character);
    }
    i += c.bytes;
  }
  return wordIsOneNumber();
}

}  // namespace vireo
