#pragma once

#include <complex>
#include <optional>
#include <vector>

#include "design/requirements.h"
#include "types/gain_range.h"
#include "types/polynomial.h"

namespace vireo {

// A gain of the range at which a closed-loop pole lies on the boundary of a requirement's
// region: the ray of its damping ratio (with the origin, the sector's apex), the line
// Re s = -σ of its settling time, or the circle |s| = ωn of its natural frequency. The point
// is the one in the closed upper half-plane; its mirror image is a pole too.
struct RequirementCrossing {
  double gain = 0.0;
  RequirementKind requirement = RequirementKind::Overshoot;
  std::complex<double> point;
};

// What ends a stretch of gains that meet the requirements.
enum class GainBoundary {
  RangeLimit,      // the gain range ends there
  Requirement,     // a pole crosses the boundary of `requirement` there
  PoleAtInfinity,  // equal orders: the leading term of D + K·N vanishes, a pole goes through ∞
};

struct IntervalEnd {
  double gain = 0.0;
  bool included = false;
  GainBoundary boundary = GainBoundary::RangeLimit;
  std::optional<RequirementKind> requirement;  // for GainBoundary::Requirement
};

// A stretch of gains of the range at which every closed-loop pole meets every requirement.
struct MeetingGains {
  IntervalEnd from;
  IntervalEnd to;
};

struct RequirementsAnalysis {
  std::vector<RequirementCrossing> crossings;  // by gain, then by requirement
  std::vector<MeetingGains> intervals;         // by gain
};

// Every crossing of a requirement's boundary by a closed-loop pole of D + K·N at a gain of
// `range` (inclusive; it may hold negative gains), and the gains at which every pole meets
// all the requirements set. Between two neighbouring crossings no pole changes sides, so
// each stretch is decided once, at a gain inside it, on the certified poles there; a pole
// exactly on a boundary meets it, and a pole at the origin meets a damping requirement (it
// lies at the apex of the sector). Every crossing is decided exactly on the coefficients as
// given. Throws CertificationFailure (ERROR 3009) where the exact layer cannot decide, or
// where a whole boundary lies on the locus (the poles then move along it).
RequirementsAnalysis AnalyseRequirements(const Polynomial& numerator, const Polynomial& denominator,
                                         const GainRange& range, const Requirements& requirements);

}  // namespace vireo
