#include "design/gain_verdict.h"

namespace vireo {

namespace {

bool Within(const MeetingGains& s, double gain) {
  const bool afterFrom = gain > s.from.gain || (gain == s.from.gain && s.from.included);
  const bool beforeTo = gain < s.to.gain || (gain == s.to.gain && s.to.included);
  return afterFrom && beforeTo;
}

// The requirements with only one limit of `all` set.
std::vector<std::pair<RequirementKind, Requirements>> OneByOne(const Requirements& all) {
  std::vector<std::pair<RequirementKind, Requirements>> each;
  if (all.maxOvershootPercent) {
    Requirements r;
    r.maxOvershootPercent = all.maxOvershootPercent;
    each.emplace_back(RequirementKind::Overshoot, r);
  }
  if (all.maxSettlingSeconds) {
    Requirements r;
    r.maxSettlingSeconds = all.maxSettlingSeconds;
    r.settlingBandPercent = all.settlingBandPercent;
    each.emplace_back(RequirementKind::SettlingTime, r);
  }
  if (all.minDampingRatio) {
    Requirements r;
    r.minDampingRatio = all.minDampingRatio;
    each.emplace_back(RequirementKind::DampingRatio, r);
  }
  if (all.minNaturalFrequency) {
    Requirements r;
    r.minNaturalFrequency = all.minNaturalFrequency;
    each.emplace_back(RequirementKind::NaturalFrequency, r);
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

std::vector<RequirementKind> RequirementsFailedAt(const EachRequirement& each, double gain) {
  std::vector<RequirementKind> failed;
  for (const auto& [kind, analysis] : each.analyses) {
    if (!GainMeets(analysis.intervals, gain)) failed.push_back(kind);
  }
  return failed;
}

}  // namespace vireo
