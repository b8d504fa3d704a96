#include "locus/branch_curves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "locus/gain_sweep.h"

namespace vireo {

namespace {

double Distance(const Complex& a, const Complex& b) {
  return std::hypot(a.re - b.re, a.im - b.im);
}

// The indices of the finite roots of a step.
std::vector<int> FiniteSlots(std::span<const Complex> roots) {
  std::vector<int> slots;
  for (int i = 0; i < static_cast<int>(roots.size()); ++i) {
    if (!IsPoleAtInfinity(roots[i])) slots.push_back(i);
  }
  return slots;
}

// The least-cost assignment of each of `rows` rows to a distinct column of `cols` >= rows
// columns (cost(r, c) the price of a pair): the Hungarian method with row and column
// potentials, exact for any costs, in O(rows² · cols). Returns the column of each row.
template <typename Cost>
std::vector<int> AssignRowsToColumns(int rows, int cols, Cost cost) {
  constexpr double kInfinite = std::numeric_limits<double>::infinity();
  // 1-based: column 0 stands for the row being placed.
  std::vector<double> rowPotential(rows + 1, 0.0);
  std::vector<double> colPotential(cols + 1, 0.0);
  std::vector<int> rowOfCol(cols + 1, 0);
  std::vector<int> previousCol(cols + 1, 0);
  for (int row = 1; row <= rows; ++row) {
    rowOfCol[0] = row;
    int col = 0;
    std::vector<double> slack(cols + 1, kInfinite);
    std::vector<bool> used(cols + 1, false);
    do {
      used[col] = true;
      const int r = rowOfCol[col];
      double delta = kInfinite;
      int nextCol = 0;
      for (int c = 1; c <= cols; ++c) {
        if (used[c]) continue;
        const double reduced = cost(r - 1, c - 1) - rowPotential[r] - colPotential[c];
        if (reduced < slack[c]) {
          slack[c] = reduced;
          previousCol[c] = col;
        }
        if (slack[c] < delta) {
          delta = slack[c];
          nextCol = c;
        }
      }
      for (int c = 0; c <= cols; ++c) {
        if (used[c]) {
          rowPotential[rowOfCol[c]] += delta;
          colPotential[c] -= delta;
        } else {
          slack[c] -= delta;
        }
      }
      col = nextCol;
    } while (rowOfCol[col] != 0);
    do {
      const int before = previousCol[col];
      rowOfCol[col] = rowOfCol[before];
      col = before;
    } while (col != 0);
  }
  std::vector<int> colOfRow(rows, -1);
  for (int c = 1; c <= cols; ++c) {
    if (rowOfCol[c] != 0) colOfRow[rowOfCol[c] - 1] = c - 1;
  }
  return colOfRow;
}

}  // namespace

std::vector<int> MatchRoots(std::span<const Complex> from, std::span<const Complex> to) {
  std::vector<int> match(from.size(), -1);
  const std::vector<int> fromSlots = FiniteSlots(from);
  const std::vector<int> toSlots = FiniteSlots(to);
  const int fromCount = static_cast<int>(fromSlots.size());
  const int toCount = static_cast<int>(toSlots.size());
  if (fromCount == 0 || toCount == 0) return match;
  // The method places the shorter side; a pair's cost is the same either way round.
  if (fromCount <= toCount) {
    const std::vector<int> cols = AssignRowsToColumns(fromCount, toCount, [&](int r, int c) {
      return Distance(from[fromSlots[r]], to[toSlots[c]]);
    });
    for (int r = 0; r < fromCount; ++r) match[fromSlots[r]] = toSlots[cols[r]];
  } else {
    const std::vector<int> cols = AssignRowsToColumns(toCount, fromCount, [&](int r, int c) {
      return Distance(to[toSlots[r]], from[fromSlots[c]]);
    });
    for (int r = 0; r < toCount; ++r) match[fromSlots[cols[r]]] = toSlots[r];
  }
  return match;
}

std::vector<BranchPolyline> MatchBranches(std::span<const LocusStep> steps) {
  std::vector<BranchPolyline> branches;
  std::vector<int> branchOfSlot;  // of the step before
  for (std::size_t t = 0; t < steps.size(); ++t) {
    const std::vector<Complex>& roots = steps[t].roots;
    std::vector<int> continued(roots.size(), -1);
    if (t > 0) {
      const std::vector<int> match = MatchRoots(steps[t - 1].roots, roots);
      for (std::size_t i = 0; i < match.size(); ++i) {
        if (match[i] >= 0) continued[match[i]] = branchOfSlot[i];
      }
    }
    branchOfSlot.assign(roots.size(), -1);
    for (std::size_t j = 0; j < roots.size(); ++j) {
      if (IsPoleAtInfinity(roots[j])) continue;
      int branch = continued[j];
      if (branch < 0) {
        branch = static_cast<int>(branches.size());
        branches.emplace_back();
      }
      branches[branch].push_back(roots[j]);
      branchOfSlot[j] = branch;
    }
  }
  return branches;
}

std::vector<LocusStep> StepsOfStore(const LocusStore& store, int poleCount) {
  std::vector<LocusStep> steps;
  if (poleCount <= 0) return steps;
  const int stepCount = store.rootCount / poleCount;
  steps.reserve(stepCount);
  for (int t = 0; t < stepCount; ++t) {
    const auto first = store.roots.begin() + static_cast<std::ptrdiff_t>(t) * poleCount;
    steps.push_back({store.gains[static_cast<std::size_t>(t) * poleCount],
                     std::vector<Complex>(first, first + poleCount)});
  }
  return steps;
}

namespace {

// Whether the segment from a to b has a point in the rectangle: its bounding box meets it.
bool ReachesRectangle(const Complex& a, const Complex& b, const PlaneRectangle& rect) {
  return std::max(a.re, b.re) >= rect.minRe && std::min(a.re, b.re) <= rect.maxRe &&
         std::max(a.im, b.im) >= rect.minIm && std::min(a.im, b.im) <= rect.maxIm;
}

class StepRefiner {
 public:
  StepRefiner(const Polynomial& numerator, const Polynomial& denominator,
              const RefinementRequest& request)
      : numerator_(numerator),
        denominator_(denominator),
        request_(request),
        budget_(request.rootBudget) {}

  // Appends to `out` the steps added strictly between a and b, in gain order.
  void AddBetween(const LocusStep& a, const LocusStep& b, std::vector<LocusStep>& out) {
    if (budget_ <= 0 || !HasWideGap(a, b)) return;
    const double middle = a.gain + (b.gain - a.gain) / 2;
    if (middle == a.gain || middle == b.gain) return;  // the gains' resolution reached
    ClosedLoopPoles found = ClosedLoopPolesAt(numerator_, denominator_, middle);
    if (found.error || found.poles.size() != a.roots.size()) return;
    budget_ -= static_cast<int>(found.poles.size());
    const LocusStep step{middle, std::move(found.poles)};
    AddBetween(a, step, out);
    out.push_back(step);
    AddBetween(step, b, out);
  }

 private:
  bool HasWideGap(const LocusStep& a, const LocusStep& b) const {
    const std::vector<int> match = MatchRoots(a.roots, b.roots);
    for (std::size_t i = 0; i < match.size(); ++i) {
      if (match[i] < 0) continue;
      const Complex& p = a.roots[i];
      const Complex& q = b.roots[match[i]];
      if (Distance(p, q) > request_.maxGap && ReachesRectangle(p, q, request_.visible)) {
        return true;
      }
    }
    return false;
  }

  const Polynomial& numerator_;
  const Polynomial& denominator_;
  const RefinementRequest& request_;
  int budget_;
};

}  // namespace

std::vector<LocusStep> RefineSteps(std::span<const LocusStep> steps, const Polynomial& numerator,
                                   const Polynomial& denominator,
                                   const RefinementRequest& request) {
  std::vector<LocusStep> refined;
  if (steps.empty()) return refined;
  const bool refinable = request.maxGap > 0.0 && std::isfinite(request.maxGap);
  StepRefiner refiner(numerator, denominator, request);
  refined.push_back(steps[0]);
  for (std::size_t t = 1; t < steps.size(); ++t) {
    if (refinable) refiner.AddBetween(steps[t - 1], steps[t], refined);
    refined.push_back(steps[t]);
  }
  return refined;
}

}  // namespace vireo
