#pragma once

#include <string>

// Numbers of the step and frequency responses as text: the readouts shown over the plots,
// the plot labels and the lines of the response data files.

namespace vireo {

// "%#8.5G" (with "%#+8.5G" when `plusSign`): five significant digits, trailing zeros kept,
// always a decimal point, right-aligned in eight characters. Written by hand, since the C
// library drops the digits of a value that rounds up into exponent form (99999.7 comes out
// as "1.E+05" instead of "1.0000E+05").
std::string FormatReadoutValue(double value, bool plusSign = false);

// "STEP RESPONSE: Maximum = %#8.5G, Minimum = %#8.5G, Initial = %#8.5G, Final = %#8.5G".
std::string FormatStepReadout(double maximum, double minimum, double initial, double final);

// "FREQUENCY RESPONSE: Maximum = %#+8.5G dB, Minimum = %#+8.5G dB, Initial = %#8.5G dB,
// Final = %#8.5G dB".
std::string FormatFrequencyReadout(double maximum, double minimum, double initial, double final);

// Step plot labels: "%4.2E s" under a time grid line, "%4.2E" beside a value grid line.
std::string FormatStepTimeLabel(double seconds);
std::string FormatStepValueLabel(double value);

// Frequency plot labels: "%7.5G Hz" under a decade line, "%+4.3G dB" beside a decibel line.
std::string FormatDecadeLabel(double hertz);
std::string FormatDecibelLabel(double decibels);

// Data file lines, without their line end: "%g\t%g\t%d" (time or frequency, value, index)
// and "%g\t%g\t%g\t%d" (frequency, magnitude, phase, index).
std::string FormatResponseDataLine(double x, double value, int index);
std::string FormatBodeDataLine(double hertz, double magnitude, double phase, int index);

}  // namespace vireo
