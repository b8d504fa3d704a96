#pragma once

#include <string>

// Numbers of the Bode plot and its cursor readout as text.

// The decade and decibel labels are the frequency response's (format/response_format.h).

namespace vireo {

// "%+4.3G deg": a label of the phase grid (" +45 deg", "+135 deg").
std::string FormatBodeDegreeLabel(double degrees);

// The value lines of the cursor readout: "    FREQ = %+7.4G Hz", "    DB   = %+7.4G dB" and
// "    DEG  = %+7.4G deg" (12.5 is written "  +12.5").
std::string FormatBodeFrequencyLine(double hertz);
std::string FormatBodeMagnitudeLine(double decibels);
std::string FormatBodePhaseLine(double degrees);

}  // namespace vireo
