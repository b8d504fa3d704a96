#pragma once

#include <vector>

// The frequencies of the two frequency plots (closed-loop response and Bode): 2001 of
// them, k = 0 .. FrequencyGridLastIndex, equally spaced on a logarithmic scale.

namespace vireo {

inline constexpr int FrequencyGridLastIndex = 2000;
inline constexpr int FrequencyGridSize = FrequencyGridLastIndex + 1;

// f(k) = lowest · 10^(decades · k / 2000) Hz: from `lowest` up `decades` decades.
std::vector<double> FrequencyGrid(double lowest, int decades);

// Between an angular frequency in rad/s and a frequency in Hz.
double Hertz(double radiansPerSecond);
double RadiansPerSecond(double hertz);

}  // namespace vireo
