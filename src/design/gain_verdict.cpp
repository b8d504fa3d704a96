/*
 * Splits a set of requirements into one analysis per limit, then answers for a given gain which
 * limits fail. AnalyseEachRequirement does the costly work once by calling AnalyseRequirements for
 * each limit set. RequirementsFailedAt then only compares the gain with the stored stretches, so
 * its answers hold just for the loop and range analysed.
 */
#include "design/gain_verdict.h"

namespace vireo {

namespace {

// Ends are compared exactly, with no tolerance. A stretch of one gain, from 2 to 2, holds 2 only
// if both ends are included.
bool Within(const MeetingGains& s, double gain) {
  const bool afterFrom = gain > s.from.gain || (gain == s.from.gain && s.from.included);
  const bool beforeTo = gain < s.to.gain || (gain == s.to.gain && s.to.included);
  return afterFrom && beforeTo;
}

// Each limit of the requirements, and its kind.
struct RequirementLimit {
  RequirementKind kind;
  std::optional<double> Requirements::*value;
};
// The order here becomes the order of the analyses and of the failed kinds.
constexpr RequirementLimit RequirementLimits[] = {
    {RequirementKind::Overshoot, &Requirements::maxOvershootPercent},
    {RequirementKind::SettlingTime, &Requirements::maxSettlingSeconds},
    {RequirementKind::DampingRatio, &Requirements::minDampingRatio},
    {RequirementKind::NaturalFrequency, &Requirements::minNaturalFrequency}};

// The requirements with only one limit of `all` set (and the settling band), one by one.
std::vector<std::pair<RequirementKind, Requirements>> OneByOne(const Requirements& all) {
  std::vector<std::pair<RequirementKind, Requirements>> each;
  for (const RequirementLimit& limit : RequirementLimits) {
    if (!(all.*limit.value)) continue;
    Requirements one;
    one.*limit.value = all.*limit.value;
    // Without the band, a 5 % settling limit would be analysed at the default 2 %.
    one.settlingBandPercent = all.settlingBandPercent;
    each.emplace_back(limit.kind, one);
  }
  return each;
}

}  // namespace

bool GainMeets(const std::vector<MeetingGains>& stretches, double gain) {
  for (const MeetingGains& s : stretches) {
    if (Within(s, gain)) return true;
  }
  return false;
}

EachRequirement AnalyseEachRequirement(const Polynomial& numerator, const Polynomial& denominator,
                                       const GainRange& range, const Requirements& requirements) {
  EachRequirement each;
  for (const auto& [kind, one] : OneByOne(requirements)) {
    each.analyses.emplace_back(kind, AnalyseRequirements(numerator, denominator, range, one));
  }
  return each;
}

// A limit with no stretches fails at every gain, and a gain outside the analysed range fails each
// limit set.
std::vector<RequirementKind> RequirementsFailedAt(const EachRequirement& each, double gain) {
  std::vector<RequirementKind> failed;
  for (const auto& [kind, analysis] : each.analyses) {
    if (!GainMeets(analysis.intervals, gain)) failed.push_back(kind);
  }
  return failed;
}

}  // namespace vireo
