#pragma once

#include <cmath>
#include <limits>
#include <span>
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

// A closed-loop pole gone to infinity: where the orders of N and D are equal and the gain
// takes the leading term of D + K·N away (K = -1 for monic N and D), the polynomial has a
// lower degree and its missing roots are at infinity. Their slots of the step hold this
// value, after the finite poles; nothing is drawn, marked or measured for it.
inline constexpr Complex PoleAtInfinity{std::numeric_limits<double>::infinity(), 0.0};

inline bool IsPoleAtInfinity(const Complex& pole) {
  return std::isinf(pole.re);
}

inline int CountPolesAtInfinity(std::span<const Complex> poles) {
  int count = 0;
  for (const Complex& pole : poles) count += IsPoleAtInfinity(pole) ? 1 : 0;
  return count;
}

// Widens the extents to take in one point; a pole at infinity widens nothing. The
// comparisons are false for a not-a-number part, which therefore never replaces an extent;
// of equal values (0 and -0) the first one taken in stays, so points are taken in the order
// they are stored.
inline void WidenExtents(LocusExtents& extents, const Complex& point) {
  if (IsPoleAtInfinity(point)) return;
  if (point.re > extents.maxRe) extents.maxRe = point.re;
  if (point.re < extents.minRe) extents.minRe = point.re;
  if (point.im > extents.maxIm) extents.maxIm = point.im;
  if (point.im < extents.minIm) extents.minIm = point.im;
}

// The closed-loop roots of every gain step: the roots of step t are
// roots[poleCount * t + j], j = 0 .. poleCount - 1 (the finite ones first, then any
// PoleAtInfinity), and gains[i] is the gain of roots[i].
struct LocusStore {
  std::vector<Complex> roots = std::vector<Complex>(LocusStoreCapacity);
  std::vector<double> gains = std::vector<double>(LocusStoreCapacity, 0.0);
  int rootCount = 0;
  LocusExtents extents;
};

}  // namespace vireo
