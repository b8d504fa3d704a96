#include "format/number_format.h"

#include <locale.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string_view>
#include <vector>

namespace vireo {

namespace {

// The "C" locale, made once; uselocale switches only the calling thread, so a format
// here never disturbs the rest of the program.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

std::string FormatInCLocale(const char* format, va_list args) {
  const locale_t previous = uselocale(CLocale());
  std::array<char, 128> small{};
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(small.data(), small.size(), format, args);
  std::string text;
  if (length >= 0 && static_cast<std::size_t>(length) < small.size()) {
    text.assign(small.data(), static_cast<std::size_t>(length));
  } else if (length >= 0) {
    std::vector<char> large(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    text.assign(large.data(), static_cast<std::size_t>(length));
  }
  va_end(again);
  uselocale(previous);
  return text;
}

}  // namespace

std::string FormatNumber(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatInCLocale(format, args);
  va_end(args);
  return text;
}

std::string FormatRoundTrip(double value) {
  std::string text;
  AppendRoundTrip(text, value);
  return text;
}

void AppendRoundTrip(std::string& text, double value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  text.append(buffer.data(), result.ptr);
}

std::string FormatSevenDigits(double value) {
  // gcvt(value, 7): the shortest of fixed and exponent form for 7 significant digits,
  // which to_chars' general form gives exactly (and without a locale).
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 7);
  return std::string(buffer.data(), result.ptr);
}

std::string FormatDefaultGain(double value) {
  // Written by hand rather than by printf: glibc's " %#9.8G" drops the digits of a value
  // that rounds up into exponent form (99999999.7 gives "1.E+08" instead of
  // "1.0000000E+08").
  constexpr int significant = 8;
  std::array<char, 400> buffer{};
  char* const first = buffer.data();
  char* const last = buffer.data() + buffer.size();
  std::string digits;

  if (!std::isfinite(value)) {
    const auto result = std::to_chars(first, last, value);
    digits.assign(first, result.ptr);
    for (char& c : digits) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  } else {
    // %G picks its form from the decimal exponent of the value rounded to 8 digits.
    const auto scientific =
        std::to_chars(first, last, value, std::chars_format::scientific, significant - 1);
    const std::string_view sci(first, static_cast<std::size_t>(scientific.ptr - first));
    const int exponent = std::stoi(std::string(sci.substr(sci.find('e') + 1)));
    if (exponent < -4 || exponent >= significant) {
      digits.assign(sci);
      digits[digits.find('e')] = 'E';
    } else {
      const auto fixed =
          std::to_chars(first, last, value, std::chars_format::fixed, significant - 1 - exponent);
      digits.assign(first, fixed.ptr);
      // The alternative form (#) always shows the point, even with no digit after it.
      if (digits.find('.') == std::string::npos) digits += '.';
    }
  }

  constexpr std::size_t width = 9;
  std::string text = " ";
  if (digits.size() < width) text.append(width - digits.size(), ' ');
  text += digits;
  return text;
}

std::string FormatTickValue(double value) {
  return FormatNumber("%.1E", value);
}

std::string FormatLocusFigure(double value) {
  return FormatNumber("%.10G", value + 0.0);
}

std::string FormatPictureFigure(double value) {
  return FormatNumber("%.3G", value + 0.0);
}

std::string FormatLiveFigure(double value) {
  return FormatNumber("%.5G", value + 0.0);
}

std::string FormatLiveTick(double value) {
  return FormatNumber("%.6G", value + 0.0);
}

std::string FormatComplexLine(const Complex& value) {
  return FormatNumber(" %+7.4E %+7.4E", value.re, value.im);
}

std::string FormatGainLine(double gain) {
  return FormatNumber("    GAIN = %+7.4E", gain);
}

std::string FormatDampingLine(double dampingFactor) {
  return FormatNumber(" DAMPING FACTOR = %7.5f", dampingFactor);
}

std::string FormatPolesAtInfinityLine(int count) {
  return FormatNumber(count == 1 ? " %d POLE AT INFINITY" : " %d POLES AT INFINITY", count);
}

}  // namespace vireo
