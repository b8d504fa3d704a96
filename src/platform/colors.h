#pragma once

#include <cstdint>

namespace vireo {

// Colours are written as 0x00BBGGRR values throughout the program; the canvas converts
// them once, where they meet the pixel buffer.
using Color = std::uint32_t;

namespace colors {
inline constexpr Color Black = 0x000000;
inline constexpr Color White = 0xFFFFFF;
inline constexpr Color Red = 0x0000FF;
inline constexpr Color Blue = 0xFF0000;
inline constexpr Color Lime = 0x00FF00;
inline constexpr Color Fuchsia = 0xFF00FF;
inline constexpr Color Gray = 0x808080;
}  // namespace colors

}  // namespace vireo
