#include "locus/branch_curves.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include "locus/closed_loop.h"
#include "locus/gain_sweep.h"
#include "locus/sweep_steps.h"
#include "locus/work_threads.h"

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

// How clearly each root's nearest partner must be nearer than its second nearest, as a
// share of the largest distance between the two steps, for the nearest partners to be taken
// without the assignment: far above the rounding of the assignment's sums of distances, so
// that both choose the same pairs.
constexpr double ClearNearestShare = 1e-10;

// The finite roots of a step, on the stack: their slots, and their parts in arrays of their
// own, which the search for nearest partners runs over without a branch.
struct StepSlots {
  std::array<int, PolynomialCapacity> slot{};
  std::array<double, PolynomialCapacity> re{};
  std::array<double, PolynomialCapacity> im{};
  int count = 0;
};

StepSlots FiniteSlotsOf(std::span<const Complex> roots) {
  StepSlots slots;
  for (int i = 0; i < static_cast<int>(roots.size()); ++i) {
    if (IsPoleAtInfinity(roots[i])) continue;
    slots.slot[slots.count] = i;
    slots.re[slots.count] = roots[i].re;
    slots.im[slots.count] = roots[i].im;
    ++slots.count;
  }
  return slots;
}

// One row's nearest and second nearest column, by squared distance (in the same order as
// the distance), and the largest squared distance; false where a distance is not a number.
struct NearestColumns {
  int first = 0;
  double nearest = std::numeric_limits<double>::infinity();
  double second = std::numeric_limits<double>::infinity();
  double largest = 0.0;
};

bool FindNearestColumns(double re, double im, const StepSlots& cols, NearestColumns& found) {
  bool numbers = true;
  for (int c = 0; c < cols.count; ++c) {
    const double dre = re - cols.re[c];
    const double dim = im - cols.im[c];
    const double squared = dre * dre + dim * dim;
    numbers = numbers && squared >= 0.0;
    found.largest = std::max(found.largest, squared);
    // A nearer column pushes the nearest one down to second; else it may be the second.
    found.second = std::min(found.second, std::max(found.nearest, squared));
    found.first = squared < found.nearest ? c : found.first;
    found.nearest = std::min(found.nearest, squared);
  }
  return numbers;
}

// The distance of a and b: the root of the squared distance, a little rounded, where the
// square stays within the normal doubles, else the exact hypot.
double SlotDistance(const Complex& a, const Complex& b) {
  const double dre = a.re - b.re;
  const double dim = a.im - b.im;
  const double squared = dre * dre + dim * dim;
  if (squared >= std::numeric_limits<double>::min() &&
      squared <= std::numeric_limits<double>::max()) {
    return std::sqrt(squared);
  }
  return std::hypot(dre, dim);
}

// Where the roots keep their slots from one step to the next, as the root finder mostly
// keeps them between close gains, the pairs MatchNearestInto takes are the slots' own. That
// is proved for far less work where each root of `from` lies nearer the root of `to` in its
// slot than half the distance from that root to the others of `to`, with room for twice the
// margin: by the triangle inequality every other root of `to` is then farther from it by
// more than the margin, which is taken of a bound above the largest distance of all (the
// largest within `to` plus the largest to a root's own slot). Writes the slots' own pairs
// into match and returns true there; else false, match as it was.
bool MatchSameSlotsInto(std::span<const Complex> from, std::span<const Complex> to,
                        std::span<int> match) {
  const int n = static_cast<int>(from.size());
  if (n > PolynomialCapacity || to.size() != from.size()) return false;
  std::array<double, PolynomialCapacity> own{};     // each root's distance to its slot in `to`
  std::array<double, PolynomialCapacity> others{};  // squared, from to[r] to the rest of `to`
  double largestOwn = 0.0;
  for (int r = 0; r < n; ++r) {
    if (IsPoleAtInfinity(from[r]) || IsPoleAtInfinity(to[r])) return false;
    own[r] = SlotDistance(from[r], to[r]);
    largestOwn = std::max(largestOwn, own[r]);
    others[r] = std::numeric_limits<double>::infinity();
  }
  double largestWithin = 0.0;  // squared
  for (int r = 0; r < n; ++r) {
    for (int c = r + 1; c < n; ++c) {
      const double dre = to[r].re - to[c].re;
      const double dim = to[r].im - to[c].im;
      const double squared = dre * dre + dim * dim;
      others[r] = std::min(others[r], squared);
      others[c] = std::min(others[c], squared);
      largestWithin = std::max(largestWithin, squared);
    }
  }
  const double margin = ClearNearestShare * (largestOwn + std::sqrt(largestWithin));
  // Twice the margin: room for the rounding of these sums, far below it.
  for (int r = 0; r < n; ++r) {
    if (!(std::sqrt(others[r]) - 2.0 * own[r] > 2.0 * margin)) return false;
  }
  for (int r = 0; r < n; ++r) match[r] = r;
  return true;
}

// Where each root of the shorter side has a nearest root of the other side, clearly nearer
// than any other, and no two share it, these pairs are the least-total-distance pairing
// itself (every distance of the sum at its least) and the only one: writes them into match
// and returns true. Else returns false and leaves match as it was.
bool MatchNearestInto(std::span<const Complex> from, std::span<const Complex> to,
                      std::span<int> match) {
  if (from.size() > PolynomialCapacity || to.size() > PolynomialCapacity) return false;
  const StepSlots fromSlots = FiniteSlotsOf(from);
  const StepSlots toSlots = FiniteSlotsOf(to);
  const bool fromRows = fromSlots.count <= toSlots.count;
  const StepSlots& rowSlots = fromRows ? fromSlots : toSlots;
  const StepSlots& colSlots = fromRows ? toSlots : fromSlots;
  std::array<NearestColumns, PolynomialCapacity> rows{};
  double largest = 0.0;
  for (int r = 0; r < rowSlots.count; ++r) {
    if (!FindNearestColumns(rowSlots.re[r], rowSlots.im[r], colSlots, rows[r])) return false;
    largest = std::max(largest, rows[r].largest);
  }
  const double margin = ClearNearestShare * std::sqrt(largest);
  std::array<bool, PolynomialCapacity> taken{};
  for (int r = 0; r < rowSlots.count; ++r) {
    if (!(std::sqrt(rows[r].second) - std::sqrt(rows[r].nearest) > margin) ||
        taken[rows[r].first]) {
      return false;
    }
    taken[rows[r].first] = true;
  }
  std::fill(match.begin(), match.end(), -1);
  for (int r = 0; r < rowSlots.count; ++r) {
    const int rowSlot = rowSlots.slot[r];
    const int colSlot = colSlots.slot[rows[r].first];
    match[fromRows ? rowSlot : colSlot] = fromRows ? colSlot : rowSlot;
  }
  return true;
}

}  // namespace

std::vector<int> MatchRootsByAssignment(std::span<const Complex> from,
                                        std::span<const Complex> to) {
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

namespace {

// MatchRoots into a buffer of from.size() entries.
void MatchRootsInto(std::span<const Complex> from, std::span<const Complex> to,
                    std::span<int> match) {
  if (MatchSameSlotsInto(from, to, match) || MatchNearestInto(from, to, match)) return;
  const std::vector<int> assigned = MatchRootsByAssignment(from, to);
  std::copy(assigned.begin(), assigned.end(), match.begin());
}

// Branches grown one step at a time, each step's roots continuing those of the step before
// as a matching pairs them.
class BranchBuilder {
 public:
  // The first step, or a step after one with no pairing (match empty).
  void Add(std::span<const Complex> roots, std::span<const int> matchFromPrevious) {
    continued_.assign(roots.size(), -1);
    for (std::size_t i = 0; i < matchFromPrevious.size(); ++i) {
      if (matchFromPrevious[i] >= 0) continued_[matchFromPrevious[i]] = branchOfSlot_[i];
    }
    branchOfSlot_.assign(roots.size(), -1);
    for (std::size_t j = 0; j < roots.size(); ++j) {
      if (IsPoleAtInfinity(roots[j])) continue;
      int branch = continued_[j];
      if (branch < 0) {
        branch = static_cast<int>(branches_.size());
        branches_.emplace_back().reserve(reserve_);
      }
      branches_[branch].push_back(roots[j]);
      branchOfSlot_[j] = branch;
    }
  }

  // Room for `steps` points in each branch the next step starts.
  void ReserveForSteps(std::size_t steps) { reserve_ = steps; }

  std::vector<BranchPolyline> Take() { return std::move(branches_); }

  // The branch of each root of the step added last, -1 for a pole at infinity.
  const std::vector<int>& BranchOfSlots() const { return branchOfSlot_; }

 private:
  std::vector<BranchPolyline> branches_;
  std::vector<int> branchOfSlot_;  // of the step before
  std::vector<int> continued_;
  std::size_t reserve_ = 0;
};

}  // namespace

std::vector<int> MatchRoots(std::span<const Complex> from, std::span<const Complex> to) {
  std::vector<int> match(from.size(), -1);
  MatchRootsInto(from, to, match);
  return match;
}

namespace {

// Each step's roots matched with the step before's and added to `builder`; `afterEachStep(t)`
// runs once step t is in.
template <typename AfterEachStep>
void ContinueBranches(std::span<const LocusStep> steps, BranchBuilder& builder,
                      AfterEachStep afterEachStep) {
  std::vector<int> match;
  for (std::size_t t = 0; t < steps.size(); ++t) {
    if (t > 0) {
      match.assign(steps[t - 1].roots.size(), -1);
      MatchRootsInto(steps[t - 1].roots, steps[t].roots, match);
    }
    builder.Add(steps[t].roots, match);
    afterEachStep(t);
  }
}

}  // namespace

std::vector<BranchPolyline> MatchBranches(std::span<const LocusStep> steps) {
  BranchBuilder builder;
  ContinueBranches(steps, builder, [](std::size_t) {});
  return builder.Take();
}

BranchLabels LabelBranches(std::span<const LocusStep> steps) {
  BranchLabels labels(steps.size());
  BranchBuilder builder;
  ContinueBranches(steps, builder, [&](std::size_t t) { labels[t] = builder.BranchOfSlots(); });
  return labels;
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

// Whether p and q lie more than maxGap apart. The squared distance, rounded twice, decides
// alone wherever it lies clearly on one side of maxGap² and neither of them leaves the normal
// doubles; only the rest needs the distance itself, far dearer.
bool FartherApartThan(const Complex& p, const Complex& q, double maxGap) {
  constexpr double kClearShare = 1e-12;  // far above the squares' rounding
  const double dre = p.re - q.re;
  const double dim = p.im - q.im;
  const double squared = dre * dre + dim * dim;
  const double limit = maxGap * maxGap;
  if (std::isnormal(limit) && squared <= std::numeric_limits<double>::max()) {
    if (squared < limit * (1.0 - kClearShare)) return false;
    if (squared > limit * (1.0 + kClearShare)) return true;
  }
  return Distance(p, q) > maxGap;
}

// Whether roots of a and b that `match` pairs lie more than maxGap apart in the visible part.
bool HasWideGapInView(const LocusStep& a, const LocusStep& b, std::span<const int> match,
                      const RefinementRequest& request) {
  for (std::size_t i = 0; i < match.size(); ++i) {
    if (match[i] < 0) continue;
    const Complex& p = a.roots[i];
    const Complex& q = b.roots[match[i]];
    if (FartherApartThan(p, q, request.maxGap) && ReachesRectangle(p, q, request.visible)) {
      return true;
    }
  }
  return false;
}

// Each root of a carried to `gain` on the line to its partner in b, into re and im, in a's
// slots: false where a root has no partner, or the predictions are not in the root finder's
// layout (a real root matched to a complex one, as next to a break point), which polishing
// needs.
bool PredictRootsBetween(const LocusStep& a, const LocusStep& b, std::span<const int> match,
                         double gain, double* re, double* im) {
  const int n = static_cast<int>(a.roots.size());
  if (n > PolynomialCapacity || b.roots.size() != a.roots.size()) return false;
  const double t = (gain - a.gain) / (b.gain - a.gain);
  for (int i = 0; i < n; ++i) {
    if (match[i] < 0 || IsPoleAtInfinity(a.roots[i])) return false;
    const Complex& from = a.roots[i];
    const Complex& to = b.roots[match[i]];
    // Negating both ends negates the prediction exactly: pairs stay conjugate.
    re[i] = from.re + t * (to.re - from.re);
    im[i] = from.im + t * (to.im - from.im);
  }
  for (int i = 0; i < n; ++i) {
    if (im[i] == 0.0) continue;
    if (!(im[i] > 0.0) || i + 1 == n || re[i + 1] != re[i] || im[i + 1] != -im[i]) return false;
    ++i;
  }
  return true;
}

// Whether each polished root is nearer its own prediction than any other: two predictions
// drawn to one root (next to a break point) do not pass, nor a root that changed places.
bool EachNearestItsPrediction(const double* re, const double* im, const double* predictedRe,
                              const double* predictedIm, int n) {
  for (int k = 0; k < n; ++k) {
    const Complex root{re[k], im[k]};
    const double own = Distance(root, {predictedRe[k], predictedIm[k]});
    for (int j = 0; j < n; ++j) {
      if (j != k && !(own < Distance(root, {predictedRe[j], predictedIm[j]}))) return false;
    }
  }
  return true;
}

// The poles at `gain`, strictly between the gains of steps a and b whose roots `match`
// pairs. Between close steps the roots move smoothly with the gain, so each is predicted on
// the line to its partner and polished; the polished set stands where it passes the root
// finder's own checks and each root stays nearest its own prediction. Elsewhere the root
// finder finds them, as at any step of the sweep.
ClosedLoopPoles PolesBetween(const Polynomial& numerator, const Polynomial& denominator,
                             const LocusStep& a, const LocusStep& b, std::span<const int> match,
                             double gain) {
  std::array<double, PolynomialCapacity> re{};
  std::array<double, PolynomialCapacity> im{};
  std::array<double, PolynomialCapacity> predictedRe{};
  std::array<double, PolynomialCapacity> predictedIm{};
  if (PredictRootsBetween(a, b, match, gain, predictedRe.data(), predictedIm.data())) {
    const ClosedLoop loop = BuildClosedLoop(numerator, denominator, gain);
    const int n = static_cast<int>(a.roots.size());
    re = predictedRe;
    im = predictedIm;
    if (loop.order == n &&
        PolishPredictedClosedLoopRoots(loop, denominator, re.data(), im.data()) &&
        EachNearestItsPrediction(re.data(), im.data(), predictedRe.data(), predictedIm.data(), n)) {
      ClosedLoopPoles polished;
      polished.poles.reserve(n);
      for (int j = 0; j < n; ++j) polished.poles.push_back({re[j], im[j]});
      return polished;
    }
  }
  return ClosedLoopPolesAt(numerator, denominator, gain);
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
    if (budget_ <= 0) return;
    const std::vector<int> match = MatchRoots(a.roots, b.roots);
    if (!HasWideGapInView(a, b, match, request_)) return;
    const double middle = a.gain + (b.gain - a.gain) / 2;
    if (middle == a.gain || middle == b.gain) return;  // the gains' resolution reached
    ClosedLoopPoles found = PolesBetween(numerator_, denominator_, a, b, match, middle);
    if (found.error || found.poles.size() != a.roots.size()) return;
    budget_ -= static_cast<int>(found.poles.size());
    const LocusStep step{middle, std::move(found.poles)};
    AddBetween(a, step, out);
    out.push_back(step);
    AddBetween(step, b, out);
  }

 private:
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

namespace {

// The steps added inside one interval of the sweep, and the pairing of each pair of
// neighbours from the interval's first step to its last.
struct RefinedInterval {
  std::vector<LocusStep> added;
  std::vector<std::vector<int>> matches;  // one more than added
  std::exception_ptr fault;               // what a root finder threw
};

// The refinement of RefineSteps for the intervals of a sweep refined on several threads at
// once: each interval on its own (as every root found in one leaves the others as they
// are), the roots found in all of them counted together. Once they pass the budget, the
// steps found no longer match what RefineSteps, spending it in step order, finds: the
// refinement then stops, and says so.
class SharedRefiner {
 public:
  SharedRefiner(const Polynomial& numerator, const Polynomial& denominator,
                const RefinementRequest& request)
      : numerator_(numerator), denominator_(denominator), request_(request) {}

  bool OverBudget() const { return overBudget_; }

  // The steps between a and b, whose pairing is `match`, with the pairings of their
  // neighbours, in gain order, as StepRefiner::AddBetween adds them.
  void AddBetween(const LocusStep& a, const LocusStep& b, std::vector<int> match,
                  RefinedInterval& out) {
    const double middle = a.gain + (b.gain - a.gain) / 2;
    if (overBudget_ || !HasWideGapInView(a, b, match, request_) || middle == a.gain ||
        middle == b.gain) {
      out.matches.push_back(std::move(match));
      return;
    }
    ClosedLoopPoles found = PolesBetween(numerator_, denominator_, a, b, match, middle);
    if (found.error || found.poles.size() != a.roots.size()) {
      out.matches.push_back(std::move(match));
      return;
    }
    const int count = static_cast<int>(found.poles.size());
    if (rootsFound_.fetch_add(count) + count > request_.rootBudget) overBudget_ = true;
    const LocusStep step{middle, std::move(found.poles)};
    AddBetween(a, step, MatchRoots(a.roots, step.roots), out);
    out.added.push_back(step);
    AddBetween(step, b, MatchRoots(step.roots, b.roots), out);
  }

 private:
  const Polynomial& numerator_;
  const Polynomial& denominator_;
  const RefinementRequest& request_;
  std::atomic<long long> rootsFound_{0};
  std::atomic<bool> overBudget_{false};
};

// The pairing of the roots of step t - 1 with those of step t, for each step t > 0, in
// one buffer: that of step t from offset[t - 1] on, as many as step t - 1 has roots.
struct StepPairings {
  std::vector<std::size_t> offset;
  std::vector<int> match;

  explicit StepPairings(std::span<const LocusStep> steps) : offset(steps.size() + 1, 0) {
    for (std::size_t t = 0; t < steps.size(); ++t) {
      offset[t + 1] = offset[t] + steps[t].roots.size();
    }
    match.assign(offset.back(), -1);
  }

  std::span<int> Of(std::size_t t) {
    return std::span<int>(match).subspan(offset[t - 1], offset[t] - offset[t - 1]);
  }
};

// How many intervals are matched in the time the root finder takes for one step: 0.16 µs
// against 4.8 µs at order 10 (the curves and the sweep of bench/branch_curves_bench on one
// thread). Threads started for less work than that cost more than they save.
constexpr int MatchesPerRootFinding = 30;

}  // namespace

std::vector<BranchPolyline> RefinedBranches(std::span<const LocusStep> steps,
                                            const Polynomial& numerator,
                                            const Polynomial& denominator,
                                            const RefinementRequest& request, int threads) {
  const int intervals = std::max(static_cast<int>(steps.size()) - 1, 0);
  const bool refinable = request.maxGap > 0.0 && std::isfinite(request.maxGap);
  if (threads <= 0) {
    const int perStep = steps.empty() ? 0 : static_cast<int>(steps[0].roots.size());
    // Each interval is matched, and only a few are refined: the threads are as many as the
    // sweep would take for the root finding of that much work.
    threads = SweepThreadCount(std::max(intervals / MatchesPerRootFinding, 1), perStep);
  }
  const int threadCount = std::clamp(threads, 1, std::max(intervals, 1));
  const int runs = std::min(intervals, threadCount * RunsPerThread);
  StepPairings pairings(steps);
  // Only the intervals the refinement splits have an entry.
  std::vector<std::optional<RefinedInterval>> refinedIntervals(steps.size());
  SharedRefiner refiner(numerator, denominator, request);
  ShareRuns(runs, threadCount, [&](int r) {
    const int first = 1 + static_cast<int>(static_cast<long long>(intervals) * r / runs);
    const int end = 1 + static_cast<int>(static_cast<long long>(intervals) * (r + 1) / runs);
    for (int t = first; t < end && !refiner.OverBudget(); ++t) {
      const std::span<int> match = pairings.Of(t);
      MatchRootsInto(steps[t - 1].roots, steps[t].roots, match);
      if (!refinable || !HasWideGapInView(steps[t - 1], steps[t], match, request)) continue;
      RefinedInterval& interval = refinedIntervals[t].emplace();
      try {
        refiner.AddBetween(steps[t - 1], steps[t], std::vector<int>(match.begin(), match.end()),
                           interval);
      } catch (...) {
        // Thrown below if no interval before it has a fault of its own.
        interval.fault = std::current_exception();
        return;
      }
    }
  });
  // Where the budget ran out, RefineSteps decides which intervals it reached.
  if (refiner.OverBudget())
    return MatchBranches(RefineSteps(steps, numerator, denominator, request));
  BranchBuilder builder;
  for (std::size_t t = 0; t < steps.size(); ++t) {
    if (t == 0) {
      // The branches from the first step mostly run through all of them.
      builder.ReserveForSteps(steps.size());
      builder.Add(steps[0].roots, {});
      builder.ReserveForSteps(0);
      continue;
    }
    const std::optional<RefinedInterval>& interval = refinedIntervals[t];
    if (!interval) {
      builder.Add(steps[t].roots, pairings.Of(t));
      continue;
    }
    if (interval->fault) std::rethrow_exception(interval->fault);
    for (std::size_t k = 0; k < interval->added.size(); ++k) {
      builder.Add(interval->added[k].roots, interval->matches[k]);
    }
    builder.Add(steps[t].roots, interval->matches.back());
  }
  return builder.Take();
}

}  // namespace vireo
