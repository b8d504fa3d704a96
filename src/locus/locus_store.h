#pragma once

#include <vector>

#include "types/complex.h"

namespace vireo {

// Room for the closed-loop roots of one calculation. The counting pass refuses a sweep
// of MaxLocusRoots or more; the sweep may then store up to two steps more than it
// counted, which the spare slots hold.
inline constexpr int MaxLocusRoots = 50000;
inline constexpr int LocusStoreCapacity = 50050;

// Smallest and largest real and imaginary parts over the zeros, the open-loop poles and
// every stored root.
struct LocusExtents {
  double minRe = 0.0;
  double maxRe = 0.0;
  double minIm = 0.0;
  double maxIm = 0.0;
};

// The closed-loop roots of every gain step: the roots of step t are
// roots[poleCount * t + j], j = 0 .. poleCount - 1, and gains[i] is the gain of roots[i].
struct LocusStore {
  std::vector<Complex> roots = std::vector<Complex>(LocusStoreCapacity);
  std::vector<double> gains = std::vector<double>(LocusStoreCapacity, 0.0);
  int rootCount = 0;
  LocusExtents extents;
};

}  // namespace vireo
