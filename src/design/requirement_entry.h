#pragma once

#include <optional>
#include <string>
#include <variant>

#include "design/requirements.h"
#include "types/user_error.h"

namespace vireo {

// The requirements as the Requirements dialog holds them: each limit a check box and a box
// of text, the settling band a box of its own.
struct RequirementTexts {
  bool overshoot = false;
  std::string overshootPercent;
  bool settling = false;
  std::string settlingSeconds;
  std::string settlingBandPercent = "2";
  bool damping = false;
  std::string dampingRatio;
  bool frequency = false;
  std::string naturalFrequency;
};

// The texts of requirements, for the dialog to show: every value in the shortest form that
// reads back as it, unchecked limits empty.
RequirementTexts TextsOf(const Requirements& requirements);

// Reads the checked limits (each a number read whole, with a point, blanks around it and a
// typographic minus taken) and checks each against its range: 0 < P < 100, T > 0,
// 0 < b < 100, 0 <= ζ < 1, ωn > 0. The first fault is told, naming the limit and its range.
std::variant<Requirements, UserError> ReadRequirements(const RequirementTexts& texts);

// The rule each requirement becomes on the plane, in words, as the dialog and the help state
// them, and its boundary for the value typed ("" when the text is no valid value).
std::string OvershootRuleNow(const std::string& percentText);
std::string SettlingRuleNow(const std::string& secondsText, const std::string& bandText);

}  // namespace vireo
