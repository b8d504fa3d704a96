#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "design/requirements.h"
#include "design/requirements_analysis.h"
#include "types/gain_range.h"
#include "types/polynomial.h"

namespace vireo {

// Whether `gain` lies in one of the stretches. An end counts as the stretch says it does:
// the gain of an end is the double nearest the exact one, and selecting it selects the end.
bool GainMeets(const std::vector<MeetingGains>& stretches, double gain);

// Each requirement set, analysed on its own over a range: the gains of the range at which
// every pole meets it. A gain meets them all exactly when it meets each.
struct EachRequirement {
  std::vector<std::pair<RequirementKind, RequirementsAnalysis>> analyses;  // RequirementKind order
};
// Throws CertificationFailure where one of them cannot be decided.
EachRequirement AnalyseEachRequirement(const Polynomial& numerator, const Polynomial& denominator,
                                       const GainRange& range, const Requirements& requirements);

// The requirements that the poles at `gain` fail, in RequirementKind order; none when it
// meets them all.
std::vector<RequirementKind> RequirementsFailedAt(const EachRequirement& each, double gain);

}  // namespace vireo
