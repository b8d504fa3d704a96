/*
 * Turns response figures into text for the readouts, the plot labels and the data lines. Labels
 * and data lines are single FormatNumber calls, while the readout lines are joined from figures
 * that FormatReadoutValue lays out itself with std::to_chars. Neither way depends on the process
 * locale.
 */
#include "format/response_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "format/number_format.h"

namespace vireo {

std::string FormatReadoutValue(double value, bool plusSign) {
  constexpr int significant = 5;
  constexpr std::size_t width = 8;
  std::string text;
  if (!std::isfinite(value)) {
    // Infinity and NaN have no exponent to read below; they come out as INF or NAN and are still
    // padded to the width.
    text = FormatNumber(plusSign ? "%+G" : "%G", value);
  } else {
    std::array<char, 400> buffer{};
    char* const first = buffer.data();
    char* const last = buffer.data() + buffer.size();
    // %G takes its form from the decimal exponent of the value rounded to its digits.
    const auto scientific =
        std::to_chars(first, last, value, std::chars_format::scientific, significant - 1);
    const std::string_view sci(first, static_cast<std::size_t>(scientific.ptr - first));
    const std::size_t e = sci.find('e');
    // Reading the exponent after rounding settles the borderline cases: 99999.7 becomes
    // 1.0000e+05, so 5 selects exponent form, and 9.99996 becomes 1.0000e+01, so it is written as
    // 10.000.
    const int exponent = std::stoi(std::string(sci.substr(e + 1)));
    if (exponent < -4 || exponent >= significant) {
      text.assign(sci);
      text[e] = 'E';
    } else {
      // Overwrites the characters `sci` views, so `sci` must not be read from here on. 12.5 has
      // exponent 1 and gets three decimals, 12.500.
      const auto fixed =
          std::to_chars(first, last, value, std::chars_format::fixed, significant - 1 - exponent);
      text.assign(first, fixed.ptr);
      // Exponent 4 leaves no decimals: 12345 becomes "12345.".
      if (text.find('.') == std::string::npos) text += '.';
    }
    // The sign bit, not a comparison with 0, since to_chars already writes a minus for -0.0.
    if (plusSign && !std::signbit(value)) text.insert(text.begin(), '+');
  }
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string FormatStepReadout(double maximum, double minimum, double initial, double final) {
  return "STEP RESPONSE: Maximum = " + FormatReadoutValue(maximum) +
         ", Minimum = " + FormatReadoutValue(minimum) +
         ", Initial = " + FormatReadoutValue(initial) + ", Final = " + FormatReadoutValue(final);
}

std::string FormatFrequencyReadout(double maximum, double minimum, double initial, double final) {
  return "FREQUENCY RESPONSE: Maximum = " + FormatReadoutValue(maximum, true) +
         " dB, Minimum = " + FormatReadoutValue(minimum, true) +
         " dB, Initial = " + FormatReadoutValue(initial) +
         " dB, Final = " + FormatReadoutValue(final) + " dB";
}

std::string FormatStepTimeLabel(double seconds) {
  return FormatNumber("%4.2E s", seconds);
}

std::string FormatStepValueLabel(double value) {
  return FormatNumber("%4.2E", value);
}

std::string FormatDecadeLabel(double hertz) {
  return FormatNumber("%7.5G Hz", hertz);
}

std::string FormatDecibelLabel(double decibels) {
  return FormatNumber("%+4.3G dB", decibels);
}

std::string FormatResponseDataLine(double x, double value, int index) {
  return FormatNumber("%g\t%g\t%d", x, value, index);
}

std::string FormatBodeDataLine(double hertz, double magnitude, double phase, int index) {
  return FormatNumber("%g\t%g\t%g\t%d", hertz, magnitude, phase, index);
}

}  // namespace vireo
