#pragma once

#include <span>
#include <vector>

#include "design/compensator.h"
#include "types/complex.h"

namespace vireo {

// One element of a compensator: which of its lists, and where in it.
enum class CompensatorElementKind { RealZero, RealPole, ZeroPair, PolePair };
struct CompensatorElement {
  CompensatorElementKind kind = CompensatorElementKind::RealZero;
  int index = 0;
  friend bool operator==(const CompensatorElement&, const CompensatorElement&) = default;
};

bool IsZeroElement(CompensatorElementKind kind);

// A point drawn for the compensator on the plane, and the element it belongs to (a pair
// gives two, its member below the axis mirroring the one above).
struct CompensatorMark {
  Complex point;
  CompensatorElement element;
};
std::vector<CompensatorMark> CompensatorMarks(const Compensator& compensator);

// The compensator's zeros or poles as points, each pair as both its members.
std::vector<Complex> CompensatorZeroPoints(const Compensator& compensator);
std::vector<Complex> CompensatorPolePoints(const Compensator& compensator);

// The loop's zeros (or poles) that are the plant's: each of the compensator's own takes the
// loop root nearest it, and those left over are the plant's. A compensator zero on a plant
// pole cancels nothing: the loop holds both, and both are drawn.
std::vector<Complex> PlantRootsOf(std::span<const Complex> loopRoots,
                                  std::span<const Complex> compensatorRoots);

// The compensator with one element moved to `point`: a real zero or pole to its real part,
// a pair to σ ± jω with ω = |Im point|, never below `leastOmega` (a pair dragged onto the
// axis stays a pair).
Compensator WithElementAt(const Compensator& compensator, CompensatorElement element, Complex point,
                          double leastOmega);

}  // namespace vireo
