#pragma once

#include <optional>
#include <vector>

#include "calculation/locus_calculation.h"
#include "stability/stability.h"
#include "types/complex.h"
#include "types/gain_range.h"

namespace vireo {

// The properties of a root locus that the method's rules give exactly: found from the
// polynomial conditions of D(s) + K·N(s) = 0 and the open-loop roots, never read off the
// stored points of the sweep. Angles are in degrees from the positive real axis.

// The lines that the branches going to infinity approach as |K| grows.
struct Asymptotes {
  int count = 0;          // open-loop poles less zeros
  double centroid = 0.0;  // where they meet the real axis: (Σ poles - Σ zeros) / count
  std::vector<double> anglesDegrees;  // ascending, in [0, 360)
};

// The directions of the branches at a complex open-loop pole, as they leave it from K = 0
// (departure), or at a complex zero, as they reach it while |K| grows without end
// (arrival); each in (-180, 180], ascending. A root of multiplicity r has r branches
// there, evenly spread; where a zero and a pole coincide, only their surplus has any.
struct BranchDirections {
  Complex point;
  int multiplicity = 1;
  std::vector<double> anglesDegrees;
};

// A stretch of gains at which every closed-loop pole lies in the left half-plane. A limit
// of the gain range where the loop is stable belongs to it; a crossing never does.
struct StableGains {
  double from = 0.0;
  double to = 0.0;
  bool fromIncluded = false;
  bool toIncluded = false;
};

struct LocusProperties {
  GainRange range;
  double sign = 1.0;  // +1 for a non-negative range (negative feedback), -1 for a non-positive
  std::optional<Asymptotes> asymptotes;      // none when there are as many zeros as poles
  std::vector<BranchPoint> branchPoints;     // in the range, along the real axis
  std::vector<AxisCrossing> crossings;       // in the range, by gain; ω = 0 is a pole at s = 0
  std::vector<StableGains> stableGains;      // by gain
  std::vector<BranchDirections> departures;  // at each distinct complex open-loop pole
  std::vector<BranchDirections> arrivals;    // at each distinct complex zero
  bool axisIsLocus = false;                  // the whole imaginary axis lies on the locus

  // One stretch over the whole range, both limits included.
  bool StableThroughout() const;
};

// The properties of the locus of a calculation over its gain range. The crossings, branch
// points and stable gains are those of the stability analysis (vireo-cli stability).
// Throws MissingRoots when the root finder cannot find every root of a polynomial the
// analysis solves: no property is given from part of them.
LocusProperties AnalyseLocus(const LocusCalculation& calculation);

}  // namespace vireo
