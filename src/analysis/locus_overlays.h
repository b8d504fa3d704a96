#pragma once

#include <optional>
#include <vector>

#include "analysis/locus_properties.h"
#include "calculation/locus_calculation.h"
#include "design/requirements.h"
#include "types/complex.h"

namespace vireo {

// A point of a branch and the way the branch runs there as |K| grows (a unit vector in the
// plane): where the picture of the rules puts a small arrow.
struct BranchArrow {
  Complex point;
  Complex direction;
};

// What the Design menu (or vireo-cli's --grid, --rules and requirement options) adds to the
// locus picture, as values: the damping grid, the region the requirements leave (the rest of
// the plane is shaded), and the figures of the root-locus rules with the branch arrows.
struct LocusOverlays {
  bool dampingGrid = false;
  std::optional<PlaneRegion> region;     // only when a requirement is set
  std::optional<LocusProperties> rules;  // only when the rules are drawn
  std::vector<BranchArrow> arrows;       // with the rules

  bool Any() const { return dampingGrid || region || rules; }
};

// The steps of the sweep, as fractions of its last step, whose poles carry the arrows: a
// few spread over the gains, so that each branch has one where it shows.
inline constexpr double ArrowStepFractions[] = {0.15, 0.4, 0.65, 0.9};

// The arrows of the branches: at every finite pole of the steps ArrowStepFractions picks,
// the tangent dp/dK = -N(p)/(D'(p) + K·N'(p)) turned the way |K| grows. A pole where the
// tangent is not finite and non-zero (branches meeting) has none.
std::vector<BranchArrow> BranchArrowsOf(const LocusCalculation& calculation);

// The region the requirements leave, to be shaded outside; none while no requirement is set.
std::optional<PlaneRegion> RequiredRegion(const Requirements& requirements);

// The overlays asked for, for the locus of a calculation. The rules' figures are the exact
// ones of AnalyseLocus, which throws MissingRoots when it cannot find them.
LocusOverlays LocusOverlaysOf(const LocusCalculation& calculation, bool dampingGrid,
                              const Requirements& requirements, bool rules);

}  // namespace vireo
