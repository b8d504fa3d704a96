#include "scan/marked_points.h"

#include <cstdio>

namespace vireo {

std::vector<std::string> MarkedPointsHeading() {
  return {"", "    MARKED LOCUS POINTS"};
}

std::string FormatComplexLine(const Complex& value) {
  char line[64];
  std::snprintf(line, sizeof line, " %+7.4E %+7.4E", value.re, value.im);
  return line;
}

std::vector<std::string> MarkedPointsListing(double gain, std::span<const Complex> poles,
                                             std::optional<double> dampingFactor) {
  char text[64];
  std::snprintf(text, sizeof text, "    GAIN = %+7.4E", gain);
  std::vector<std::string> lines = MarkedPointsHeading();
  lines.insert(lines.end(), {"", text, "", "    REAL        IMAG"});
  for (const Complex& pole : poles) lines.push_back(FormatComplexLine(pole));
  if (dampingFactor) {
    std::snprintf(text, sizeof text, " DAMPING FACTOR = %7.5f", *dampingFactor);
    lines.push_back("");
    lines.push_back(text);
  }
  return lines;
}

bool SelectedPoleButtonsEnabled(int step, double gainOfStep, bool& freshCalculation) {
  if (step != 0) return true;
  if (freshCalculation) {
    freshCalculation = false;
    return false;
  }
  return gainOfStep != 0.0;
}

}  // namespace vireo
