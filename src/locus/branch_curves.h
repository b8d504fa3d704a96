#pragma once

#include <span>
#include <vector>

#include "locus/locus_store.h"
#include "types/complex.h"
#include "types/polynomial.h"

namespace vireo {

// The roots of one gain step, in the root finder's order (any PoleAtInfinity last).
struct LocusStep {
  double gain = 0.0;
  std::vector<Complex> roots;
};

// For each root of `from`, the index of the root of `to` it continues as, or -1 where it
// has none (it or its partner is a pole at infinity, or `to` has fewer finite roots). The
// finite roots are paired so that the sum of the distances is the least of all pairings:
// an assignment problem solved exactly.
std::vector<int> MatchRoots(std::span<const Complex> from, std::span<const Complex> to);

// The pairing of MatchRoots found by the assignment method alone, whatever the roots.
// MatchRoots takes each root's nearest partner where those are clearly the least-total-distance
// pairing and comes to the same pairs as this.
std::vector<int> MatchRootsByAssignment(std::span<const Complex> from, std::span<const Complex> to);

// One branch: its points in the order of the steps, all finite.
using BranchPolyline = std::vector<Complex>;

// The branches of a run of steps in gain order: each finite root of a step continues the
// branch of the root of the step before that MatchRoots pairs it with, or starts a new one.
// A pole at infinity ends the branch that runs into it.
std::vector<BranchPolyline> MatchBranches(std::span<const LocusStep> steps);

// The branch each root of a run of steps belongs to, numbered as MatchBranches numbers its
// polylines (0 for the first branch started): labels[t][j] is the branch of root j of step t,
// or -1 for a pole at infinity. The roots labelled b, taken in the order of the steps, are
// MatchBranches' polyline b.
using BranchLabels = std::vector<std::vector<int>>;
BranchLabels LabelBranches(std::span<const LocusStep> steps);

// The steps of a sweep's store.
std::vector<LocusStep> StepsOfStore(const LocusStore& store, int poleCount);

// The part of the plane the refinement makes smooth: segments that do not reach it are left
// as they are.
struct PlaneRectangle {
  double minRe = 0.0;
  double maxRe = 0.0;
  double minIm = 0.0;
  double maxIm = 0.0;
};

// What the refinement is asked for: the largest distance allowed between the matched roots
// of neighbouring steps (in plane units: 2 pixels over the picture's scale), the visible
// part of the plane, and the most roots it may add.
inline constexpr int BranchRefinementRootBudget = 200000;
struct RefinementRequest {
  double maxGap = 0.0;
  PlaneRectangle visible;
  int rootBudget = BranchRefinementRootBudget;
};

// The sweep's steps with gains added between neighbours whose matched roots lie more than
// maxGap apart inside the visible part (the gain halved again and again), until no such pair
// is left, the halving reaches the doubles' resolution, or the budget is spent. A step whose
// roots cannot be found all is not added. Throws RootFinderFault as ClosedLoopPolesAt does.
std::vector<LocusStep> RefineSteps(std::span<const LocusStep> steps, const Polynomial& numerator,
                                   const Polynomial& denominator, const RefinementRequest& request);

// The branches of the refined steps, MatchBranches(RefineSteps(steps, ...)) point for point,
// with each pair of neighbouring steps matched once and the intervals between the steps
// matched and refined on `threads` threads (0: as many as the gain sweep would take for so
// many steps). Throws RootFinderFault as RefineSteps does.
std::vector<BranchPolyline> RefinedBranches(std::span<const LocusStep> steps,
                                            const Polynomial& numerator,
                                            const Polynomial& denominator,
                                            const RefinementRequest& request, int threads = 0);

}  // namespace vireo
