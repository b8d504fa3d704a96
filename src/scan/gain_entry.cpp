#include "scan/gain_entry.h"

#include <cmath>
#include <string>

#include "format/number_format.h"
#include "input/transfer_function.h"

namespace vireo {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

UserError NotANumber() {
  return {"The Gain Must Be One Number, Written with a Decimal Point: 6, -0.5 or 2.5e3, Say",
          "INVALID GAIN"};
}

}  // namespace

GainEntry ReadGainEntry(std::string_view text, const GainRange& range) {
  std::string number(Trimmed(text));
  if (const std::size_t minus = TypographicMinusLength(number)) number.replace(0, minus, "-");
  const std::optional<double> value = ParseWholeNumber(number);
  if (!value || std::isnan(*value)) return {std::nullopt, NotANumber()};
  if (IsBelowTheSmallestDouble(number)) {
    return {std::nullopt,
            UserError{"The Gain Lies Nearer 0 than Any Number Other than 0 Can Be Held",
                      "INVALID GAIN"}};
  }
  if (*value < range.min || *value > range.max) {
    return {std::nullopt,
            UserError{"The Gain Must Lie in the Gain Limits of the Last Calculation, from K = " +
                          FormatRoundTrip(range.min) + " to K = " + FormatRoundTrip(range.max),
                      "GAIN OUTSIDE THE GAIN LIMITS"}};
  }
  return {*value + 0.0, std::nullopt};  // -0 is the gain 0
}

}  // namespace vireo
