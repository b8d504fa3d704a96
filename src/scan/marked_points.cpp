#include "scan/marked_points.h"

#include "format/number_format.h"
#include "locus/locus_store.h"

namespace vireo {

std::vector<std::string> MarkedPointsHeading() {
  return {"", "    MARKED LOCUS POINTS"};
}

std::vector<std::string> ZerosAndPolesListing(std::span<const Complex> zeros,
                                              std::span<const Complex> poles) {
  std::vector<std::string> lines;
  if (!zeros.empty()) {
    lines.insert(lines.end(), {"", " ZEROS:", "", "    REAL        IMAG"});
    for (const Complex& zero : zeros) lines.push_back(FormatComplexLine(zero));
  }
  lines.insert(lines.end(), {"", " OPEN-LOOP POLES:", "", "    REAL        IMAG"});
  for (const Complex& pole : poles) lines.push_back(FormatComplexLine(pole));
  lines.insert(lines.end(),
               {"", "", " <--- Use the scrollbar", "      to scan through all", "      gains"});
  return lines;
}

std::vector<std::string> MarkedPointsListing(double gain, std::span<const Complex> poles,
                                             std::optional<double> dampingFactor) {
  std::vector<std::string> lines = MarkedPointsHeading();
  lines.insert(lines.end(), {"", FormatGainLine(gain), "", "    REAL        IMAG"});
  for (const Complex& pole : poles) {
    if (!IsPoleAtInfinity(pole)) lines.push_back(FormatComplexLine(pole));
  }
  if (const int atInfinity = CountPolesAtInfinity(poles); atInfinity > 0) {
    lines.push_back(FormatPolesAtInfinityLine(atInfinity));
  }
  if (dampingFactor) {
    lines.push_back("");
    lines.push_back(FormatDampingLine(*dampingFactor));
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
