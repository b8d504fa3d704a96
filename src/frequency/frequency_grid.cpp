/*
 * Builds the logarithmic frequency table and converts between rad/s and Hz.
 */
#include "frequency/frequency_grid.h"

#include <cmath>
#include <numbers>

namespace vireo {

std::vector<double> FrequencyGrid(double lowest, int decades) {
  std::vector<double> hertz(FrequencyGridSize);
  for (int k = 0; k <= FrequencyGridLastIndex; ++k) {
    // The cast avoids integer division: 4 decades at k = 250 give 10^0.5, not 10^0.
    hertz[k] = std::pow(10.0, static_cast<double>(decades) * k / FrequencyGridLastIndex) * lowest;
  }
  return hertz;
}

double Hertz(double radiansPerSecond) {
  return radiansPerSecond / (2.0 * std::numbers::pi);
}

double RadiansPerSecond(double hertz) {
  return 2.0 * std::numbers::pi * hertz;
}

}  // namespace vireo
