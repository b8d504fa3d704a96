#pragma once

#include <array>

namespace vireo {

// The plots are at most this many pixel columns wide.
inline constexpr int BodeColumnCapacity = 600;

// What the Bode plot drew in each pixel column, for the cursor readout: the frequency,
// magnitude and phase of the last curve point in the column, indexed by column - left.
// Every plot writes columns 0 .. right - left; the readout lists left <= x < right.
// Before the first plot both bounds are 0, so nothing is listed.
struct BodeColumns {
  std::array<double, BodeColumnCapacity> frequency{};
  std::array<double, BodeColumnCapacity> magnitude{};
  std::array<double, BodeColumnCapacity> phase{};
  int left = 0;
  int right = 0;
};

}  // namespace vireo
