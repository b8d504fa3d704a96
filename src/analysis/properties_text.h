#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/locus_properties.h"
#include "calculation/locus_calculation.h"

namespace vireo {

// One line of the Locus Properties text. A line that gives a single gain of the locus (a
// branch point, an imaginary-axis crossing) carries it, so that the user can select it;
// a line of two gains (a stretch of stable gains) or of none carries nothing.
struct PropertyLine {
  std::string text;
  std::optional<double> gain;
};

// The text of the Locus Properties dialog: sections under their headings, one figure or
// statement per line, every number through the program's formatting.
struct TextSection {
  std::string heading;
  std::vector<PropertyLine> lines;
};

std::vector<TextSection> LocusPropertiesText(const LocusCalculation& calculation,
                                             const LocusProperties& properties);

}  // namespace vireo
