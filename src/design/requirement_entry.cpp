/*
 * Converts requirements to the dialog's texts and back, and words the plane rule for a value being
 * typed. Reading and the live rules share ParseNumberBox and the same range checks, so a value
 * that ReadRequirements refuses shows no rule. ReadRequirements answers a bad value with an error,
 * while the rule functions answer it with an empty string.
 */
#include "design/requirement_entry.h"

#include <cmath>
#include <functional>

#include "format/number_format.h"
#include "input/transfer_function.h"

namespace vireo {

namespace {

std::string TextOf(const std::optional<double>& value) {
  return value ? FormatRoundTrip(*value) : std::string();
}

// One limit read from its box and checked against its range: the value, or the fault.
struct Limit {
  // Exactly one of the two is set, so a caller that has ruled out the error may dereference the
  // value.
  std::optional<double> value;
  std::optional<UserError> error;
};

// Text that is no number and a number out of range give the same message, which is why the message
// states both the form and the range.
Limit ReadLimit(const std::string& text, const char* name, const char* range,
                const std::function<bool(double)>& allowed) {
  const std::optional<double> value = ParseNumberBox(text);
  if (value && allowed(*value)) return {value, std::nullopt};
  return {std::nullopt, UserError{std::string("The ") + name + " Must Be One Number " + range +
                                      ", Written with a Decimal Point",
                                  "INVALID REQUIREMENT"}};
}

bool Percent(double p) {
  return p > 0.0 && p < 100.0;
}
// The upper bound keeps infinity out, and NaN fails both comparisons.
bool Positive(double x) {
  return x > 0.0 && x < HUGE_VAL;
}
// Zero is allowed and leaves the closed left half-plane; at 1 the sector would shrink to the
// negative real axis.
bool DampingRatio(double z) {
  return z >= 0.0 && z < 1.0;
}

}  // namespace

RequirementTexts TextsOf(const Requirements& r) {
  RequirementTexts texts;
  texts.overshoot = r.maxOvershootPercent.has_value();
  texts.overshootPercent = TextOf(r.maxOvershootPercent);
  texts.settling = r.maxSettlingSeconds.has_value();
  texts.settlingSeconds = TextOf(r.maxSettlingSeconds);
  // The band has no check box of its own, so its text is filled even when no settling limit is
  // set.
  texts.settlingBandPercent = FormatRoundTrip(r.settlingBandPercent);
  texts.damping = r.minDampingRatio.has_value();
  texts.dampingRatio = TextOf(r.minDampingRatio);
  texts.frequency = r.minNaturalFrequency.has_value();
  texts.naturalFrequency = TextOf(r.minNaturalFrequency);
  return texts;
}

// Boxes are read in the order shown and the first fault ends the reading. Text beside an unchecked
// limit is never parsed, so it cannot cause an error.
std::variant<Requirements, UserError> ReadRequirements(const RequirementTexts& texts) {
  Requirements r;
  if (texts.overshoot) {
    const Limit limit = ReadLimit(texts.overshootPercent, "Maximum Overshoot",
                                  "between 0 and 100 (Per Cent)", Percent);
    if (limit.error) return *limit.error;
    r.maxOvershootPercent = limit.value;
  }
  if (texts.settling) {
    const Limit time =
        ReadLimit(texts.settlingSeconds, "Maximum Settling Time", "above 0 (Seconds)", Positive);
    if (time.error) return *time.error;
    // The band matters only to settling; with that unchecked, the result keeps the default of 2
    // whatever the box says.
    const Limit band = ReadLimit(texts.settlingBandPercent, "Settling Band",
                                 "between 0 and 100 (Per Cent)", Percent);
    if (band.error) return *band.error;
    r.maxSettlingSeconds = time.value;
    r.settlingBandPercent = *band.value;
  }
  if (texts.damping) {
    const Limit limit = ReadLimit(texts.dampingRatio, "Minimum Damping Ratio",
                                  "from 0 up to (not Including) 1", DampingRatio);
    if (limit.error) return *limit.error;
    r.minDampingRatio = limit.value;
  }
  if (texts.frequency) {
    const Limit limit = ReadLimit(texts.naturalFrequency, "Minimum Natural Frequency",
                                  "above 0 (Radians per Second)", Positive);
    if (limit.error) return *limit.error;
    r.minNaturalFrequency = limit.value;
  }
  return r;
}

std::string OvershootRuleNow(const std::string& percentText) {
  const std::optional<double> p = ParseNumberBox(percentText);
  if (!p || !Percent(*p)) return "";
  // For "10" the boundary is about 0.591.
  return "now \u03B6 \u2265 " + FormatLocusFigure(DampingRatioForOvershoot(*p));
}

std::string SettlingRuleNow(const std::string& secondsText, const std::string& bandText) {
  const std::optional<double> t = ParseNumberBox(secondsText);
  const std::optional<double> b = ParseNumberBox(bandText);
  if (!t || !Positive(*t) || !b || !Percent(*b)) return "";
  // The rate is positive and the boundary lies left of the imaginary axis, hence the minus: 4 s at
  // 2 % gives 3.912 / 4, so about -0.978.
  return "now Re s \u2264 " + FormatLocusFigure(-DecayRateForSettling(*t, *b));
}

}  // namespace vireo
