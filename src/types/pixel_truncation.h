#pragma once

#include <cmath>
#include <concepts>

namespace vireo {

// Pixel coordinates from real values, truncated toward zero: the drawing convention of
// every picture (a position rounded to the nearest pixel adds 0.5 first).
//
// A value far off the picture (a root at infinity, a magnitude of -infinity dB) is pinned
// to ±PixelLimit, and not a number to -PixelLimit, so that no conversion is undefined and
// adding picture sizes cannot overflow. The limit follows from the width of the integer:
// canvas coordinates are int; a row counted from a zero row far off the picture (the step
// plot measures its value grid from there, and its labels from that distance) is a 64-bit
// integer. That zero row lies up to (B - T - 1)·2^53 pixels off the frame, about 3.6e18 on
// the window's picture, when the samples vary by only a few units in their last place, so
// the 64-bit limit lies beyond that and still well inside the integer's range.
template <std::signed_integral T>
inline constexpr double PixelLimit = sizeof(T) >= 8 ? 4e18 : 1e9;

template <std::signed_integral T = int>
T TruncateToPixel(double value) {
  constexpr double limit = PixelLimit<T>;
  if (!(value > -limit)) return static_cast<T>(-limit);
  if (!(value < limit)) return static_cast<T>(limit);
  return static_cast<T>(std::trunc(value));
}

}  // namespace vireo
