/*
 * Flattens a compensator's four lists into marks on the complex plane, each carrying the kind and
 * index with which WithElementAt finds the same entry again. The zero and pole points are filtered
 * from those marks, while PlantRootsOf works on bare points and strikes the compensator's roots
 * from the loop's. The functions keep no state and return new values, leaving their arguments as
 * they were.
 */
#include "design/compensator_marks.h"

#include <algorithm>
#include <cmath>

namespace vireo {

namespace {

Complex PointOf(std::complex<double> z) {
  return {z.real(), z.imag()};
}

void AppendReal(std::vector<CompensatorMark>& marks, const std::vector<double>& values,
                CompensatorElementKind kind) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    marks.push_back({{values[i], 0.0}, {kind, static_cast<int>(i)}});
  }
}

// Both marks of a pair share one element and are pushed next to each other, the stored member
// first. TCompensatorForm::ShowCompensator relies on this when it skips a mark whose element
// equals the last one.
void AppendPairs(std::vector<CompensatorMark>& marks,
                 const std::vector<std::complex<double>>& pairs, CompensatorElementKind kind) {
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Complex upper = PointOf(pairs[i]);
    marks.push_back({upper, {kind, static_cast<int>(i)}});
    marks.push_back({{upper.re, -upper.im}, {kind, static_cast<int>(i)}});
  }
}

std::vector<Complex> PointsOf(const std::vector<CompensatorMark>& marks, bool zeros) {
  std::vector<Complex> points;
  for (const CompensatorMark& mark : marks) {
    if (IsZeroElement(mark.element.kind) == zeros) points.push_back(mark.point);
  }
  return points;
}

double DistanceSquared(const Complex& a, const Complex& b) {
  const double dx = a.re - b.re;
  const double dy = a.im - b.im;
  return dx * dx + dy * dy;
}

}  // namespace

bool IsZeroElement(CompensatorElementKind kind) {
  return kind == CompensatorElementKind::RealZero || kind == CompensatorElementKind::ZeroPair;
}

std::vector<CompensatorMark> CompensatorMarks(const Compensator& compensator) {
  std::vector<CompensatorMark> marks;
  AppendReal(marks, compensator.realZeros, CompensatorElementKind::RealZero);
  AppendPairs(marks, compensator.zeroPairs, CompensatorElementKind::ZeroPair);
  AppendReal(marks, compensator.realPoles, CompensatorElementKind::RealPole);
  AppendPairs(marks, compensator.polePairs, CompensatorElementKind::PolePair);
  return marks;
}

std::vector<Complex> CompensatorZeroPoints(const Compensator& compensator) {
  return PointsOf(CompensatorMarks(compensator), true);
}

std::vector<Complex> CompensatorPolePoints(const Compensator& compensator) {
  return PointsOf(CompensatorMarks(compensator), false);
}

std::vector<Complex> PlantRootsOf(std::span<const Complex> loopRoots,
                                  std::span<const Complex> compensatorRoots) {
  std::vector<Complex> left(loopRoots.begin(), loopRoots.end());
  // Each root strikes at most one entry. With loop roots -1 and -3 and an own root at -2.9, the
  // squared distances are 3.61 and 0.01, so -3 goes and -1 is left.
  for (const Complex& own : compensatorRoots) {
    // On an empty vector min_element returns end(), which must not be erased.
    if (left.empty()) break;
    const auto nearest =
        std::min_element(left.begin(), left.end(), [&](const auto& a, const auto& b) {
          return DistanceSquared(a, own) < DistanceSquared(b, own);
        });
    left.erase(nearest);
  }
  return left;
}

Compensator WithElementAt(const Compensator& compensator, CompensatorElement element, Complex point,
                          double leastOmega) {
  Compensator moved = compensator;
  const auto at = static_cast<std::size_t>(element.index);
  // Dragging the lower member to -2 - 0.5j stores the upper one, -2 + 0.5j. With leastOmega 0.1, a
  // point on the axis at -2 stores -2 + 0.1j.
  const std::complex<double> pair(point.re, std::max(std::fabs(point.im), leastOmega));
  switch (element.kind) {
    case CompensatorElementKind::RealZero:
      // An index past the end, or a negative one, which the cast makes huge, leaves the copy
      // unchanged.
      if (at < moved.realZeros.size()) moved.realZeros[at] = point.re;
      break;
    case CompensatorElementKind::RealPole:
      if (at < moved.realPoles.size()) moved.realPoles[at] = point.re;
      break;
    case CompensatorElementKind::ZeroPair:
      if (at < moved.zeroPairs.size()) moved.zeroPairs[at] = pair;
      break;
    case CompensatorElementKind::PolePair:
      if (at < moved.polePairs.size()) moved.polePairs[at] = pair;
      break;
  }
  return moved;
}

}  // namespace vireo
