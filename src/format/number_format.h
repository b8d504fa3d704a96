#pragma once

#include <string>

#include "types/complex.h"

// The one home of numbers as text. Everything the program shows, copies or writes goes
// through here, so that every text carries a decimal point whatever the desktop's locale.

namespace vireo {

// printf with the "C" locale's number rules, whatever locale the process runs in (Qt
// adopts the desktop's, and a German desktop would otherwise write "0,5").
std::string FormatNumber(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The shortest text that reads back as exactly `value` ("0.1", "2.5036363636363634",
// "1e-07"), for tables meant for other programs.
std::string FormatRoundTrip(double value);
// The same text appended, without a string of its own: for tables of many thousand numbers.
void AppendRoundTrip(std::string& text, double value);

// The general format with 7 significant digits, gcvt's (trailing zeros dropped, exponent
// form only for very large or small magnitudes).
std::string FormatSevenDigits(double value);

// " %#9.8G": the default gain as shown beside "Use Default".
std::string FormatDefaultGain(double value);

// "%.1E": the magnitude part of a tick label.
std::string FormatTickValue(double value);

// "%.10G": a figure of the locus properties, ten significant digits without trailing zeros
// ("6", "-1.911165253", "0.2250790790" is "0.225079079"); a negative zero is written 0.
std::string FormatLocusFigure(double value);

// "%.3G": a figure labelled on the locus picture, three significant digits without trailing
// zeros ("6", "0.385", "1.41", "1.2E+03"); a negative zero is written 0.
std::string FormatPictureFigure(double value);

// "%.5G": a figure written beside the plots of the Live Responses window, five significant
// digits without trailing zeros ("4.321", "0.00012346", "1.2346E+05"); a negative zero is 0.
std::string FormatLiveFigure(double value);

// "%.6G": a tick label of the Live Responses window's plots ("0.25", "-180", "1E+04"); a
// negative zero is 0.
std::string FormatLiveTick(double value);

// " %+7.4E %+7.4E": one zero, pole or marked point as a listing line.
std::string FormatComplexLine(const Complex& value);

// "    GAIN = %+7.4E": the gain line of the marked-points listing.
std::string FormatGainLine(double gain);

// " DAMPING FACTOR = %7.5f": the damping line of the marked-points listing.
std::string FormatDampingLine(double dampingFactor);

// " %d POLE AT INFINITY" (" %d POLES AT INFINITY" for more than one): the line of the
// marked-points listing that stands for the closed-loop poles gone to infinity.
std::string FormatPolesAtInfinityLine(int count);

}  // namespace vireo
