#pragma once

#include <string>

// Numbers of the Bode plot and its cursor readout as text.

namespace vireo {

// "%7.5G Hz": a decade label below the phase plot, the number right-aligned in seven
// characters ("      1 Hz", "   0.01 Hz", "  1E+06 Hz").
std::string FormatBodeDecadeLabel(double hertz);

// "%+4.3G dB": a label of the magnitude grid (" +10 dB", "-200 dB").
std::string FormatBodeDecibelLabel(double decibels);

// "%+4.3G deg": a label of the phase grid (" +45 deg", "+135 deg").
std::string FormatBodeDegreeLabel(double degrees);

// The value lines of the cursor readout: "    FREQ = %+7.4G Hz", "    DB   = %+7.4G dB" and
// "    DEG  = %+7.4G deg" (12.5 is written "  +12.5").
std::string FormatBodeFrequencyLine(double hertz);
std::string FormatBodeMagnitudeLine(double decibels);
std::string FormatBodePhaseLine(double degrees);

}  // namespace vireo
