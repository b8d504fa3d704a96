#pragma once

#include <span>
#include <vector>

#include "locus/branch_curves.h"

namespace vireo {

// The branch each root of a run of steps belongs to, numbered as MatchBranches numbers its
// polylines (0 for the first branch started): labels[t][j] is the branch of root j of step t,
// or -1 for a pole at infinity. The roots labelled b, taken in the order of the steps, are
// MatchBranches' polyline b.
using BranchLabels = std::vector<std::vector<int>>;
BranchLabels LabelBranches(std::span<const LocusStep> steps);

}  // namespace vireo
