/*
 * Flattens a calculation into rows and writes them as tab-separated text. LocusTableOf puts the
 * open-loop rows first, then the closed-loop roots either straight from the store or, through
 * AddBranchRows, matched into branches. Whether the branch column exists is fixed there once, and
 * both the header and the row writer follow it. WriteLocusTableText sends the header and then the
 * formatted blocks to a sink; LocusTableText is the same path with a string as the sink.
 */
#include "calculation/locus_table.h"

#include <algorithm>
#include <span>

#include "calculation/picture_refinement.h"
#include "format/number_format.h"
#include "locus/branch_curves.h"
#include "locus/work_threads.h"

namespace vireo {

namespace {

void AddOpenLoopRows(const LocusCalculation& calculation, std::vector<LocusRow>& rows) {
  for (const Complex& zero : calculation.Zeros())
    rows.push_back({LocusRowKind::Zero, {}, {}, zero, {}});
  for (const Complex& pole : calculation.OpenLoopPoles()) {
    rows.push_back({LocusRowKind::Pole, {}, {}, pole, {}});
  }
}

// A root's position in the store gives its step: with 3 poles, index 7 belongs to step 2. Skipping
// a pole at infinity leaves the numbers of the later rows right, because the index still counts
// it.
void AddSweepRows(const LocusCalculation& calculation, std::vector<LocusRow>& rows) {
  const LocusStore& store = *calculation.Store;
  const int poleCount = calculation.PoleCount();
  for (int i = 0; i < store.rootCount; ++i) {
    if (IsPoleAtInfinity(store.roots[i])) continue;
    rows.push_back({LocusRowKind::Locus, i / poleCount, store.gains[i], store.roots[i], {}});
  }
}

// The sweep's step of each of `steps`, which hold the sweep's steps in order with gains
// added between them: an added step has a gain strictly between its neighbours'.
std::vector<std::optional<int>> SweepStepNumbers(std::span<const LocusStep> steps,
                                                 std::span<const LocusStep> sweep) {
  // Walks both lists once, relying on kept gains being bitwise equal. For sweep gains 0, 1, 2 and
  // steps 0, 0.5, 1, 2 the numbers are 0, none, 1, 2.
  std::vector<std::optional<int>> numbers(steps.size());
  std::size_t next = 0;
  for (std::size_t k = 0; k < steps.size() && next < sweep.size(); ++k) {
    if (steps[k].gain == sweep[next].gain) numbers[k] = static_cast<int>(next++);
  }
  return numbers;
}

// Labels are computed on the final list of steps, so added gains take part in the matching as
// well. The unzoomed state makes the refined rows independent of what a window currently shows.
void AddBranchRows(const LocusCalculation& calculation, bool refined, std::vector<LocusRow>& rows) {
  const std::vector<LocusStep> sweep = StepsOfStore(*calculation.Store, calculation.PoleCount());
  const TransferFunction& loop = calculation.WorkingFunction;
  const std::vector<LocusStep> steps =
      refined ? RefineSteps(sweep, loop.numerator, loop.denominator,
                            PictureRefinementRequest(calculation.Plot, ZoomState{}))
              : sweep;
  const std::vector<std::optional<int>> stepNumbers = SweepStepNumbers(steps, sweep);
  const BranchLabels labels = LabelBranches(steps);
  // The sort starts here, leaving the open-loop rows in front. They have no branch, and the
  // comparison reads the branch without checking for one.
  const std::size_t first = rows.size();
  for (std::size_t t = 0; t < steps.size(); ++t) {
    for (std::size_t j = 0; j < steps[t].roots.size(); ++j) {
      if (labels[t][j] < 0) continue;  // a pole at infinity
      rows.push_back(
          {LocusRowKind::Locus, stepNumbers[t], steps[t].gain, steps[t].roots[j], labels[t][j]});
    }
  }
  // The rows are in the order of the steps: a stable sort by branch keeps it in each.
  std::stable_sort(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end(),
                   [](const LocusRow& a, const LocusRow& b) { return *a.branch < *b.branch; });
}

void AppendOptional(std::string& text, const std::optional<double>& value) {
  if (value) AppendRoundTrip(text, *value);
}

void AppendOptional(std::string& text, const std::optional<int>& value) {
  if (value) text += std::to_string(*value);
}

// Rows first .. end - 1 as tab-separated lines.
void AppendRows(const LocusTable& table, std::size_t first, std::size_t end, std::string& text) {
  // Only a starting capacity of 64 characters a row; longer rows still fit, at the price of
  // growing the string.
  text.reserve((end - first) * 64);
  for (std::size_t i = first; i < end; ++i) {
    const LocusRow& row = table.rows[i];
    text += LocusRowKindName(row.kind);
    text += '\t';
    AppendOptional(text, row.step);
    text += '\t';
    AppendOptional(text, row.gain);
    text += '\t';
    AppendRoundTrip(text, row.root.re);
    text += '\t';
    AppendRoundTrip(text, row.root.im);
    if (table.hasBranchColumn) {
      text += '\t';
      AppendOptional(text, row.branch);
    }
    text += '\n';
  }
}

}  // namespace

LocusTable LocusTableOf(const LocusCalculation& calculation, LocusRowOrder order) {
  LocusTable table;
  table.hasBranchColumn = order != LocusRowOrder::BySweep;
  // Enough for the sweep's own rows; refined gains can exceed it, and the vector then grows.
  table.rows.reserve(static_cast<std::size_t>(calculation.Store->rootCount) +
                     calculation.Zeros().size() + calculation.OpenLoopPoles().size());
  AddOpenLoopRows(calculation, table.rows);
  if (order == LocusRowOrder::BySweep) {
    AddSweepRows(calculation, table.rows);
  } else {
    AddBranchRows(calculation, order == LocusRowOrder::ByBranchRefined, table.rows);
  }
  return table;
}

// Locus leaves the switch and shares the final return, so the function returns a name on every
// path.
const char* LocusRowKindName(LocusRowKind kind) {
  switch (kind) {
    case LocusRowKind::Zero:
      return "zero";
    case LocusRowKind::Pole:
      return "pole";
    case LocusRowKind::Locus:
      break;
  }
  return "locus";
}

// The order must match the fields AppendRows writes, including the condition for the last column.
std::vector<std::string> LocusTableColumns(const LocusTable& table) {
  std::vector<std::string> columns{"kind", "step", "gain", "real", "imag"};
  if (table.hasBranchColumn) columns.emplace_back("branch");
  return columns;
}

void WriteLocusTableText(const LocusTable& table,
                         const std::function<void(std::string_view)>& sink) {
  const std::vector<std::string> columns = LocusTableColumns(table);
  std::string head;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (c > 0) head += '\t';
    head += columns[c];
  }
  head += '\n';
  sink(head);
  // The rows are formatted in ranges, each into a text of its own, so the formatting function may
  // only read the table; the sink receives the pieces in row order.
  FormatRowsInOrder(
      table.rows.size(),
      [&table](std::size_t first, std::size_t end, std::string& text) {
        AppendRows(table, first, end, text);
      },
      [&sink](std::string& text) { sink(text); });
}

std::string LocusTableText(const LocusTable& table) {
  std::string text;
  WriteLocusTableText(table, [&text](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace vireo
