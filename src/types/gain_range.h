#pragma once

namespace vireo {

// The gain limits as read from the two gain boxes. A valid range has min < max and does
// not cross zero.
struct GainRange {
  double min = 0.0;
  double max = 0.0;
  friend bool operator==(const GainRange&, const GainRange&) = default;
};

}  // namespace vireo
