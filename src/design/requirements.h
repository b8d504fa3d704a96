#pragma once

#include <optional>
#include <string>
#include <vector>

#include "types/complex.h"

namespace vireo {

// What the closed loop must do, as an engineer states it; each limit is optional.
struct Requirements {
  std::optional<double> maxOvershootPercent;  // P, 0 < P < 100
  std::optional<double> maxSettlingSeconds;   // T > 0, within settlingBandPercent
  double settlingBandPercent = 2.0;           // b, 0 < b < 100
  std::optional<double> minDampingRatio;      // ζ, 0 <= ζ < 1
  std::optional<double> minNaturalFrequency;  // ωn > 0, rad/s

  bool Any() const {
    return maxOvershootPercent || maxSettlingSeconds || minDampingRatio || minNaturalFrequency;
  }
};

// The four kinds, in the order they are listed and named.
enum class RequirementKind { Overshoot, SettlingTime, DampingRatio, NaturalFrequency };

// The region of the s-plane where a pole meets every requirement set: the intersection of a
// sector about the negative real axis (damping ratio at least minZeta, from the overshoot and
// the damping requirements together), a half-plane Re s <= -minDecay (from the settling time
// by the envelope rule: the envelope e^(-σt) of a pole's mode falls within the band b at
// t = ln(1/b)/σ, so σ >= ln(1/b)/T, 3.912/T at 2 %), and the outside of a circle |s| >= minRadius.
struct PlaneRegion {
  std::optional<double> minZeta;
  std::optional<double> minDecay;
  std::optional<double> minRadius;
};

// The damping ratio of a second-order pair whose step overshoots by P percent:
// ζ = -ln(P/100)/√(π² + ln²(P/100)).
double DampingRatioForOvershoot(double percent);
// The decay rate σ that settles within band b (percent) in T seconds: ln(100/b)/T.
double DecayRateForSettling(double seconds, double bandPercent);

PlaneRegion RegionOf(const Requirements& requirements);

// "overshoot", "settling time", "damping ratio", "natural frequency".
std::string RequirementName(RequirementKind kind);

// Whether a point of the plane lies in the region (on a boundary counts as in it). A region
// without limits holds the whole plane.
bool RegionContains(const PlaneRegion& region, const Complex& point);

}  // namespace vireo
