/*
 * Turns Bode plot values into padded, signed text through FormatNumber, whose C locale keeps the
 * decimal point a dot.
 */
#include "format/bode_format.h"

#include "format/number_format.h"

namespace vireo {

std::string FormatBodeDegreeLabel(double degrees) {
  return FormatNumber("%+4.3G deg", degrees);
}

std::string FormatBodeFrequencyLine(double hertz) {
  // Four significant digits: 20000 switches to exponent form and prints as " +2E+04".
  return FormatNumber("    FREQ = %+7.4G Hz", hertz);
}

std::string FormatBodeMagnitudeLine(double decibels) {
  return FormatNumber("    DB   = %+7.4G dB", decibels);
}

std::string FormatBodePhaseLine(double degrees) {
  return FormatNumber("    DEG  = %+7.4G deg", degrees);
}

}  // namespace vireo
