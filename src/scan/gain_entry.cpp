/*
 * Turns the text of the gain box into either a gain or an error, first by parsing it as one number
 * and then by holding it against the range, whose two ends count as inside.
 */
#include "scan/gain_entry.h"

#include <string>

#include "format/number_format.h"
#include "input/transfer_function.h"

namespace vireo {

GainEntry ReadGainEntry(std::string_view text, const GainRange& range) {
  const std::optional<double> value = ParseNumberBox(text);
  if (!value) {
    return {std::nullopt,
            UserError{"The Gain Must Be One Number, Written with a Decimal Point: 6, -0.5 or "
                      "2.5e3, Say",
                      "INVALID GAIN"}};
  }
  if (*value < range.min || *value > range.max) {
    // The limits are written so that they read back exactly; a limit copied from this message into
    // the box is therefore accepted.
    return {std::nullopt,
            UserError{"The Gain Must Lie in the Gain Limits of the Last Calculation, from K = " +
                          FormatRoundTrip(range.min) + " to K = " + FormatRoundTrip(range.max),
                      "GAIN OUTSIDE THE GAIN LIMITS"}};
  }
  return {*value + 0.0, std::nullopt};  // -0 is the gain 0
}

}  // namespace vireo
