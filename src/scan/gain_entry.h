#pragma once

#include <optional>
#include <string_view>

#include "types/gain_range.h"
#include "types/user_error.h"

namespace vireo {

// One gain typed in the box of Analysis > Poles at a Gain: a number read whole, with a point
// for the decimals whatever the locale (as the coefficient lines are), that lies in the gain
// range of the last calculation. Blanks around it and a typographic minus sign are taken.
struct GainEntry {
  std::optional<double> gain;      // none with an error
  std::optional<UserError> error;  // why the text is no gain of the range
};
GainEntry ReadGainEntry(std::string_view text, const GainRange& range);

}  // namespace vireo
