#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/locus_calculation.h"
#include "types/complex.h"

namespace vireo {

// The locus of one calculation as a table, the same for `vireo-cli locus` and the window's
// File > Export Locus Data: the zeros, the open-loop poles, then the closed-loop roots.

enum class LocusRowKind { Zero, Pole, Locus };

struct LocusRow {
  LocusRowKind kind = LocusRowKind::Locus;
  std::optional<int> step;     // the sweep's step; none for zeros, poles and refined gains
  std::optional<double> gain;  // none for zeros and open-loop poles
  Complex root;
  std::optional<int> branch;  // in a table by branch, the branch of a closed-loop root
};

enum class LocusRowOrder {
  // The sweep's roots step by step, in the root finder's order within a step.
  BySweep,
  // The sweep's roots matched into branches (the branches drawn as curves), branch by
  // branch, each in the sweep's order of its gains (growing |K|).
  ByBranch,
  // As ByBranch, with the gains the curves add between the steps on the picture the
  // calculation was fitted to (unzoomed), which have no step.
  ByBranchRefined,
};

struct LocusTable {
  bool hasBranchColumn = false;
  std::vector<LocusRow> rows;
};

// Poles at infinity have no row. ByBranchRefined throws RootFinderFault as RefineSteps does.
LocusTable LocusTableOf(const LocusCalculation& calculation, LocusRowOrder order);

// "zero", "pole", "locus".
const char* LocusRowKindName(LocusRowKind kind);

// kind, step, gain, real, imag, and branch in a table by branch.
std::vector<std::string> LocusTableColumns(const LocusTable& table);

// Tab-separated text with a header line, every number in its shortest round-trip form and
// an empty field for a missing one, handed to `sink` in order in pieces formatted on the
// cores a table that long gains from.
void WriteLocusTableText(const LocusTable& table,
                         const std::function<void(std::string_view)>& sink);
std::string LocusTableText(const LocusTable& table);

}  // namespace vireo
