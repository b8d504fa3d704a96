#include "locus/branch_labels.h"

namespace vireo {

// The same continuation as MatchBranches: each finite root continues the branch of the root
// of the step before that MatchRoots pairs it with, or starts the next branch.
BranchLabels LabelBranches(std::span<const LocusStep> steps) {
  BranchLabels labels(steps.size());
  int branchCount = 0;
  for (std::size_t t = 0; t < steps.size(); ++t) {
    const std::vector<Complex>& roots = steps[t].roots;
    std::vector<int>& branchOfSlot = labels[t];
    branchOfSlot.assign(roots.size(), -1);
    if (t > 0) {
      const std::vector<int> match = MatchRoots(steps[t - 1].roots, roots);
      for (std::size_t i = 0; i < match.size(); ++i) {
        if (match[i] >= 0) branchOfSlot[match[i]] = labels[t - 1][i];
      }
    }
    for (std::size_t j = 0; j < roots.size(); ++j) {
      if (IsPoleAtInfinity(roots[j])) {
        branchOfSlot[j] = -1;
      } else if (branchOfSlot[j] < 0) {
        branchOfSlot[j] = branchCount++;
      }
    }
  }
  return labels;
}

}  // namespace vireo
