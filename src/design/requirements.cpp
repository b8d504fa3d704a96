/*
 * Turns time-domain limits into a region of the s-plane and tests points against it. RegionOf
 * reduces the limits to at most three bounds, which RegionContains checks in turn.
 * AnalyseRequirements uses the same two conversions for its boundaries, so a change to either
 * formula moves both.
 */
#include "design/requirements.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vireo {

// Needs a percentage strictly between 0 and 100: 0 gives NaN, and 100 gives a ratio of zero.
double DampingRatioForOvershoot(double percent) {
  const double l = std::log(percent / 100.0);
  return -l / std::sqrt(std::numbers::pi * std::numbers::pi + l * l);
}

double DecayRateForSettling(double seconds, double bandPercent) {
  return std::log(100.0 / bandPercent) / seconds;
}

PlaneRegion RegionOf(const Requirements& r) {
  PlaneRegion region;
  if (r.maxOvershootPercent) region.minZeta = DampingRatioForOvershoot(*r.maxOvershootPercent);
  // The stricter ratio wins: 10 % overshoot asks for about 0.591, so a damping limit of 0.7 makes
  // it 0.7.
  if (r.minDampingRatio)
    region.minZeta = std::max(region.minZeta.value_or(0.0), *r.minDampingRatio);
  if (r.maxSettlingSeconds) {
    region.minDecay = DecayRateForSettling(*r.maxSettlingSeconds, r.settlingBandPercent);
  }
  if (r.minNaturalFrequency) region.minRadius = *r.minNaturalFrequency;
  return region;
}

std::string RequirementName(RequirementKind kind) {
  switch (kind) {
    case RequirementKind::Overshoot:
      return "overshoot";
    case RequirementKind::SettlingTime:
      return "settling time";
    case RequirementKind::DampingRatio:
      return "damping ratio";
    case RequirementKind::NaturalFrequency:
      return "natural frequency";
  }
  return "";
}

namespace {

// ζ = -Re s/|s| >= z, for a pole in the closed left half-plane; the origin has every ζ.
bool MeetsDampingRatio(const Complex& pole, double z) {
  const double radius = std::hypot(pole.re, pole.im);
  if (radius == 0.0) return true;
  // Multiplying by the radius avoids a division.
  return -pole.re >= z * radius;
}

}  // namespace

bool RegionContains(const PlaneRegion& region, const Complex& point) {
  if (region.minZeta && !MeetsDampingRatio(point, *region.minZeta)) return false;
  if (region.minDecay && !(-point.re >= *region.minDecay)) return false;
  if (region.minRadius && !(std::hypot(point.re, point.im) >= *region.minRadius)) return false;
  return true;
}

}  // namespace vireo
